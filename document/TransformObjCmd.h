#pragma once

#include "document/Cmd.h"

#include <memory>
#include <vector>

class TransformObj;

// Moves, turns or scales objects as one undo step: Do applies every record, Undo restores every
// record, in list order. Keyboard nudges (merge kind 1) of the same objects in the same mode
// fold into one step whose offset is their sum.
class TransformObjCmd : public Cmd
{
public:
    static constexpr int kNudgeMerge = 1;

    TransformObjCmd(Scene* scene, std::vector<std::unique_ptr<TransformObj>> records, int stringId, int mergeKind);
    ~TransformObjCmd() override;
    void Do() override;
    void Undo() override;
    bool MergeWith(Cmd* next) override;

    const std::vector<std::unique_ptr<TransformObj>>& Records() const { return m_records; }

private:
    std::vector<std::unique_ptr<TransformObj>> m_records;
};
