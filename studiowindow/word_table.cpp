/*
 * A table view whose current row stands for a marker. It turns Alt+Up/Down and changes of row into
 * signals for the window. setCurrentMarker keeps the current column when it moves between rows,
 * and currentChanged reports only changes of row, so moving across one row's cells stays quiet.
 */
#include "studiowindow/word_table.h"

#include <QHeaderView>
#include <QKeyEvent>

WordTable::WordTable(QWidget *parent) : QTableView(parent)
{
    setObjectName(QStringLiteral("wordTable"));
    setAccessibleName(tr("Words"));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setDragDropOverwriteMode(false);
    setDropIndicatorShown(true);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // Tab leaves the table instead of stepping through its cells.
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
}

int WordTable::currentMarker() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void WordTable::setCurrentMarker(int marker)
{
    if (!model() || marker == currentMarker())
        return;
    if (marker < 0 || marker >= model()->rowCount()) {
        clearSelection();
        setCurrentIndex(QModelIndex());
        return;
    }
    // With no current cell, column 1 is taken, which in WordTableModel is the first word column,
    // since column 0 holds the number.
    const int column = currentIndex().isValid() ? currentIndex().column() : 1;
    setCurrentIndex(model()->index(marker, column));
}

void WordTable::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() == Qt::AltModifier && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) &&
        currentMarker() >= 0) {
        const int from = currentMarker();
        const int to = from + (event->key() == Qt::Key_Up ? -1 : 1);
        // On the first or last row the key is swallowed without a signal, so it neither moves a
        // marker nor reaches the default handling.
        if (to >= 0 && to < model()->rowCount())
            emit markerMoveRequested(from, to);
        return;
    }
    QTableView::keyPressEvent(event);
}

void WordTable::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (current.row() != previous.row() || current.isValid() != previous.isValid())
        emit currentMarkerChanged(current.isValid() ? current.row() : -1);
}
