/*
 * Runs a list of transform records forward or back as one step and can absorb a following nudge
 * into itself.
 */
#include "document/TransformObjCmd.h"

#include "objects/TransformObj.h"

TransformObjCmd::TransformObjCmd(Scene* scene, std::vector<std::unique_ptr<TransformObj>> records,
                                 int stringId, int mergeKind)
    : Cmd(scene, stringId, mergeKind), m_records(std::move(records))
{
}

// Defined here because the header only declares TransformObj, and destroying the records needs the
// full type.
TransformObjCmd::~TransformObjCmd() = default;

void TransformObjCmd::Do()
{
    BeginDo();
    for (auto& record : m_records)
        record->Apply();
}

void TransformObjCmd::Undo()
{
    EndUndo();
    for (auto& record : m_records)
        record->Restore();
}

bool TransformObjCmd::MergeWith(Cmd* next)
{
    auto* other = dynamic_cast<TransformObjCmd*>(next);
    if (!other || MergeKind() != kNudgeMerge || other->MergeKind() != kNudgeMerge ||
        other->m_records.size() != m_records.size())
        return false;
    // Checks all pairs before changing any, so a refused merge leaves both commands as they were.
    for (size_t i = 0; i < m_records.size(); ++i) {
        auto* mine = dynamic_cast<TranslateObj*>(m_records[i].get());
        auto* theirs = dynamic_cast<TranslateObj*>(other->m_records[i].get());
        if (!mine || !theirs || !mine->Equals(*theirs))
            return false;
    }
    // The loop above has proved the types, so static casts suffice. Nudges of 1 and 2 units become
    // one of 3.
    for (size_t i = 0; i < m_records.size(); ++i)
        static_cast<TranslateObj*>(m_records[i].get())->Accumulate(*static_cast<TranslateObj*>(other->m_records[i].get()));
    return true;
}
