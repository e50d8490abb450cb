/*
 * Presents one topic's markers as rows and turns edits and row drops into signals instead of
 * changing its own data; the document's edit comes back later through setMarkers. Columns run 0
 * for the number, 1 to n for the word keys of setColumns, n+1 for the sound and n+2 for the
 * problems: with two word columns, keys sit in columns 1 and 2, the sound in 3 and the problems in
 * 4. Problems are keyed by row index.
 */
#include "studiowindow/word_table_model.h"

#include <QBrush>
#include <QColor>
#include <QFileInfo>
#include <QMimeData>

#include <algorithm>

namespace {

// A drag carries only the dragged row's index as decimal text, so a drop is read as a row of this
// model.
const QString kRowMime = QStringLiteral("application/x-vocarama-studio-marker");

QString soundText(const SoundSource &sound)
{
    switch (sound.kind) {
    case SoundSource::Kind::None:
        return QObject::tr("none");
    case SoundSource::Kind::File:
        return QFileInfo(sound.file).fileName();
    case SoundSource::Kind::Synthesize:
        return QObject::tr("synthesized");
    }
    return {};
}

} // namespace

WordTableModel::WordTableModel(QObject *parent) : QAbstractTableModel(parent)
{
}

void WordTableModel::setColumns(const QVector<WordColumn> &columns)
{
    beginResetModel();
    columns_ = columns;
    endResetModel();
}

void WordTableModel::setMarkers(const QVector<ProjectMarker> &markers)
{
    // With an equal count the rows are updated in place, so the view keeps its current row and
    // selection; any other count resets the whole model.
    if (markers.size() == markers_.size()) {
        // Only the rows that changed are told: a cell told of a change has
        // its open editor reset to the word committed.
        const QVector<ProjectMarker> before = markers_;
        markers_ = markers;
        // A row whose words and sound both compare equal emits nothing, even if other fields of
        // its marker differ.
        for (int r = 0; r < markers_.size(); ++r)
            if (markers_[r].words != before[r].words || markers_[r].sound != before[r].sound)
                emit dataChanged(index(r, 0), index(r, columnCount() - 1));
        return;
    }
    beginResetModel();
    markers_ = markers;
    endResetModel();
}

void WordTableModel::setProblems(const QMap<int, QStringList> &problems)
{
    if (problems == problems_)
        return;
    problems_ = problems;
    // Only the columns that show them: a word's cell told of a change would
    // have its open editor reset to the word committed, under the typing.
    if (!markers_.isEmpty()) {
        // Two ranges are sent because the number column, which takes the tint, and the problem
        // column, which takes the text, are not adjacent.
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0));
        emit dataChanged(index(0, problemColumn()), index(rowCount() - 1, problemColumn()));
    }
}

int WordTableModel::columnOf(const QString &key) const
{
    for (int c = 0; c < columns_.size(); ++c)
        if (columns_[c].key == key)
            return c + 1;
    return -1;
}

QString WordTableModel::keyOf(int column) const
{
    // Column 0 and the sound and problem columns give an empty key, which flags and setData treat
    // as not editable.
    return column >= 1 && column <= columns_.size() ? columns_[column - 1].key : QString();
}

int WordTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(markers_.size());
}

int WordTableModel::columnCount(const QModelIndex &parent) const
{
    // Three more than the word columns: the number, the sound and the problems.
    return parent.isValid() ? 0 : int(columns_.size()) + 3;
}

QVariant WordTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= markers_.size())
        return {};
    const ProjectMarker &m = markers_[index.row()];
    const QStringList problems = problems_.value(index.row());
    const int c = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (c == 0)
            return index.row() + 1;
        if (c == soundColumn())
            return soundText(m.sound);
        if (c == problemColumn())
            return problems.join(QStringLiteral("; "));
        // Any other column is a word column, and keyOf maps it to its key.
        return m.word(keyOf(c));
    case Qt::ToolTipRole:
        return problems.isEmpty() ? QVariant() : QVariant(problems.join(QLatin1Char('\n')));
    case Qt::BackgroundRole:
        // Only the number and problem columns are tinted, so a row with problems stands out
        // without colouring its words.
        return problems.isEmpty() || (c != 0 && c != problemColumn()) ? QVariant() : QVariant(QBrush(QColor(255, 225, 220)));
    case Qt::ForegroundRole:
        return c == problemColumn() && !problems.isEmpty() ? QVariant(QBrush(QColor(150, 0, 0))) : QVariant();
    case Qt::AccessibleDescriptionRole:
        return problems.isEmpty() ? QVariant() : QVariant(tr("Problem: %1").arg(problems.join(QStringLiteral("; "))));
    default:
        return {};
    }
}

QVariant WordTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section == 0)
        return tr("No.");
    if (section == soundColumn())
        return tr("Recording");
    if (section == problemColumn())
        return tr("Problems");
    // Here section names a word column, so section - 1 indexes columns_; a section past the
    // problem column gives an empty header.
    return section <= columns_.size() ? columns_[section - 1].header : QString();
}

Qt::ItemFlags WordTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    if (!keyOf(index.column()).isEmpty())
        f |= Qt::ItemIsEditable;
    return f;
}

bool WordTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only the edit role on a word column of an existing row is taken.
    if (role != Qt::EditRole || keyOf(index.column()).isEmpty() || index.row() >= markers_.size())
        return false;
    // Nothing is stored: returning true tells the view the edit was taken, and the cell shows the
    // new word once the document sends the markers back.
    emit wordEdited(index.row(), keyOf(index.column()), value.toString());
    return true;
}

Qt::DropActions WordTableModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

QStringList WordTableModel::mimeTypes() const
{
    return {kRowMime};
}

QMimeData *WordTableModel::mimeData(const QModelIndexList &indexes) const
{
    if (indexes.isEmpty())
        return nullptr;
    auto *data = new QMimeData;
    // With the word table's single row selection, every index belongs to one row, so the first one
    // names it.
    data->setData(kRowMime, QByteArray::number(indexes.first().row()));
    return data;
}

bool WordTableModel::canDropMimeData(const QMimeData *data, Qt::DropAction, int, int, const QModelIndex &) const
{
    return data && data->hasFormat(kRowMime);
}

bool WordTableModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int, const QModelIndex &parent)
{
    if (!canDropMimeData(data, action, row, 0, parent))
        return false;
    bool ok = false;
    const int from = data->data(kRowMime).toInt(&ok);
    if (!ok || from < 0 || from >= markers_.size())
        return false;
    // Dropped on a row: that number; between rows: the place the drop marks.
    int to = parent.isValid() ? parent.row() : (row < 0 ? int(markers_.size()) - 1 : row > from ? row - 1 : row);
    // Keeps the target within the rows if the view gives a place or row beyond them.
    to = std::clamp(to, 0, int(markers_.size()) - 1);
    if (to != from)
        emit markerMoveRequested(from, to);
    // The document's edit rebuilds the rows; the view removes nothing itself.
    return false;
}
