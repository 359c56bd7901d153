/*
 * Copies a picture into the custom-data folder and makes the open design and the class defaults
 * follow it. A picture type is an index into one of two tables, chosen by the edition, which give
 * its folder, class, tool and default rows. InstallCustomPicture checks the destination, copies
 * the file, reloads the texture, updates objects and defaults, and may then switch tools. The
 * order matters: nothing in memory changes until the copy has succeeded, and later steps do not
 * alter the returned result.
 */
#include "zezav/InstallCustomPicture.h"

#include "core/Edition.h"
#include "core/Log.h"
#include "platform/window/MessageBox.h"
#include "core/ResourceRef.h"
#include "render/Texture.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "document/CmdObjects.h"
#include "document/ObjectList.h"
#include "document/PathUtils.h"
#include "document/SaveTempFile.h"
#include "import/Overlay.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "objects/ControlCreator.h"
#include "objects/CreatorRegistry.h"
#include "objects/DesignHost.h"
#include "objects/Object.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "plants/PlantInfoWizPage.h"
#include "tools/CreateTool.h"
#include "tools/ToolMgr.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

// How a type's new picture reaches a class default table: a view material's two picture rows
// (base + 2 the 3D picture, base + 11 the plan picture), or one plain row.
enum class IcpRule { Both, PlanWhenSame, Row };

// One default table to update. For Both and PlanWhenSame, row is a base: row 13 means picture row
// 15 and plan row 24. For Row it is the row itself.
struct IcpTarget
{
    int classId;
    IcpRule rule;
    int row;
};

// The first targetCount entries of targets are in use; a count of 0 means that no default follows
// the type. A tool of -1 means no tool is chosen after an import.
struct IcpType
{
    int nameId;
    const wchar_t* folder;
    int classId;
    int tool;
    IcpTarget targets[3];
    int targetCount;
};

// A type number is an index into this table, so the order of the rows is part of the meaning of
// stored types. Index 11, the default type, is the region row. Indexes 8 and 11 share a folder but
// update different classes.
const IcpType kIcpTypes[kPictureTypeCount] = {
    {3505, L"deck_fence\\Custom\\", ClassIds::Fence, -1, {}, 0},
    {3514, L"retwall\\Custom\\", ClassIds::RetWall, 36,
     {{ClassIds::Edging, IcpRule::Both, 13}, {ClassIds::RetWall, IcpRule::Row, 13}}, 2},
    {3507, L"hedge\\Custom\\", ClassIds::Hedge, 38, {{ClassIds::Hedge, IcpRule::Both, 13}}, 1},
    {3508, L"heightmap\\Custom\\", ClassIds::HeightMap, 65, {{ClassIds::HeightMap, IcpRule::Row, 13}}, 1},
    {3506, L"overlay\\Custom\\", ClassIds::Overlay, 92, {{ClassIds::Overlay, IcpRule::Both, 13}}, 1},
    {3520, L"picture\\Custom\\", ClassIds::Picture, 42, {{ClassIds::Picture, IcpRule::Row, 13}}, 1},
    {3519, L"plant_picture\\Custom\\", ClassIds::Plant, 43, {{ClassIds::Plant, IcpRule::Row, 13}}, 1},
    {3509, L"pool\\coping\\Custom\\", ClassIds::Pool, 48,
     {{ClassIds::Pool, IcpRule::Both, 57}, {ClassIds::PoolDecking, IcpRule::Both, 44}}, 2},
    {3510, L"region\\Custom\\", ClassIds::PoolDecking, 51, {{ClassIds::PoolDecking, IcpRule::Both, 13}}, 1},
    {3511, L"pool\\finish\\Custom\\", ClassIds::Pool, 48, {{ClassIds::Pool, IcpRule::Both, 24}}, 1},
    {3512, L"pool\\tile\\Custom\\", ClassIds::Pool, 48, {{ClassIds::Pool, IcpRule::Row, 104}}, 1},
    {3513, L"region\\Custom\\", ClassIds::Region, 34,
     {{ClassIds::Region, IcpRule::Both, 13}, {ClassIds::Path, IcpRule::Both, 13}, {ClassIds::Patio, IcpRule::Both, 13}},
     3},
    {3530, L"road\\decal\\Custom\\", ClassIds::RoadDecal, 91, {{ClassIds::RoadDecal, IcpRule::Both, 13}}, 1},
    {3515, L"rock\\Custom\\", ClassIds::Rock, 39, {{ClassIds::Rock, IcpRule::Row, 28}}, 1},
    {3516, L"building\\roof\\Custom\\", ClassIds::Building, 17, {{ClassIds::Building, IcpRule::PlanWhenSame, 13}}, 1},
    {3517, L"building\\wall\\Custom\\", ClassIds::Building, 17, {{ClassIds::Building, IcpRule::Row, 36}}, 1},
    {3526, L"symbol\\other\\Custom\\", ClassIds::CadSymbol, 118, {{ClassIds::CadSymbol, IcpRule::Row, 13}}, 1},
    {3518, L"terrain\\Custom\\", ClassIds::Terrain, -1, {}, 0},
};

// The photo program's types: its photograph's background, then the photo objects' pictures.
const IcpType kIcpZezavTypes[kZezavPictureTypeCount] = {
    {3500, L"picture2\\background\\Custom\\", 0, -1, {}, 0},
    {3501, L"picture\\Custom\\", ClassIds::ZezavPicture, 129, {{ClassIds::ZezavPicture, IcpRule::Row, 13}}, 1},
    {3502, L"plant_picture\\Custom\\", ClassIds::ZezavPlant, 130, {{ClassIds::ZezavPlant, IcpRule::Row, 13}}, 1},
    {3504, L"region\\Custom\\", ClassIds::ZezavRegion, 134, {{ClassIds::ZezavRegion, IcpRule::Row, 13}}, 1},
    {3521, L"retwall\\Custom\\", ClassIds::ZezavEdging, 135, {{ClassIds::ZezavEdging, IcpRule::Row, 14}}, 1},
};

// The edition picks the table, so one number means different types in the two programs: 1 is a
// retaining wall here and a photo picture there. Numbers outside the table give null, which each
// caller turns into its own neutral value.
const IcpType* IcpTypeOf(int type)
{
    if (TheEdition().photoWizards)
        return type >= 0 && type < kZezavPictureTypeCount ? &kIcpZezavTypes[type] : nullptr;
    return type >= 0 && type < kPictureTypeCount ? &kIcpTypes[type] : nullptr;
}

// The creator runs first because a class may register its table while filling it, as
// Picture::InitDefaultProps does. Null means the class has no registered table.
PropList* IcpDefaults(int classId)
{
    if (ControlCreator* creator = FindCreator(classId))
        creator->InitDefaultProps();
    for (const DefaultPropsEntry& entry : GetDefaultPropsRegistry())
        if (entry.classId == classId)
            return entry.table;
    return nullptr;
}

// A row the table lacks is left out rather than added.
void IcpSetRow(PropList& table, int id, const std::wstring& path)
{
    if (Prop* row = table.Find(id))
        row->value = path;
}

// Copies beside the destination and renames over it, so a failed copy leaves an old picture of
// that name as it was; the error box names the reason.
bool IcpCopy(const std::wstring& source, const std::wstring& destination)
{
    const int error = SaveTempFile::CopyReplacing(source, destination);
    if (error == 0)
        return true;
    Log("The picture %s could not be written: %s", NativePath(destination).string().c_str(),
        std::strerror(error));
    // Permission errors and a read-only disk give 7033, errors in the path itself give 7032, and
    // anything else, such as a full disk, keeps 6208.
    int message = 6208;
    if (error == EACCES || error == EROFS || error == EPERM)
        message = 7033;
    else if (error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG || error == EINVAL)
        message = 7032;
    TheDesignHost().ErrorBoxRes(message, NativePath(destination).wstring());
    return false;
}

} // namespace

std::wstring GetCustomPictureFolder(int type)
{
    const IcpType* t = IcpTypeOf(type);
    // An unknown type adds nothing, which leaves the custom-data folder itself.
    return CustomDataFolder() + (t ? t->folder : L"");
}

std::wstring GetPictureTypeName(int type)
{
    const IcpType* t = IcpTypeOf(type);
    return t ? StringTable::Text(uint32_t(t->nameId)) : std::wstring();
}

int GetPictureTypeClass(int type)
{
    const IcpType* t = IcpTypeOf(type);
    return t ? t->classId : 0;
}

int GetPictureTypeTool(int type)
{
    const IcpType* t = IcpTypeOf(type);
    return t ? t->tool : -1;
}

// Checks the stored number as a long before narrowing it, so a huge value cannot wrap into the
// valid range.
int BoundPictureType(long stored)
{
    if (TheEdition().photoWizards)
        return stored >= 0 && stored < kZezavPictureTypeCount ? int(stored) : 0;
    return stored >= 0 && stored < kPictureTypeCount ? int(stored) : kDefaultPictureType;
}

// Writes the path into each default table the type lists. A class without a table is skipped and
// the others are still done.
void SetDefaultPictureForType(int type, const std::wstring& path)
{
    const IcpType* t = IcpTypeOf(type);
    if (!t)
        return;
    for (int i = 0; i < t->targetCount; ++i) {
        const IcpTarget& target = t->targets[i];
        PropList* table = IcpDefaults(target.classId);
        if (!table)
            continue;
        if (target.rule == IcpRule::Row) {
            IcpSetRow(*table, target.row, path);
            continue;
        }
        const int picture = target.row + 2, plan = target.row + 11;
        const Prop* pictureRow = table->Find(picture);
        const Prop* planRow = table->Find(plan);
        // Compared before either row is written; afterwards the old picture would be lost. Under
        // PlanWhenSame, a plan picture that was chosen separately therefore stays, while one that
        // matched the 3D picture moves with it.
        const bool same = pictureRow && planRow && EqualNoCase(pictureRow->value, planRow->value);
        if (target.rule == IcpRule::Both || same)
            IcpSetRow(*table, plan, path);
        IcpSetRow(*table, picture, path);
    }
}

bool InstallCustomPicture(int type, const std::wstring& source, const std::wstring& destination, PlantModelDb* plants,
                          const PlantInfoWizPage* plantInfo, bool deleteSelection, bool switchTool, bool plainCopy)
{
    (void)plants;
    // Both paths are resolved first, so the folder check below judges the place that is really
    // written to.
    const std::wstring from = ResolvePath(source);
    const std::wstring to = ResolvePath(destination);
    // A destination that "..", a link or a folder of the same letters in another case carries
    // out of the custom-data folder is refused before anything is written.
    if (!IsPathInsideFolder(to, CustomDataFolder())) {
        Log("The picture %s lies outside the custom-data folder", NativePath(to).string().c_str());
        TheDesignHost().MessageBoxRes(6570, NativePath(GetCustomPictureFolder(type)).wstring(), MB_OK);
        return false;
    }
    // The folder may not exist before the first import of its type, and the copy needs it.
    CreateFolderTree(GetFolderOfPath(to) + L"\\");
    if (!plainCopy)
        Log("A picture reference is copied as its file: %s", NativePath(from).string().c_str());
    if (!IcpCopy(from, to))
        return false;
    const std::filesystem::path native = NativePath(to);
    chmod(native.c_str(), 0644);
    // A null time sets the access and modification times to now.
    utimes(native.c_str(), nullptr);
    // Objects and default tables are given this relative form; Picture::ReplaceTexture, for one,
    // compares its own path in the same form.
    const std::wstring relative = MakeRelativePath(to);
    // Every loaded texture of the file takes its new picture.
    ResourceRef reloaded(TheDesignHost().LoadTexture(relative, kTexReload));
    if (plantInfo) {
        std::wstring info = to;
        const size_t dot = info.find_last_of(L'.');
        const size_t slash = info.find_last_of(L"\\/");
        // Cuts the extension only when the last dot comes after the last slash: "rose.jpg" becomes
        // "rose.inf", while "my.pics\rose" keeps its folder name and becomes "my.pics\rose.inf".
        if (dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash))
            info.erase(dot);
        WritePlantInfoFile(*plantInfo, info + L".inf");
    }
    Scene* scene = TheDesignHost().OpenDesign();
    if (scene)
        for (Object* object : scene->GetObjectList().UpdateOrder()) {
            if (!object)
                continue;
            // Each object is told of the file and decides for itself whether it uses it. An
            // overlay gets a second call of its own.
            object->ReplaceTexture(relative);
            if (object->ClassId() == Overlay::kClassId)
                static_cast<Overlay*>(object)->OnFileReplaced(relative);
        }
    SetDefaultPictureForType(type, relative);
    if (deleteSelection && scene)
        scene->DeleteSelection();
    const int tool = GetPictureTypeTool(type);
    if (switchTool && tool >= 0 && scene) {
        bool open = true;
        // A class without a filter entry counts as open. A hidden or locked class, or a hidden or
        // locked current layer, stops the switch.
        if (const uint32_t* entry = FindFilterEntry(scene->GetObjectList().Filters(), GetPictureTypeClass(type)))
            open = (*entry & (CreateTool::kFilterHidden | CreateTool::kFilterLocked)) == 0;
        const LayerTable& layers = scene->layers;
        // The layer is read only when the current index lies inside the table.
        if (layers.IsInside(layers.current)) {
            const auto& layer = layers.layers[layers.current];
            open = open && !layer.locked && !layer.hidden;
        }
        if (open)
            ToolMgr::Switch(tool);
    }
    if (scene)
        scene->SetModifiedNow();
    return true;
}
