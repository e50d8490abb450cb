/*
 * Keeps whole before and after copies of the project and hands one of them to the apply callback
 * on undo or redo. Runs of edits that share a merge kind and key collapse into one step.
 */
#include "studiodocument/project_edit.h"

ProjectEdit::ProjectEdit(const QString &text, Project before, Project after, int topic,
                         std::function<void(const Project &, int)> apply, Merge merge, QString mergeKey)
    : QUndoCommand(text), before_(std::move(before)), after_(std::move(after)), topic_(topic), apply_(std::move(apply)),
      merge_(merge), mergeKey_(std::move(mergeKey))
{
}

void ProjectEdit::undo()
{
    apply_(before_, topic_);
}

void ProjectEdit::redo()
{
    apply_(after_, topic_);
}

bool ProjectEdit::mergeWith(const QUndoCommand *other)
{
    // QUndoStack calls mergeWith only for a command whose id() equals this one's. id() is -1 for
    // kNoMerge, so those edits never reach this point.
    const auto *edit = static_cast<const ProjectEdit *>(other);
    // The key keeps apart edits of the same kind at different places, such as nudges of two
    // different markers.
    if (edit->merge_ != merge_ || edit->mergeKey_ != mergeKey_)
        return false;
    // before_ is kept and only after_ advances, so one undo returns to the state before the first
    // edit of the run.
    after_ = edit->after_;
    return true;
}
