#pragma once

#include <QTableView>

// The word table: a row per marker, in marker order. Rows are dragged onto
// another to renumber their marker; Alt+Up and Alt+Down move the current
// row's marker one number up or down.
class WordTable : public QTableView {
    Q_OBJECT
public:
    explicit WordTable(QWidget *parent = nullptr);

    // The marker of the current row, or -1.
    int currentMarker() const;
    void setCurrentMarker(int marker);

signals:
    void markerMoveRequested(int from, int to);
    void currentMarkerChanged(int marker);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
};
