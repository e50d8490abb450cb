#include "studiowindow/word_delegate.h"

#include <QLineEdit>

QWidget *WordDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        const int row = index.row(), column = index.column();
        line->setAccessibleName(index.model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
        connect(line, &QLineEdit::textEdited, this, [this, row, column](const QString &text) { emit typing(row, column, text); });
        connect(line, &QObject::destroyed, this, [this, row] { emit typing(row, -1, QString()); });
    }
    return editor;
}
