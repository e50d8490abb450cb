#pragma once

#include <QAbstractListModel>

#include <functional>
#include <string_view>

class QWidget;
class WordColumn;

// One of the dictionary's lists as its list control shows it: a row per
// entry, its text what the control's font draws for the entry's bytes (made
// when the row is shown), the bytes themselves under Qt::UserRole, and the
// word as characters, for screen readers, under Qt::AccessibleTextRole. The rows
// are the list's, not copies: a list of any length is put behind its control
// in one step.
class WordListModel : public QAbstractListModel {
public:
    // `view` is the control whose font draws the rows.
    WordListModel(QWidget *view, QObject *parent);

    // The word of an entry's bytes as characters.
    using Readable = std::function<QString(std::string_view)>;

    // Shows `list` (null: nothing), its words read as `readable` says. It
    // must stay as it is while shown; call again after it changes.
    void show(const WordColumn *list, Readable readable = {});

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QWidget *view_;
    const WordColumn *list_ = nullptr;
    Readable readable_;
};
