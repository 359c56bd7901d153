#include "document/BooleanCmd.h"
#include "core/Log.h"
#include "core/Mat4.h"
#include "core/WaitCursor.h"
#include "document/DocumentHost.h"
#include "document/Scene.h"
#include "objects/CloneObject.h"
#include "shape/BooleanShapes2D.h"
#include "shape/Curve.h"
#include "shape/Shape.h"

namespace {
constexpr int kIntersection = 2;
// "Unable to perform boolean. Please check the validity of your shapes and try again. ..."
constexpr int kBooleanFailedText = 6499;
// Objects standing on a replaced operand look this far for a result to stand on.
constexpr float kRehostDistance = 120.0f;
} // namespace

BooleanCmd::BooleanCmd(Scene* scene, Object* first, Object* second, int operation, int commandId, bool keep)
    : Cmd(scene, commandId, 0)
{
    if (!first || !second || !first->GetShape() || !second->GetShape())
        return;
    m_first = first->Handle();
    m_second = second->Handle();
    m_keepSecond = keep;
    m_keepFirst = keep && operation == kIntersection;
    if (!m_keepFirst)
        CollectAttached(first, m_firstAttached);
    if (!m_keepSecond)
        CollectAttached(second, m_secondAttached);
    // A union of two objects of one class keeps the second outline's point data.
    const bool clearSecondData = !m_keepSecond && (operation != 0 || first->ClassId() != second->ClassId());
    m_valid = Perform(operation, clearSecondData);
}

BooleanCmd::~BooleanCmd()
{
    if (!m_valid)
        return;
    if (m_done) {
        if (!m_keepFirst)
            DeleteObjects({m_first});
        if (!m_keepSecond)
            DeleteObjects({m_second});
    } else {
        DeleteObjects(m_results);
    }
    for (const auto* list : {&m_firstAttached, &m_secondAttached})
        for (const Attached& a : *list)
            if (!a.inDesign)
                DeleteObjects({a.object});
}

void BooleanCmd::CollectAttached(Object* operand, std::vector<Attached>& out)
{
    std::vector<Object*> attached;
    operand->CollectAttached(attached, -1);
    for (Object* object : attached)
        if (object)
            out.push_back({object->Handle(), object->GetHostAttachment(), true});
}

bool BooleanCmd::Perform(int operation, bool clearSecondData)
{
    WaitCursor wait;
    Object* first = Object::FromHandle(m_first);
    Object* second = Object::FromHandle(m_second);
    if (!first || !second)
        return false;
    const Shape& a = *first->GetShape();
    const Shape& b = *second->GetShape();
    OwnedPtrList<CurveGroup> groups;
    if (!BooleanShapes2D(groups, a, b, operation, clearSecondData, &a.transform, &b.transform)) {
        Log("Boolean failed");
        ShowCommandError(kBooleanFailedText);
        return false;
    }
    for (const CurveGroup* group : groups) {
        Object* copy = CloneObject(first);
        if (!copy)
            continue;
        // The group's curves are in world coordinates already.
        Shape outline;
        outline.transform = kIdentityMatrix;
        for (const Curve* c : *group)
            outline.curves.push_back(new Curve(*c));
        copy->TakeShape(outline, first->ClassId());
        if (Shape* shape = copy->GetShape()) {
            if (!shape->mergeHoles)
                shape->RemoveHoles();
            shape->selection.clear();
        }
        copy->BeginEdit();
        copy->EndEdit();
        m_results.push_back(copy->Handle());
    }
    return true;
}

void BooleanCmd::Rehost(std::vector<Attached>& attached, const std::vector<Object*>& hosts)
{
    Scene* scene = CmdScene();
    for (Attached& a : attached) {
        Object* object = Object::FromHandle(a.object);
        if (!object || !scene)
            continue;
        object->Rehost(a.where, hosts, kRehostDistance);
        if (object->HasHost() && !a.inDesign) {
            scene->AddObject(object);
            a.inDesign = true;
        } else if (!object->HasHost() && a.inDesign) {
            scene->RemoveObject(object);
            a.inDesign = false;
        }
    }
}

void BooleanCmd::Do()
{
    BeginDo();
    Scene* scene = CmdScene();
    if (!scene || m_done)
        return;
    if (!m_keepFirst)
        RemoveObjects(*scene, {m_first});
    if (!m_keepSecond)
        RemoveObjects(*scene, {m_second});
    AddObjects(*scene, m_results);
    scene->Update();
    m_done = true;
    const std::vector<Object*> results = ResolveObjects(m_results);
    Rehost(m_firstAttached, results);
    Rehost(m_secondAttached, results);
    scene->Update();
    scene->SetSelection(results);
}

void BooleanCmd::Undo()
{
    Scene* scene = CmdScene();
    if (!scene || !m_done) {
        EndUndo();
        return;
    }
    RemoveObjects(*scene, m_results);
    if (!m_keepFirst)
        AddObjects(*scene, {m_first});
    if (!m_keepSecond)
        AddObjects(*scene, {m_second});
    scene->Update();
    m_done = false;
    Rehost(m_firstAttached, ResolveObjects({m_first}));
    Rehost(m_secondAttached, ResolveObjects({m_second}));
    TheDocumentHost().SetTool(DocumentHost::kSelectTool, 0);
    scene->SetSelection(ResolveObjects({m_first, m_second}));
    EndUndo();
}
