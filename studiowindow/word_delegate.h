#pragma once

#include <QStyledItemDelegate>

// Edits a word of the word table in a line edit (any script, through the
// desktop's input method) and tells each change as it is typed, so that the
// row's problems follow the typing before the word is committed.
class WordDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit WordDelegate(QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

signals:
    // The text in the editor of row `row`, column `column`, as typed so far;
    // -1 for both when the editor closed.
    void typing(int row, int column, const QString &text) const;
};
