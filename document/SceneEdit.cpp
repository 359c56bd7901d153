// The Edit menu's commands on the selection of the open design.
#include "app/App.h"
#include "core/Caption.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "core/WaitCursor.h"
#include "document/BooleanCmd.h"
#include "document/BreakCadSymbolCmd.h"
#include "document/ChangeRenderPriorityCmd.h"
#include "core/ClipboardUtils.h"
#include "document/DeleteObjectsCmd.h"
#include "document/DeleteSubObjectsCmd.h"
#include "document/EditCommandIds.h"
#include "document/FileUtils.h"
#include "document/GroupCmd.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "document/UngroupCmd.h"
#include "objects/ClassIds.h"
#include "objects/Object.h"
#include "objects/properties/PropList.h"
#include "platform/window/Clipboard.h"
#include "shape/Curve.h"
#include "shape/Shape.h"

#include <filesystem>
#include <memory>

namespace {

constexpr int kDeleteName = 6046;
constexpr int kCutName = 57635;
constexpr int kSelectGroupsToo = 1809;
constexpr int kEditPointsCaption = 6286;
constexpr int kToggleRow = 11;

void RemoveFile(const std::wstring& path)
{
    std::error_code ec;
    std::filesystem::remove(NativePath(path), ec);
}

// A member of a group: its host link is set, whether or not the host still resolves.
bool IsGrouped(const Object* object) { return object->GetHostLink().Index != -1; }

bool IsVisibleAndUnlocked(const Object* object)
{
    return !object->HasState(Object::StateHidden | Object::StateLocked);
}

// The key by which Select Similar compares: the shown file's name without folder and extension.
std::wstring SimilarityKey(const Object* object) { return GetFileTitle(object->GetResourcePath()); }

// The selected objects and their dependents, deleted by one command named by stringId.
void DeleteSelectedObjects(Scene& scene, int stringId)
{
    std::vector<Object*> selected;
    scene.GetSelectedObjects(selected, false);
    if (selected.empty())
        return;
    auto command = std::make_unique<DeleteObjectsCmd>(stringId, selected);
    command->AddDependents();
    App::DoCommand(std::move(command));
}

} // namespace

uint32_t Scene::ClipboardFormat(ClipboardKind kind)
{
    static const wchar_t* const kKinds[] = {L"Scene", L"Material", L"LineStyle", L"Brightness", L"Shape"};
    // Registering again gives the same number; the program's name is fixed for the run.
    static uint32_t formats[5] = {};
    uint32_t& format = formats[kind];
    if (!format)
        format = RegisterClipboardFormat(std::wstring(kKinds[kind]) + L" " + App::ProgramName() + L" " +
                                         std::to_wstring(kFileVersion));
    return format;
}

bool Scene::OnEditCommand(int commandId)
{
    namespace Id = EditCommandIds;
    switch (commandId) {
    case Id::Delete: DeleteSelection(); return true;
    case Id::Cut: CutSelection(); return true;
    case Id::Copy: CopySelection(); return true;
    case Id::Paste: PasteClipboard(true); return true;
    case Id::PasteInPlace: PasteClipboard(false); return true;
    case Id::Group: GroupSelection(); return true;
    case Id::Ungroup: UngroupSelection(); return true;
    case Id::BreakSymbol: BreakSymbols(); return true;
    case Id::SelectAll: SelectAll(true); return true;
    case Id::SelectNone: SelectAll(false); return true;
    case Id::SelectSimilar: SelectSimilar(); return true;
    case Id::EditPoints: ToggleEditPoints(); return true;
    case Id::BringToFront:
    case Id::SendToBack:
    case Id::BringForward:
    case Id::SendBackward: ChangeDrawOrder(commandId); return true;
    default: return false;
    }
}

void Scene::DeleteSelection()
{
    if (editPointsMode) {
        SubObjectPairs points;
        m_objects.GetSelectedSubObjects(points);
        if (!points.empty()) {
            App::DoCommand(std::make_unique<DeleteSubObjectsCmd>(points));
            return;
        }
        SetEditPointsMode(false);
    }
    DeleteSelectedObjects(*this, kDeleteName);
}

bool Scene::CopySelection()
{
    if (editPointsMode)
        return false;
    const std::wstring temp = MakeTempFileName(L".tmp");
    if (temp.empty() || !WriteSelectionFile(temp)) {
        if (!temp.empty())
            RemoveFile(temp);
        return false;
    }
    const bool copied = CopyFileToClipboard(temp, ClipboardFormat(ClipScene));
    RemoveFile(temp);
    uiRefreshRequested = true;
    return copied;
}

void Scene::CutSelection()
{
    if (CopySelection())
        DeleteSelectedObjects(*this, kCutName);
}

void Scene::PasteClipboard(bool offset)
{
    WaitCursor wait;
    if (editPointsMode)
        return;
    const std::wstring temp = MakeTempFileName(L".tmp");
    if (temp.empty())
        return;
    if (PasteClipboardToFile(temp, ClipboardFormat(ClipScene)))
        InsertDesign(temp, offset, nullptr);
    RemoveFile(temp);
}

void Scene::GroupSelection()
{
    std::vector<Object*> selected, members;
    GetSelectedObjects(selected, true);
    for (Object* o : selected)
        if (!IsGrouped(o) && o->HasState(Object::StateSaved))
            members.push_back(o);
    if (members.size() >= 2)
        App::DoCommand(std::make_unique<GroupCmd>(members));
}

void Scene::UngroupSelection()
{
    std::vector<Object*> selected, groups;
    GetSelectedObjects(selected, true);
    for (Object* o : selected)
        if (o->IsKindOf(ClassIds::Group) && !IsGrouped(o))
            groups.push_back(o);
    if (!groups.empty())
        App::DoCommand(std::make_unique<UngroupCmd>(groups));
}

void Scene::BreakSymbols()
{
    std::vector<Object*> selected;
    GetSelectedObjects(selected, false);
    if (!selected.empty())
        App::DoCommand(std::make_unique<BreakCadSymbolCmd>(selected));
}

void Scene::SelectAll(bool select)
{
    if (editPointsMode) {
        SubObjectPairs before;
        m_objects.GetSelectedSubObjects(before);
        std::vector<Object*> selected;
        GetSelectedObjects(selected, false);
        std::vector<int> ids;
        for (Object* o : selected) {
            ids.clear();
            o->ListSubObjects(ids);
            for (int id : ids)
                o->SelectSubObject(id, select);
        }
        OnSelectionChanged();
        SubSelectUndoable(before);
        return;
    }
    std::vector<Object*> before;
    GetSelectedObjects(before, true);
    ClearSelection();
    if (select) {
        ObjectListLock lock(&m_objects);
        // Groups come selected with their members.
        for (Object* o : m_objects.UpdateOrder())
            if (IsVisibleAndUnlocked(o) && !o->HasState(Object::StateNoSelectAll) && !o->IsKindOf(ClassIds::Group))
                o->Select(true);
    }
    OnSelectionChanged();
    SelectUndoable(before);
}

void Scene::SelectMatching(const std::vector<Object*>& previous, const std::function<bool(const Object*)>& matches)
{
    ClearSelection();
    std::vector<Object*> grouped;
    {
        ObjectListLock lock(&m_objects);
        for (Object* o : m_objects.UpdateOrder()) {
            if (!IsVisibleAndUnlocked(o) || !matches(o))
                continue;
            if (IsGrouped(o))
                grouped.push_back(o);
            else
                o->Select(true);
        }
    }
    if (!grouped.empty() && App::MessageBoxRes(kSelectGroupsToo, {}, MB_YESNO | MB_ICONQUESTION) == IDYES)
        for (Object* o : grouped)
            o->Select(true);
    OnSelectionChanged();
    SelectUndoable(previous);
}

void Scene::SelectSimilar()
{
    if (editPointsMode)
        return;
    struct Example
    {
        int classId;
        std::wstring key;
    };
    std::vector<Object*> before;
    GetSelectedObjects(before, true);
    std::vector<Example> examples;
    for (const Object* o : before)
        examples.push_back({o->ClassId(), SimilarityKey(o)});
    SelectMatching(before, [&examples](const Object* o) {
        const std::wstring key = SimilarityKey(o);
        for (const Example& e : examples)
            if (e.classId == o->ClassId() && EqualNoCase(e.key, key))
                return true;
        return false;
    });
}

void Scene::SelectByType(int classId)
{
    if (editPointsMode)
        return;
    std::vector<Object*> before;
    GetSelectedObjects(before, true);
    SelectMatching(before, [classId](const Object* o) { return o->ClassId() == classId; });
}

bool Scene::OffersEditPoints(const Object* object)
{
    PropList rows;
    object->GetProps(rows);
    for (const Prop& row : rows) {
        if (row.type != kToggleRow)
            continue;
        uint32_t id = 0;
        const std::wstring caption = ResolveCaption(row.params, &id);
        if (id == kEditPointsCaption || EqualNoCase(caption, LoadStr(kEditPointsCaption)))
            return true;
    }
    return false;
}

void Scene::ToggleEditPoints()
{
    // The property panel shows the selected objects without a host; its first object decides.
    std::vector<Object*> selected;
    GetSelectedObjects(selected, false);
    for (const Object* o : selected) {
        if (o->HasHost())
            continue;
        if (OffersEditPoints(o))
            SetEditPointsMode(!editPointsMode);
        return;
    }
}

void Scene::ChangeDrawOrder(int commandId)
{
    // A selection that mixes classes is reordered in the first class where something changes.
    static const uint32_t kClasses[] = {0x02000000, 0x13000000, 0x03000000, 0x12000000};
    for (uint32_t priorityClass : kClasses) {
        auto command = std::make_unique<ChangeRenderPriorityCmd>(priorityClass, commandId);
        if (!command->IsEmpty()) {
            App::DoCommand(std::move(command));
            return;
        }
    }
}

void Scene::CombineShapes(int operation, int commandId, bool keepOperands)
{
    if (editPointsMode)
        return;
    std::vector<Object*> selected;
    GetSelectedObjects(selected, false);
    if (selected.size() != 2)
        return;
    for (const Object* object : selected) {
        const Shape* shape = object->GetShape();
        if (!shape || shape->curves.empty() || !shape->curves[0]->closed)
            return;
    }
    // The object selected first is the first operand; on equal stamps the earlier in the list.
    if (selected[1]->SelectionStamp < selected[0]->SelectionStamp)
        std::swap(selected[0], selected[1]);
    auto command = std::make_unique<BooleanCmd>(selected[0], selected[1], operation, commandId, keepOperands);
    if (command->IsValid())
        App::DoCommand(std::move(command));
}
