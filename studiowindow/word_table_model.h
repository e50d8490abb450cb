#pragma once

#include "authoring/project.h"
#include "studiodocument/edition_choices.h"

#include <QAbstractTableModel>
#include <QMap>
#include <QStringList>
#include <QVector>

// The words of one topic's markers as table rows: the number, the words the
// edition needs (English, the word learned and its reading), where the
// recording comes from, and the problems the check finds in the row. Rows
// are dragged onto another to renumber their marker; an edited cell is
// handed on as a request, which the document makes an edit.
class WordTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit WordTableModel(QObject *parent = nullptr);

    void setColumns(const QVector<WordColumn> &columns);
    void setMarkers(const QVector<ProjectMarker> &markers);
    void setProblems(const QMap<int, QStringList> &problems);
    const QVector<WordColumn> &wordColumns() const { return columns_; }
    // The column of word `key`, or -1.
    int columnOf(const QString &key) const;
    int problemColumn() const { return int(columns_.size()) + 2; }
    int soundColumn() const { return int(columns_.size()) + 1; }
    // The word key of column `column`, or empty.
    QString keyOf(int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column, const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column, const QModelIndex &parent) override;

signals:
    void wordEdited(int marker, const QString &key, const QString &text);
    // A row was dropped: marker `from` takes number `to + 1`.
    void markerMoveRequested(int from, int to);

private:
    QVector<WordColumn> columns_;
    QVector<ProjectMarker> markers_;
    QMap<int, QStringList> problems_;
};
