/*
 * Creates the standard editor for a word cell and, when it is a line edit, names it after its
 * column header and reports its text after each user edit.
 */
#include "studiowindow/word_delegate.h"

#include <QLineEdit>

WordDelegate::WordDelegate(QObject *parent) : QStyledItemDelegate(parent)
{
    // Committed or dropped, the typing is over.
    connect(this, &QAbstractItemDelegate::closeEditor, this, [this] { emit typing(-1, -1, QString()); });
}

QWidget *WordDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        const int row = index.row(), column = index.column();
        line->setAccessibleName(index.model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
        // Row and column are copied because the index argument lives only for this call.
        connect(line, &QLineEdit::textEdited, this, [this, row, column](const QString &text) { emit typing(row, column, text); });
    }
    return editor;
}
