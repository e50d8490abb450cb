#pragma once

#include <QAbstractListModel>

class QWidget;
class WordColumn;

// One of the dictionary's lists as its list control shows it: a row per
// entry, its text what the control's font draws for the entry's bytes (made
// when the row is shown), the bytes themselves under Qt::UserRole. The rows
// are the list's, not copies: a list of any length is put behind its control
// in one step.
class WordListModel : public QAbstractListModel {
public:
    // `view` is the control whose font draws the rows.
    WordListModel(QWidget *view, QObject *parent);

    // Shows `list` (null: nothing). It must stay as it is while shown;
    // call again after it changes.
    void show(const WordColumn *list);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QWidget *view_;
    const WordColumn *list_ = nullptr;
};
