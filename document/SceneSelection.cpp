// Selection, sub-selection, highlighting and the property panel's refresh.
#include "document/DocumentHost.h"
#include "document/CommandStack.h"
#include "document/Scene.h"
#include "document/SelectCmd.h"
#include "document/SelectionSerial.h"
#include "document/SubSelectCmd.h"
#include "objects/Object.h"
#include "render/RenderHost.h"
#include "settings/Settings.h"

#include <memory>

// Replaces the contents of out and follows the update order, so two results taken from an
// unchanged object list can be compared element by element. Passing false leaves out objects with
// StateNoSelectAll.
void Scene::GetSelectedObjects(std::vector<Object*>& out, bool includeNoSelectAll) const
{
    out.clear();
    for (Object* object : m_objects.UpdateOrder()) {
        if (object->IsSelected() && (includeNoSelectAll || !object->HasState(Object::StateNoSelectAll)))
            out.push_back(object);
    }
}

// The inner block releases the object list lock before the change is announced.
void Scene::ClearSelection()
{
    {
        ObjectListLock lock(&m_objects);
        for (Object* object : m_objects.UpdateOrder())
            object->Select(false);
    }
    OnSelectionChanged();
}

// Replaces the whole selection and skips null entries. Both ClearSelection and the final call
// announce a change, so these two alone take the serial from 7 to 9.
void Scene::SetSelection(const std::vector<Object*>& objects)
{
    ClearSelection();
    for (Object* object : objects)
        if (object)
            object->Select(true);
    OnSelectionChanged();
}

// Called after the selection has already changed. The caller must have collected previous with
// includeNoSelectAll set to true, as is done for current here, or the comparison would see a
// difference that is not there.
void Scene::SelectUndoable(const std::vector<Object*>& previous)
{
    std::vector<Object*> current;
    GetSelectedObjects(current, true);
    if (current == previous)
        return;
    // The old selection is put back so the command starts from the state before the change. An
    // unchanged selection never gets here and leaves no command behind.
    SetSelection(previous);
    CommandStack::DoCommand(std::make_unique<SelectCmd>(this, previous, current));
}

// Adds to the existing sub-selection without clearing it. Null objects and ids already selected
// are passed over.
void Scene::SubSelect(const std::vector<std::pair<Object*, int>>& pairs)
{
    for (const auto& [object, id] : pairs)
        if (object && !object->IsSubObjectSelected(id))
            object->ToggleSubObjectSelected(id, true);
    OnSelectionChanged();
}

void Scene::ClearSubSelection(const std::vector<std::pair<Object*, int>>& pairs)
{
    for (const auto& [object, id] : pairs)
        if (object)
            object->ToggleSubObjectSelected(id, false);
    OnSelectionChanged();
}

void Scene::ClearSubSelection()
{
    {
        ObjectListLock lock(&m_objects);
        std::vector<int> ids;
        for (Object* object : m_objects.UpdateOrder()) {
            if (object->HasState(Object::StateHidden | Object::StateLocked) || !object->IsSelected())
                continue;
            // The vector is reused between objects, so it is emptied to keep one object's ids from
            // being applied to the next.
            ids.clear();
            object->ListSubObjects(ids);
            for (int id : ids)
                object->ToggleSubObjectSelected(id, false);
        }
    }
    OnSelectionChanged();
}

// Works like SelectUndoable for pairs of object and sub-object id: previous is compared with the
// present state, and equal lists add no command.
void Scene::SubSelectUndoable(const std::vector<std::pair<Object*, int>>& previous)
{
    std::vector<std::pair<Object*, int>> current;
    m_objects.GetSelectedSubObjects(current);
    if (current == previous)
        return;
    SubSelect(previous);
    CommandStack::DoCommand(std::make_unique<SubSelectCmd>(this, previous, current));
}

void Scene::SetEditPointsMode(bool on)
{
    if (on != editPointsMode) {
        editPointsMode = on;
        OnSelectionChanged();
    }
    // Insert mode must not outlast point editing. This test stands outside the first one, so it
    // also runs when point editing was already off. Turning off both modes announces two changes.
    if (!editPointsMode && InsertPointsMode) {
        InsertPointsMode = false;
        OnSelectionChanged();
    }
}

// The highlight is a state bit apart from the selection, so clearing it does not call
// OnSelectionChanged.
void Scene::ClearHighlight()
{
    ObjectListLock lock(&m_objects);
    for (Object* object : m_objects.UpdateOrder())
        object->SetStateBits(Object::StateHighlighted, false);
}

void Scene::SetHighlight(const std::vector<Object*>& objects)
{
    // With no current settings, highlighting counts as switched on.
    const Settings* settings = Settings::Current();
    if (settings && !settings->Highlighting)
        return;
    ClearHighlight();
    for (Object* object : objects) {
        // A member of a group lights up the whole group: the outermost host takes the mark.
        Object* outer = object;
        // A gate in a group inside another group takes two steps up to the outer group. The limit
        // of 64 steps ends the walk even if host links form a circle.
        for (int depth = 0; outer && outer->HasHost() && depth < 64; ++depth)
            outer = outer->GetHost();
        if (outer)
            outer->SetStateBits(Object::StateHighlighted, true);
    }
}

namespace {
// Counts announced changes across all scenes, not per scene. It wraps to zero after the largest
// 32-bit value, so compare serials for equality rather than order.
uint32_t g_selectionSerial = 0;
} // namespace

uint32_t SelectionSerial() { return g_selectionSerial; }

// Only marks the work to be done. The panel is updated when RefreshPropertyPanel next runs, so
// several changes in between cost one refresh.
void Scene::OnSelectionChanged()
{
    selectionChanged = true;
    ++g_selectionSerial;
    redraw = true;
}

void Scene::RefreshPropertyPanel()
{
    if (!selectionChanged)
        return;
    selectionChanged = false;
    DocumentHost& host = TheDocumentHost();
    if (!host.ToolShowsSelectionPanel()) {
        // A tool shows its own panel (an Add tool's defaults): only its values follow.
        host.RefreshPropertyPanel();
    } else {
        // The panel's class: the selected objects but those whose host is selected too (a
        // group's members with their group: the host carries them). A gate picked alone on its
        // fence shows its own panel; none or mixed classes close the point editing with an
        // empty panel.
        std::vector<Object*> selected;
        {
            // The lock covers only the collecting loop and is released before the panel and tool
            // calls below.
            ObjectListLock lock(&m_objects);
            for (Object* object : m_objects.UpdateOrder()) {
                // Within this loop, host is the object's own host and hides the DocumentHost of
                // the same name. Only the direct host is tested: if an object and its host's host
                // are selected but the host between them is not, both stay in the list.
                const Object* host = object->GetHost();
                if (object->IsSelected() && !(host && host->IsSelected()))
                    selected.push_back(object);
            }
        }
        // An empty selection starts as false, and front() is then never reached because the loop
        // has nothing to visit.
        bool oneClass = !selected.empty();
        for (Object* object : selected)
            oneClass = oneClass && object->ClassId() == selected.front()->ClassId();
        if (!oneClass) {
            SetEditPointsMode(false);
            // The argument tells the two cases apart: true for mixed classes, false for nothing
            // selected.
            host.ClearPropertyPanel(!selected.empty());
        } else {
            host.ShowSelectionPanel(selected);
        }
        // Runs after the panel step because SetEditPointsMode may just have ended point editing.
        // If the mode and the current tool disagree, the select tool is set; otherwise the current
        // tool is set again.
        if (editPointsMode != host.IsPointEditTool())
            host.SetTool(DocumentHost::kSelectTool, 1);
        else
            host.SetTool(host.CurrentTool(), 0);
        TheRenderHost().UpdateUi();
    }
    ++propertyPanelRefreshes;
    // Cleared a second time because SetEditPointsMode above can announce a change during the
    // refresh, which would make the next call repeat it.
    selectionChanged = false;
}

// With nothing selected the current tool decides. Otherwise every selected object must pass all
// the tests and share the first one's class, so a single misfit refuses the shape.
bool Scene::CanApplyShape() const
{
    std::vector<Object*> selected;
    GetSelectedObjects(selected, false);
    if (selected.empty()) {
        return TheDocumentHost().ToolCanTakeShape();
    }
    // A custom model edits points of its own mesh: it has no outline a shape could replace.
    for (Object* object : selected)
        if (!object->HasEditableShape() || !object->SupportsShapeFiles() || !object->GetShape() ||
            object->ClassId() != selected.front()->ClassId())
            return false;
    return true;
}

// Needs exactly one selected object. In point editing a part of its shape must be selected too;
// outside it the shape must be editable.
bool Scene::CanTakeShape() const
{
    std::vector<Object*> selected;
    GetSelectedObjects(selected, false);
    if (selected.size() != 1 || !selected[0]->GetShape() || !selected[0]->SupportsShapeFiles())
        return false;
    return editPointsMode ? selected[0]->HasSelectedShapePart() : selected[0]->HasEditableShape();
}

// Falls back to the given promptId when nothing is selected or the classes differ. With one common
// class, the last object in update order answers.
int Scene::GetToolPromptId(int toolIndex, int promptId) const
{
    std::vector<Object*> selected;
    GetSelectedObjects(selected, false);
    if (selected.empty())
        return promptId;
    for (Object* object : selected)
        if (object->ClassId() != selected.front()->ClassId())
            return promptId;
    return selected.back()->GetToolPromptId(toolIndex, promptId);
}

// A strict ordering by x, as a sort needs: 2 comes before 5, and equal positions give false both
// ways. Neither pointer may be null.
bool ComparePositionX(const Object* a, const Object* b) { return b->GetPosition().x > a->GetPosition().x; }

// Appends to out without clearing it. The rectangle is given as minimum x, minimum y, maximum x,
// maximum y, and hosted objects are left out.
void Scene::GetObjectsInRect(int viewIndex, const int rect[4], std::vector<Object*>& out) const
{
    const bool perspective = viewIndex == 2;
    for (Object* object : m_objects.UpdateOrder()) {
        if (object->HasState(Object::StateHidden | Object::StateLocked) || object->HasHost())
            continue;
        // View 2 needs both the perspective state and its flag, while the other views need only
        // the plan flag.
        const bool drawn = perspective ? object->HasState(Object::StatePerspective) &&
                                             (object->AdvFlags & Object::AdvRenderPerspective)
                                       : (object->AdvFlags & Object::AdvRenderPlan) != 0;
        if (!drawn)
            continue;
        const Rect2 r = object->GetViewRect();
        if (r.minX > r.maxX || r.minY > r.maxY)
            continue;
        // The object must lie wholly inside, not just touch. Its maximum edge may pass the limit
        // by one: with a right limit of 20, a maxX of 21 fits and 22 does not.
        if (r.minX >= float(rect[0]) && r.minY >= float(rect[1]) && r.maxX - 1 <= float(rect[2]) &&
            r.maxY - 1 <= float(rect[3]))
            out.push_back(object);
    }
}
