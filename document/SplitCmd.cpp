/*
 * Replaces one object by two copies that each lack part of its points. The constructor makes the
 * copies, and reattached copies of the dependents, without adding them to the scene; Do and Undo
 * then exchange the two sets, and m_done tells which is in the scene.
 */
#include "document/SplitCmd.h"
#include "document/Scene.h"
#include "objects/CloneObject.h"
#include "objects/Object.h"
#include "shape/Shape.h"

#include <algorithm>

namespace {
constexpr int kSplitName = 1083;  // "Split Object"

// A copy of the source whose outline lost the points.
Object* CopyWithout(Object* source, std::vector<int> ids)
{
    // Works on a copy of the shape, so the source keeps all its points for undo.
    Shape part;
    part.CopyFrom(*source->GetShape(), source->GetShape()->slot);
    std::reverse(ids.begin(), ids.end());
    part.DeletePoints(std::vector<int32_t>(ids.begin(), ids.end()), nullptr);
    Object* copy = CloneObject(source);
    if (copy)
        copy->TakeShape(part, source->ClassId());
    return copy;
}
} // namespace

SplitCmd::SplitCmd(Scene* scene, const SubObjectPairs& pairs) : Cmd(scene, kSplitName, 0), m_pairs(ToHandlePairs(pairs))
{
    // Only a single pair whose object has a shape can be split.
    if (pairs.size() != 1 || !pairs[0].first || !pairs[0].first->GetShape())
        return;
    Object* source = pairs[0].first;
    m_source = source->Handle();
    AppendDependents(m_dependents, {source});
    std::vector<int> first, second;
    source->GetSplitIds(pairs[0].second, first, second);
    Object* a = CopyWithout(source, first);
    Object* b = CopyWithout(source, second);
    if (!a || !b)
        return;
    m_first = a->Handle();
    m_second = b->Handle();
    m_newDependents = ReattachCopies(m_dependents, {a, b});
}

SplitCmd::~SplitCmd()
{
    // The command deletes the set that is out of the scene: the source side after Do, the copies
    // if it was never done or was undone.
    if (m_done) {
        DeleteObjects({m_source});
        DeleteObjects(m_dependents);
    } else {
        DeleteObjects({m_first, m_second});
        DeleteObjects(m_newDependents);
    }
}

void SplitCmd::Do()
{
    BeginDo();
    Scene* scene = CmdScene();
    if (m_done || !scene)
        return;
    RemoveObjects(*scene, {m_source});
    RemoveObjects(*scene, m_dependents);
    AddObjects(*scene, {m_first, m_second});
    AddObjects(*scene, m_newDependents);
    m_done = true;
    scene->ClearSubSelection(ResolvePairs(m_pairs));
}

void SplitCmd::Undo()
{
    EndUndo();
    Scene* scene = CmdScene();
    if (!m_done || !scene)
        return;
    RemoveObjects(*scene, {m_first, m_second});
    RemoveObjects(*scene, m_newDependents);
    AddObjects(*scene, {m_source});
    AddObjects(*scene, m_dependents);
    m_done = false;
    // Comes after the source is back in the scene, since the pairs refer to its parts.
    scene->SubSelect(ResolvePairs(m_pairs));
}
