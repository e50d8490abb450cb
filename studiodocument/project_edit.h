#pragma once

#include "authoring/project.h"

#include <QString>
#include <QUndoCommand>

#include <functional>

// One undoable edit of a project: the project before and after it. Projects
// share their unchanged parts, so that a copy costs little. Edits of the same
// kind and place in a row (a marker moved key by key, a crop nudged) merge
// into one step.
class ProjectEdit : public QUndoCommand {
public:
    // Merging kinds: 0 never merges.
    enum Merge { kNoMerge = 0, kMarkerNudge = 1, kCropNudge = 2 };

    // `apply` puts a project in place and tells which topic the edit
    // concerns (-1: none), for the views to show it.
    ProjectEdit(const QString &text, Project before, Project after, int topic,
                std::function<void(const Project &, int topic)> apply, Merge merge = kNoMerge, QString mergeKey = {});

    void undo() override;
    void redo() override;
    int id() const override { return merge_ == kNoMerge ? -1 : merge_; }
    bool mergeWith(const QUndoCommand *other) override;

private:
    Project before_, after_;
    int topic_;
    std::function<void(const Project &, int)> apply_;
    Merge merge_;
    QString mergeKey_;
};
