/*
 * Prepares the joined object and the copied dependents in the constructor, then swaps them with
 * the originals in Do and Undo. m_done tells which set is in the design; the other set belongs to
 * the command and is deleted with it.
 */
#include "document/JoinCmd.h"
#include "document/Scene.h"
#include "objects/CloneObject.h"
#include "objects/Object.h"
#include "shape/Shape.h"

namespace {
constexpr int kJoinName = 1085;  // "Join Objects"
}

JoinCmd::JoinCmd(Scene* scene, const SubObjectPairs& pairs) : Cmd(scene, kJoinName, 0), m_pairs(ToHandlePairs(pairs))
{
    if (pairs.size() != 2)
        return;
    Object* a = pairs[0].first;
    Object* b = pairs[1].first;
    if (!a || !b || a == b || !a->GetShape() || !b->GetShape())
        return;
    m_sources = {a->Handle(), b->Handle()};
    AppendDependents(m_dependents, {a, b});
    Shape joined;
    // The join works on a copy of the first outline, so the first source keeps its own shape for
    // Undo.
    joined.CopyFrom(*a->GetShape(), a->GetShape()->slot);
    joined.JoinCurves(pairs[0].second, *b->GetShape(), pairs[1].second);
    Object* result = CloneObject(a);
    if (!result)
        return;
    result->TakeShape(joined, a->ClassId());
    result->ClearSubObjectSelection();
    result->Select(true);
    m_joined = result->Handle();
    // The copies are made from the dependents of both sources, against an object that already has
    // the joined outline.
    m_newDependents = ReattachCopies(m_dependents, {result});
}

JoinCmd::~JoinCmd()
{
    if (m_done) {
        DeleteObjects(m_sources);
        DeleteObjects(m_dependents);
    } else {
        DeleteObjects({m_joined});
        DeleteObjects(m_newDependents);
    }
}

void JoinCmd::Do()
{
    BeginDo();
    Scene* scene = CmdScene();
    // m_done makes a repeated Do change nothing in the design, and likewise an Undo without a Do.
    if (m_done || !scene)
        return;
    RemoveObjects(*scene, m_sources);
    RemoveObjects(*scene, m_dependents);
    AddObjects(*scene, {m_joined});
    AddObjects(*scene, m_newDependents);
    m_done = true;
    scene->ClearSubSelection(ResolvePairs(m_pairs));
}

void JoinCmd::Undo()
{
    EndUndo();
    Scene* scene = CmdScene();
    if (!m_done || !scene)
        return;
    RemoveObjects(*scene, {m_joined});
    RemoveObjects(*scene, m_newDependents);
    AddObjects(*scene, m_sources);
    AddObjects(*scene, m_dependents);
    m_done = false;
    // The pairs name end points of the sources, so they can be selected only after the sources are
    // back.
    scene->SubSelect(ResolvePairs(m_pairs));
}
