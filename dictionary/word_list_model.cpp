/*
 * Presents one WordColumn to a list view without copying its rows. The display text is built from
 * the view's current font whenever a row is asked for.
 */
#include "dictionary/word_list_model.h"

#include "dictionary/word_list_reader.h"
#include "platform/glyph_text.h"

#include <QByteArray>
#include <QWidget>

#include <algorithm>
#include <climits>

WordListModel::WordListModel(QWidget *view, QObject *parent) : QAbstractListModel(parent), view_(view) {}

void WordListModel::show(const WordColumn *list, Readable readable)
{
    // Resetting tells the view to drop cached rows before the pointer it reads from changes.
    beginResetModel();
    list_ = list;
    readable_ = std::move(readable);
    endResetModel();
}

int WordListModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !list_)
        return 0;
    // Qt counts rows as int, so a larger list is cut at INT_MAX.
    return static_cast<int>(std::min<std::size_t>(list_->size(), INT_MAX));
}

QVariant WordListModel::data(const QModelIndex &index, int role) const
{
    if (!list_ || !index.isValid() || index.row() < 0 || static_cast<std::size_t>(index.row()) >= list_->size())
        return {};
    const std::string_view bytes = list_->view(static_cast<std::size_t>(index.row()));
    switch (role) {
    case Qt::DisplayRole:
        return glyphText(view_->font(), bytes);
    case Qt::UserRole:
        return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    case Qt::AccessibleTextRole:
        // Without a readable function, screen readers get no text of their own.
        return readable_ ? readable_(bytes) : QVariant();
    default:
        return {};
    }
}
