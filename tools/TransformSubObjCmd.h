#pragma once

// Points and handles moved, turned or scaled as one undo step: Do writes every record's after
// copy, Undo its before copy. Never merges, so each nudge is a step of its own.
#include "document/Cmd.h"
#include "tools/SubObjectTransformRecord.h"

#include <memory>
#include <vector>

class TransformSubObjCmd : public Cmd
{
public:
    TransformSubObjCmd(Scene* scene, std::vector<std::unique_ptr<SubObjectTransformRecord>> records, int stringId);
    ~TransformSubObjCmd() override;
    void Do() override;
    void Undo() override;
    bool MergeWith(Cmd*) override { return false; }

    const std::vector<std::unique_ptr<SubObjectTransformRecord>>& Records() const { return m_records; }

private:
    void Write(bool after);
    std::vector<std::unique_ptr<SubObjectTransformRecord>> m_records;
};
