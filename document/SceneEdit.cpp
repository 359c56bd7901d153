// The Edit menu's commands on the selection of the open design.
#include "catalog/browser/ArtBrowser.h"
#include "core/Caption.h"
#include "core/ClipboardUtils.h"
#include "core/Log.h"
#include "core/Mat4.h"
#include "core/ProgramClock.h"
#include "core/StringTable.h"
#include "core/TextConv.h"
#include "core/TextUtil.h"
#include "core/WaitCursor.h"
#include "document/BooleanCmd.h"
#include "document/BreakCadSymbolCmd.h"
#include "document/ChangeRenderPriorityCmd.h"
#include "document/CommandStack.h"
#include "document/DefaultFolders.h"
#include "document/DeleteObjectsCmd.h"
#include "document/DeleteSubObjectsCmd.h"
#include "document/DocumentHost.h"
#include "document/EditCommandIds.h"
#include "document/FileDialogs.h"
#include "document/FileUtils.h"
#include "document/GroupCmd.h"
#include "document/LoadShapeCmd.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "document/ProgramIdentity.h"
#include "document/Scene.h"
#include "document/SuperFileMgr.h"
#include "document/TransformObjCmd.h"
#include "document/UngroupCmd.h"
#include "objects/ClassIds.h"
#include "objects/DesignHost.h"
#include "objects/Object.h"
#include "objects/TransformObj.h"
#include "objects/properties/PropList.h"
#include "platform/window/Clipboard.h"
#include "platform/window/MessageBox.h"
#include "settings/Settings.h"
#include "shape/Curve.h"
#include "shape/MeshBooleanObjects.h"
#include "shape/Shape.h"
#include "shape/kernels/SolidBooleanOp.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>

namespace {

// Carries out the editing commands on the current selection: menu ids come in through
// OnEditCommand, and a handler gathers the selected objects, filters them and hands a command
// object to CommandStack, which makes the step undoable. Copy and paste of objects travel through
// a temporary file written by WriteSelectionFile and read back by InsertDesign, while outlines
// travel as text in the shape file format. The flag editPointsMode is shared state that switches a
// command to points, or makes it do nothing. Mirroring the whole design is the exception: it
// changes objects directly and empties the command history first.
constexpr int kDeleteName = 6046;
constexpr int kCutName = 57635;
constexpr int kSelectGroupsToo = 1809;
constexpr int kEditPointsCaption = 6286;
// The value Prop::type has on a toggle row. That kShapeFileKind holds the same number is a
// coincidence; the two are compared with different things.
constexpr int kToggleRow = 11;
constexpr int kShapeFilesName = 7013;        // "Shape Files"
constexpr int kShapeFolderWarning = 6570;    // "For proper operation, the file must be written to ..."
constexpr int kShapeReadOnly = 7033;         // "Error writing %s. The file is read-only."
constexpr int kShapeBadPath = 7032;          // "Error writing %s. Make sure the path and filename are correct."
constexpr int kShapeReadError = 7000;        // "Error reading %s"
constexpr int kShapesTitle = 5117;           // "Shapes"
constexpr int kShapeFileKind = 11;           // ".shp" in the library
constexpr int kShapeInUse = 6208;            // "Error writing %s. The file may be in use by another application."
constexpr int kCustomDataFolder = 10;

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
    auto command = std::make_unique<DeleteObjectsCmd>(&scene, stringId, selected);
    // Dependents have to be added before the command runs, so that they are deleted, and come back
    // on undo, in the same step as the objects they depend on.
    command->AddDependents();
    CommandStack::DoCommand(std::move(command));
}

// The one selected object whose outline Copy Shape and Save Shape take, or null.
const Object* OutlineToTake(const Scene& scene)
{
    // CanTakeShape has to rule out an empty selection, because selected[0] is read below without a
    // size test.
    if (!scene.CanTakeShape())
        return nullptr;
    std::vector<Object*> selected;
    scene.GetSelectedObjects(selected, false);
    return selected[0]->GetShape() ? selected[0] : nullptr;
}

} // namespace

// The registered name joins the kind, the program name and the file version, so data copied by a
// program with another file version sits under another format and is not found when pasting here.
uint32_t Scene::ClipboardFormat(ClipboardKind kind)
{
    // Indexed by ClipboardKind, so the order must follow that enum, and a new kind needs an entry
    // here and a larger formats array.
    static const wchar_t* const kKinds[] = {L"Scene", L"Material", L"LineStyle", L"Brightness", L"Shape"};
    // Registering again gives the same number; the program's name is fixed for the run.
    static uint32_t formats[5] = {};
    uint32_t& format = formats[kind];
    // Zero means not registered yet. A failed registration also gives zero, so it is tried again
    // on the next call.
    if (!format)
        format = RegisterClipboardFormat(std::wstring(kKinds[kind]) + L" " + ProgramName() + L" " +
                                         std::to_wstring(FileVersion()));
    return format;
}

// Returns true for an id it knows even when the handler found nothing to do; false means only that
// the id belongs to someone else.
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
    case Id::SelectPlants: SelectPlants(); return true;
    case Id::EditPoints: ToggleEditPoints(); return true;
    case Id::InsertPoints:
        // Inserting is a sub-mode of point editing and means nothing outside it.
        if (editPointsMode) {
            InsertPointsMode = !InsertPointsMode;
            OnSelectionChanged();
        }
        return true;
    case Id::BringToFront:
    case Id::SendToBack:
    case Id::BringForward:
    // The menu id itself goes on to ChangeRenderPriorityCmd as the operation, so these four ids
    // must stay values that command understands.
    case Id::SendBackward: ChangeDrawOrder(commandId); return true;
    default: return false;
    }
}

// While points are being edited the selected points go first and the objects stay. With no point
// selected, the mode is left and the objects themselves are deleted.
void Scene::DeleteSelection()
{
    if (editPointsMode) {
        SubObjectPairs points;
        m_objects.GetSelectedSubObjects(points);
        if (!points.empty()) {
            CommandStack::DoCommand(std::make_unique<DeleteSubObjectsCmd>(this, points));
            return;
        }
        SetEditPointsMode(false);
    }
    DeleteSelectedObjects(*this, kDeleteName);
}

// Returns true only when the selection reached the clipboard; CutSelection relies on this before
// it deletes anything. WriteSelectionFile refuses a selection with nothing it may list, so an
// empty copy does not replace what the clipboard holds.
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

// Deletes only after a successful copy, so a failed one loses no objects. In point editing
// CopySelection returns false, and cutting therefore does nothing.
void Scene::CutSelection()
{
    if (CopySelection())
        DeleteSelectedObjects(*this, kCutName);
}

// With offset set, InsertDesign shifts the objects towards the visible part of the plan by at
// least one grid step in x and z, so they do not cover the originals; without it they keep their
// stored coordinates.
void Scene::PasteClipboard(bool offset)
{
    WaitCursor wait;
    if (editPointsMode)
        return;
    const std::wstring temp = MakeTempFileName(L".tmp");
    if (temp.empty())
        return;
    // InsertDesign reads from a path, hence the detour through a file. It also checks the file
    // version and pastes through a command, so the paste can be undone.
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
    // The count is taken after the filter: of three selected objects, two of which already belong
    // to a group, one is left and no group is made.
    if (members.size() >= 2)
        CommandStack::DoCommand(std::make_unique<GroupCmd>(this, members));
}

// Groups that sit inside another group are passed over, so only outermost groups reach the command
// and inner ones stay whole until their parent has been dissolved.
void Scene::UngroupSelection()
{
    std::vector<Object*> selected, groups;
    GetSelectedObjects(selected, true);
    for (Object* o : selected)
        if (o->IsKindOf(ClassIds::Group) && !IsGrouped(o))
            groups.push_back(o);
    if (!groups.empty())
        CommandStack::DoCommand(std::make_unique<UngroupCmd>(this, groups));
}

void Scene::BreakSymbols()
{
    std::vector<Object*> selected;
    GetSelectedObjects(selected, false);
    if (!selected.empty())
        CommandStack::DoCommand(std::make_unique<BreakCadSymbolCmd>(this, selected));
}

// In point editing this works on the points of the objects already selected and leaves the object
// selection alone. Otherwise it replaces the object selection. In both cases the old state is read
// before the first change, because the undo record is built from it.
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
                o->ToggleSubObjectSelected(id, select);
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

// Callers must read the previous selection, and anything the matches test needs from it, before
// calling: the first step here clears the selection. Free objects are selected at once, while
// members of groups are held back until the user has been asked.
void Scene::SelectMatching(const std::vector<Object*>& previous, const std::function<bool(const Object*)>& matches)
{
    ClearSelection();
    std::vector<Object*> grouped;
    {
        // The lock ends with this block, so the list is not held while the message box below waits
        // for an answer.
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
    // Asked once for all grouped matches, and only if there are some. Answering No keeps the
    // ungrouped matches selected.
    if (!grouped.empty() && TheDesignHost().MessageBoxRes(kSelectGroupsToo, {}, MB_YESNO | MB_ICONQUESTION) == IDYES)
        for (Object* o : grouped)
            o->Select(true);
    OnSelectionChanged();
    SelectUndoable(previous);
}

// An object matches when both its class and its file title equal those of one example. Titles
// ignore folder, extension and case, so "a\Oak.jpg" and "b\oak.png" match within one class. With
// nothing selected there are no examples, and the selection ends up empty.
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

// Compares the exact class id and does not use IsKindOf, so objects of a derived class with its
// own id are not selected.
void Scene::SelectByType(int classId)
{
    if (editPointsMode)
        return;
    std::vector<Object*> before;
    GetSelectedObjects(before, true);
    SelectMatching(before, [classId](const Object* o) { return o->ClassId() == classId; });
}

// Asks the object's own property rows instead of testing its class: an object can have its points
// edited if it shows a toggle captioned with the edit points string.
bool Scene::OffersEditPoints(const Object* object)
{
    PropList rows;
    object->GetProps(rows);
    for (const Prop& row : rows) {
        if (row.type != kToggleRow)
            continue;
        // A toggle shows its value text as its label; older rows named it in the parameters.
        for (const std::wstring* text : {&row.value, &row.params}) {
            uint32_t id = 0;
            const std::wstring caption = ResolveCaption(*text, &id);
            // A caption may resolve to a string id or be plain text with no id, so the loaded
            // string is compared as well.
            if (id == kEditPointsCaption || EqualNoCase(caption, LoadStr(kEditPointsCaption)))
                return true;
        }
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
        // Leaves after the first object without a host, whether or not it offers points; later
        // objects in the selection are not consulted.
        return;
    }
}

void Scene::ChangeDrawOrder(int commandId)
{
    // A selection that mixes classes is reordered in the first class where something changes.
    static const uint32_t kClasses[] = {0x02000000, 0x13000000, 0x03000000, 0x12000000};
    // If the selection holds a region and an accent and the command for 0x02000000 is empty, the
    // loop goes on to 0x03000000 and moves the accent. One call changes one class at most, so it
    // makes at most one undo step.
    for (uint32_t priorityClass : kClasses) {
        auto command = std::make_unique<ChangeRenderPriorityCmd>(this, priorityClass, commandId);
        if (!command->IsEmpty()) {
            CommandStack::DoCommand(std::move(command));
            return;
        }
    }
}

// Needs exactly two selected objects whose first curve is closed; otherwise it does nothing and
// shows no message. Only curves[0] is tested.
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
    // The command is built first and then asked whether it is valid, so a combination that fails
    // leaves no empty step in the history.
    auto command = std::make_unique<BooleanCmd>(this, selected[0], selected[1], operation, commandId, keepOperands);
    if (command->IsValid())
        CommandStack::DoCommand(std::move(command));
}

void Scene::CombineSolids(int operation, int commandId, bool keepOperands)
{
    // The range test must come before the cast to SolidBooleanOp below, which would accept any
    // number.
    if (editPointsMode || operation < 0 || operation > 3)
        return;
    std::vector<Object*> selected;
    GetSelectedObjects(selected, false);
    if (selected.size() != 2)
        return;
    // Puts the object selected first in front, since operand order matters when one solid is
    // subtracted from another. Stamps 9 and 4 are swapped, so the object stamped 4 becomes the
    // first operand; equal stamps keep list order.
    if (selected[1]->SelectionStamp < selected[0]->SelectionStamp)
        std::swap(selected[0], selected[1]);
    MeshBooleanObjects(selected[0], selected[1], static_cast<SolidBooleanOp>(operation), commandId, keepOperands);
}

namespace {

// A loaded or pasted outline: a new object of the current drawing tool when the tool takes
// outlines, else the outline of every selected object that has one, as one step.
void ApplyLoadedShape(Scene& scene, const Shape& shape, unsigned classId, bool keepPosition)
{
    // A true result means the current tool has made a new object from the outline. The selected
    // objects are then left alone and keepPosition plays no part.
    if (TheDocumentHost().CreateFromShape(shape, int(classId))) {
        scene.SetEditPointsMode(false);
        TheDocumentHost().SetTool(DocumentHost::kSelectTool, 0);
        return;
    }
    std::vector<Object*> selected;
    scene.GetSelectedObjects(selected, false);
    if (selected.empty())
        return;
    auto command = std::make_unique<LoadShapeCmd>(&scene, shape, int(classId), keepPosition);
    if (!command->NothingToDo())
        CommandStack::DoCommand(std::move(command));
}

} // namespace

void Scene::CopyShape()
{
    const Object* object = OutlineToTake(*this);
    if (!object)
        return;
    PersistStream stream;
    object->GetShape()->WriteShapeFile(stream, unsigned(object->ClassId()), editPointsMode);
    // The clipboard text is UTF-16 whatever the size of wchar_t. It is stored without a
    // terminator, so 100 code units take 200 bytes and the reader depends on the stored size.
    const std::u16string text = WideToUtf16(stream.Text());
    CopyToClipboard(text.data(), text.size() * sizeof(char16_t), ClipboardFormat(ClipShape));
    uiRefreshRequested = true;
}

void Scene::PasteShape()
{
    if (!CanApplyShape())
        return;
    const std::optional<std::vector<uint8_t>> data = GetClipboardData(ClipboardFormat(ClipShape));
    if (!data || data->size() < sizeof(char16_t))
        return;
    const std::wstring text =
        Utf16LeBytesToWide(std::string_view(reinterpret_cast<const char*>(data->data()), data->size()));
    // The braces matter: with parentheses this line would declare a function taking a wstring_view
    // named text.
    PersistStream stream{std::wstring_view(text)};
    // Reading checks the version and numbers the points from 1000, curve after curve.
    Shape shape(0);
    shape.mergeHoles = true;
    unsigned classId = 0;
    // Unreadable text and an outline without curves are both dropped without a message, unlike in
    // LoadShape, where the user picked a file and is told.
    if (!shape.ReadShapeFile(stream, classId) || shape.curves.empty())
        return;
    ApplyLoadedShape(*this, shape, classId, false);
}

void Scene::LoadShape()
{
    if (!CanApplyShape())
        return;
    ArtBrowser browser(nullptr, {kShapeFileKind}, L"", {L"data\\shape\\"}, LoadStr(kShapesTitle),
                       0);
    if (browser.RunModal() != IDOK || browser.selection.empty())
        return;
    const std::wstring path = ResolvePath(browser.selection);
    if (path.empty())
        return;
    Shape shape(0);
    shape.mergeHoles = true;
    unsigned classId = 0;
    if (!shape.LoadFromFile(NativePath(path).string(), classId) || shape.curves.empty()) {
        TheDesignHost().ErrorBoxRes(kShapeReadError, ShownPath(path));
        return;
    }
    ApplyLoadedShape(*this, shape, classId, true);
}

void Scene::SaveShape()
{
    const Object* object = OutlineToTake(*this);
    if (!object)
        return;
    // The closing backslash is part of the test below: without it a file in a neighbouring folder
    // such as "Custom2" would pass as lying inside. Subfolders of Custom do pass.
    const std::wstring folder = DefaultFolders(kCustomDataFolder) + L"Shape\\Custom\\";
    CreateFolderTree(folder);
    std::wstring path;
    // Asks again until the chosen path lies under the folder or the user cancels. The path is
    // cleared each round so a rejected choice is not carried over.
    for (;;) {
        path.clear();
        if (!ShowSaveFileDialog(L".shp", LoadStr(kShapeFilesName), kCustomDataFolder, path, nullptr, folder))
            return;
        // Shapes are looked up in that folder only; a file elsewhere would never be offered.
        if (path.size() >= folder.size() && EqualNoCase(std::wstring_view(path).substr(0, folder.size()), folder))
            break;
        TheDesignHost().MessageBoxRes(kShapeFolderWarning, ShownPath(folder), MB_OK | MB_ICONWARNING);
    }
    if (object->GetShape()->SaveToFile(NativePath(path).string(), unsigned(object->ClassId()), editPointsMode))
        return;
    SuperFileMgr& files = SuperFileMgr::Get();
    // Worked out after the failure, read-only first. A file that can be written points to a bad
    // path or name; one that cannot is reported as in use.
    const int message = files.IsReadOnly(path) ? kShapeReadOnly : (files.CanWrite(path) ? kShapeBadPath : kShapeInUse);
    TheDesignHost().ErrorBoxRes(message, ShownPath(path));
}

namespace {

// The y range is not tested for finite values, because aligning moves objects only in x and z.
bool UsableBox(const Box3& box)
{
    return !Box3IsEmpty(box) && std::isfinite(box.minX) && std::isfinite(box.maxX) &&
           std::isfinite(box.minZ) && std::isfinite(box.maxZ);
}

// The box an object is aligned by: inside groups, the outermost group's.
Box3 AlignmentBox(const Object& object)
{
    const Box3 own = object.GetBounds3D();
    const Object* at = object.GetHost();
    if (!at || !at->IsKindOf(ClassIds::Group))
        return own;
    // Climbs the host links to the top. An object in group A inside group B gets B's box; if a
    // host on the way up is not a group, the object's own box is used. The step limit ends the
    // climb should the links form a ring.
    for (int steps = 0; steps < 10000; ++steps) {
        const Object* up = at->GetHost();
        if (!up)
            return at->GetBounds3D();
        if (!up->IsKindOf(ClassIds::Group))
            return own;
        at = up;
    }
    Log("Error: Recursive group nesting detected.");
    return own;
}

} // namespace

// Modes 0 to 2 align the minimum, centre or maximum in x, modes 3 to 5 the maximum, centre or
// minimum in z, and modes 6 and 7 spread the objects evenly along x or z.
void Scene::AlignSelection(int mode, int commandId)
{
    if (editPointsMode || mode < 0 || mode > 7)
        return;
    std::vector<Object*> list;
    GetSelectedObjects(list, false);
    Box3 all = kEmptyBox3;
    float minX = kNone, maxX = -kNone, minZ = kNone, maxZ = -kNone;
    int counted = 0;
    for (const Object* object : list) {
        // An object whose host is also selected neither counts nor widens the common box, so a
        // host with its own attachments is not taken for two things to align.
        const Object* host = object->GetHost();
        if (host && std::find(list.begin(), list.end(), host) != list.end())
            continue;
        ++counted;
        const Box3 box = object->GetBounds3D();
        if (UsableBox(box)) {
            Box3Extend(all, Box3Min(box));
            Box3Extend(all, Box3Max(box));
        }
        const Vec3 p = object->GetPosition();
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
    }
    // Spreading works from positions alone, so only the aligning modes need a common box.
    if (counted < 2 || (mode < 6 && Box3IsEmpty(all)))
        return;
    if (mode == 6 || mode == 7)
        std::stable_sort(list.begin(), list.end(), [mode](const Object* a, const Object* b) {
            return mode == 6 ? a->GetPosition().x < b->GetPosition().x
                             : a->GetPosition().z < b->GetPosition().z;
        });
    const Vec3 centre = Box3Center(all);
    const float steps = float(list.size() > 1 ? list.size() - 1 : 1);
    std::vector<std::unique_ptr<TransformObj>> records;
    for (size_t m = 0; m < list.size(); ++m) {
        const Box3 box = AlignmentBox(*list[m]);
        const Vec3 middle = Box3Center(box);
        Vec3 offset{0, 0, 0};
        if (UsableBox(box))
            switch (mode) {
            case 0:
                // With the common minimum at 10 and this box starting at 25 the offset is -15. The
                // other edges work the same way.
                offset.x = all.minX - box.minX;
                break;
            case 1:
                offset.x = centre.x - middle.x;
                break;
            case 2:
                offset.x = all.maxX - box.maxX;
                break;
            case 3:
                offset.z = all.maxZ - box.maxZ;
                break;
            case 4:
                offset.z = centre.z - middle.z;
                break;
            case 5:
                offset.z = all.minZ - box.minZ;
                break;
            case 6:
                // Positions 0, 10 and 100 give two steps and targets 0, 50 and 100. The middle
                // object, if its box is centred on 10, moves by 40.
                offset.x = minX + float(m) * (maxX - minX) / steps - middle.x;
                break;
            default:
                offset.z = minZ + float(m) * (maxZ - minZ) / steps - middle.z;
                break;
            }
        // A box that cannot be measured moves its object nowhere.
        if (!std::isfinite(offset.x) || !std::isfinite(offset.z))
            offset = {0, 0, 0};
        std::unique_ptr<TranslateObj> record = list[m]->NewTranslation();
        if (!record)
            continue;
        record->offset = offset;
        records.push_back(std::move(record));
    }
    if (records.empty())
        return;
    // All the moves go into one command, so a single undo puts the whole selection back.
    CommandStack::DoCommand(std::make_unique<TransformObjCmd>(this, std::move(records), commandId, 0));
}

void Scene::MirrorDesign()
{
    WaitCursor wait;
    ClearSelection();
    SetEditPointsMode(false);
    TheDocumentHost().SetTool(DocumentHost::kSelectTool, 0);
    // The mirroring below bypasses the command stack and cannot be undone. Older commands refer to
    // the design as it was before, so undoing them afterwards would restore unmirrored geometry.
    CommandStack::ClearCommands();
    float width = 0.0f, length = 0.0f;
    ComputeLotSize(DesignSettings(), width, length);
    // The mirror line is x = width / 2: shift by -d, negate x, shift back by d. With a width of
    // 100, x = 30 becomes -20, then 20, then 70, so the lot maps onto itself.
    const float d = width * 0.5f;
    Mat4 mirror = kIdentityMatrix;
    Mat4Translate(mirror, -d, 0, 0);
    Mat4 flip = kIdentityMatrix;
    Mat4Scale(flip, -1, 1, 1);
    Mat4Multiply(mirror, flip);
    Mat4 back = kIdentityMatrix;
    Mat4Translate(back, d, 0, 0);
    Mat4Multiply(mirror, back);
    // Hosted objects follow their hosts (each host tells them it was mirrored).
    const std::vector<Object*> objects = Objects();
    // Walks a copy of the object list, so a change to the list during the edits cannot upset the
    // loop.
    for (Object* object : objects) {
        if (object->HasHost())
            continue;
        object->BeginEdit();
        object->TransformShape(mirror);
        object->EndEdit();
    }
    SetModifiedNow();
}

// Save clears modified, while autoBackupRequested is cleared by AutoBackup, which does nothing
// until a further change sets it again. Changes that bypass this method may therefore miss both
// the save question and the backup.
void Scene::SetModifiedNow()
{
    modified = true;
    changedSinceSave = true;
    // Kept in milliseconds, whereas lastBackupTime is in seconds; convert before comparing the
    // two.
    changeTime = ProgramMilliseconds();
    autoBackupRequested = true;
}
