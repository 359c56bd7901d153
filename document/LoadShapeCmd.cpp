/*
 * Makes a reshaped copy of each selected object with an outline, then exchanges originals and
 * copies through Swap. Do and Undo call Swap with the lists reversed, and m_inDesign records that
 * the copies are in the design. The set left outside belongs to the command.
 */
#include "document/LoadShapeCmd.h"
#include "core/Mat4.h"
#include "document/DocumentHost.h"
#include "document/Scene.h"
#include "objects/CloneObject.h"
#include "objects/Object.h"

namespace {
constexpr int kLoadShapeName = 1040;  // "Load Shape"
}

LoadShapeCmd::LoadShapeCmd(Scene* scene, const Shape& shape, int classId, bool keepPosition)
    : Cmd(scene, kLoadShapeName, 0)
{
    if (!scene)
        return;
    std::vector<Object*> selected;
    scene->GetSelectedObjects(selected, false);
    m_selectionBefore = ToHandles(selected);
    for (Object* object : selected) {
        if (!object->HasShape())
            continue;
        m_nothingToDo = false;
        m_oldObjects.push_back(object->Handle());
        // Dependents join the same list, so they leave with their object and return with it on
        // Undo.
        AppendDependents(m_oldObjects, {object});
        const Vec3 oldPosition = object->GetPosition();
        Object* copy = CloneObject(object);
        if (!copy)
            continue;
        copy->TakeShape(shape, classId);
        copy->Rebuild();
        // The position is read after Rebuild, once the copy has the new outline.
        const Vec3 newPosition = copy->GetPosition();
        // An old position of 100 and a new one of 130 move the copy by -30.
        if (keepPosition)
            copy->Translate(copy->GetTransform(), newPosition, oldPosition - newPosition);
        m_newObjects.push_back(copy->Handle());
    }
}

LoadShapeCmd::~LoadShapeCmd() { DeleteObjects(m_inDesign ? m_oldObjects : m_newObjects); }

void LoadShapeCmd::Swap(const HandleList& out, const HandleList& in, const HandleList& selection)
{
    Scene* scene = CmdScene();
    if (!scene)
        return;
    // Point editing and the active tool are ended before the objects they may be working on leave
    // the design.
    scene->SetEditPointsMode(false);
    TheDocumentHost().SetTool(DocumentHost::kSelectTool, 0);
    RemoveObjects(*scene, out);
    AddObjects(*scene, in);
    scene->Update();
    // Selecting comes last, when the incoming objects are in the design and updated.
    scene->SetSelection(ResolveObjects(selection));
}

void LoadShapeCmd::Do()
{
    BeginDo();
    Swap(m_oldObjects, m_newObjects, m_newObjects);
    m_inDesign = true;
}

void LoadShapeCmd::Undo()
{
    EndUndo();
    Swap(m_newObjects, m_oldObjects, m_selectionBefore);
    m_inDesign = false;
}
