// The design's questions, answered by the open design, the resource managers and the shell.
#include "app/App.h"
#include "app/AppWin.h"
#include "core/FrameTiming.h"
#include "app/ProgramHost.h"
#include "catalog/Accessory.h"
#include "catalog/CustomMaterialDlg.h"
#include "catalog/CustomModel.h"
#include "catalog/ResourceManagers.h"
#include "core/PickQuery.h"
#include "document/Cmd.h"
#include "document/FileDialogs.h"
#include "document/GroundProbes.h"
#include "document/ObjectList.h"
#include "document/Scene.h"
#include "document/SpatialGrid.h"
#include "terrain/Terrain.h"
#include "hardscape/buildings/Building.h"
#include "hardscape/buildings/Column.h"
#include "hardscape/buildings/Door.h"
#include "hardscape/buildings/GeomObj.h"
#include "hardscape/buildings/Window.h"
#include "hardscape/roads/Curb.h"
#include "hardscape/roads/Sidewalk.h"
#include "hardscape/walls/Fence.h"
#include "hardscape/walls/FenceGate.h"
#include "hardscape/walls/PanelFence.h"
#include "hardscape/walls/PanelFenceGate.h"
#include "hardscape/walls/RetWall.h"
#include "hardscape/walls/Rock.h"
#include "hardscape/walls/RockBorder.h"
#include "plants/Hedge.h"
#include "render/Model.h"
#include "render/Part.h"
#include "render/View.h"
#include "ui/PropDlg.h"
#include "water/features/Fountain.h"
#include "water/features/Waterfall.h"
#include "water/pools/PoolSeat.h"
#include "water/pools/PoolStairs.h"
#include "water/pools/PoolWall.h"

namespace {

// Besides the terrain and what stands on it, models snap onto the surfaces of these classes
// (and their subclasses).
const int kSurfaceClasses[] = {
    PoolWall::kClassId,   PoolSeat::kClassId,       PoolStairs::kClassId, RetWall::kClassId,  Building::kClassId,
    Door::kClassId,       Window::kClassId,         Column::kClassId,     Fence::kClassId,    FenceGate::kClassId,
    PanelFence::kClassId, PanelFenceGate::kClassId, Sidewalk::kClassId,   Curb::kClassId,     Hedge::kClassId,
    Rock::kClassId,       RockBorder::kClassId,     Waterfall::kClassId,  Fountain::kClassId, GeomObj::kClassId,
    CustomModel::kClassId,
};
constexpr uint32_t kSurfacePickFlags = 0xC0012;
constexpr int kSurfacePickMode = 8;

bool IsSnapSurfaceClass(const PickQuery& /*query*/, Object* object)
{
    for (int id : kSurfaceClasses)
        if (object->IsKindOf(id))
            return true;
    return false;
}

bool BoxesMeet(const Box3& a, const Box3& b)
{
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY && a.minZ <= b.maxZ &&
           b.minZ <= a.maxZ;
}

} // namespace

Scene* ProgramHost::OpenDesign() { return App::GetScene(); }

void ProgramHost::DoCommand(std::unique_ptr<Cmd> command) { App::DoCommand(std::move(command)); }

bool ProgramHost::EditPointsMode()
{
    const Scene* scene = App::GetScene();
    return scene && scene->editPointsMode;
}

Texture* ProgramHost::LoadTexture(const std::wstring& path, uint32_t flags) { return App::LoadTexture(path, flags); }

CubeTexture* ProgramHost::LoadCubeTexture(const std::wstring& path, uint32_t flags)
{
    return App::LoadCubeTexture(path, flags);
}

Texture* ProgramHost::CreatePixelTexture(const uint32_t* pixels, uint32_t width, uint32_t height)
{
    return App::CreateTextureFromPixels(pixels, width, height);
}

Texture* ProgramHost::CreateMaskTexture(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t pitch)
{
    return App::CreateMaskTexture(pixels, width, height, pitch);
}

Model* ProgramHost::LoadModel(const std::wstring& path) { return App::LoadModel(path); }

Model* ProgramHost::LoadModelCopy(const std::wstring& path) { return App::LoadModelCopy(path); }

Model* ProgramHost::CreateModel(const std::wstring& prefix) { return App::CreateModel(prefix); }

Anim* ProgramHost::LoadAnim(const std::wstring& path) { return App::LoadAnim(path); }
Sound* ProgramHost::LoadSound(const std::wstring& path, bool positional) { return App::LoadSound(path, positional); }

void ProgramHost::AddMaterialListRow(int categoryId, int itemId, std::wstring_view description, float quantity,
                                     int quantityKind, int unitId)
{
    if (Scene* scene = App::GetScene())
        scene->AddMaterialListText(categoryId, itemId, description, quantity, quantityKind, unitId);
}

float ProgramHost::GroundHeight(float x, float z) { return GetGroundHeightAt(Vec3{x, 0, z}); }

bool ProgramHost::SurfaceHeight(float x, float z, int pickMask, float& hitY)
{
    return ProbeSurfaceDown(x, z, uint32_t(pickMask), hitY);
}

int ProgramHost::MessageBoxRes(int stringId, std::wstring_view argument, uint32_t type, WindowHandle owner)
{
    return App::MessageBoxRes(stringId, argument, type, owner);
}

int ProgramHost::MessageBoxText(std::wstring_view text, uint32_t type, WindowHandle owner)
{
    return App::MessageBoxText(text, type, owner);
}

void ProgramHost::ErrorBoxRes(int stringId, std::wstring_view argument, WindowHandle owner)
{
    App::ErrorBoxRes(stringId, argument, owner);
}

uint32_t ProgramHost::FrameNumber() { return FrameCount; }

bool ProgramHost::SurfaceIsLevel(int pickMask)
{
    Scene* scene = App::GetScene();
    if (!scene)
        return true;
    // The terrain answers every mask, at its own heights on the lot and at 0 off it.
    if (const Terrain* terrain = scene->GetTerrain()) {
        const Box3 bounds = terrain->GetBounds3D();
        if (!(bounds.minY > bounds.maxY) && !(bounds.minY == 0.0f && bounds.maxY == 0.0f))
            return false;
    }
    const SpatialGrid* grid = scene->GetGrid();
    return !grid || !grid->MayHitObjects(uint32_t(pickMask));
}

bool ProgramHost::PickModelSurface(const int screen[2], const Object* ignore, Vec3& hit, Vec3& normal)
{
    View* view = View::Current();
    Scene* scene = App::GetScene();
    if (!view || !scene)
        return false;
    Vec3 origin{}, farPoint{};
    view->GetPickRay(screen, origin, farPoint);
    PickQuery query;
    // The scene's pick stops the ground at the pools' water first.
    PickQuery::Init(query, origin, farPoint, kSurfacePickFlags, &IsSnapSurfaceClass, nullptr,
                    const_cast<Object*>(ignore), kSurfacePickMode);
    scene->PickRay(query);
    if (!query.Hit)
        return false;
    hit = query.HitPoint;
    normal = query.HitNormal;
    return true;
}

void ProgramHost::ForEachSnapModel(const Box3& bounds, const Object* self, SnapModelVisit visit, void* context)
{
    Scene* scene = App::GetScene();
    if (!scene)
        return;
    ObjectList& list = scene->GetObjectList();
    ObjectListLock lock(&list);
    std::vector<Mat4> parts;
    for (Object* object : list.UpdateOrder()) {
        if (!object)
            break;
        if (object == self || !object->IsKindOf(Accessory::kClassId))
            continue;
        // The snap frames are the model's own, so the transform places them once.
        auto* other = static_cast<Accessory*>(object);
        if (!other->HasSnapPoints() || !BoxesMeet(object->GetBounds3D(), bounds))
            continue;
        parts = other->SnapFrames();
        visit(context, parts, object->GetTransform());
    }
}

bool ProgramHost::ShowSaveStyleDialog(std::wstring& path, const std::wstring& initialFolder)
{
    return ::ShowSaveStyleDialog(path, initialFolder);
}

void ProgramHost::SetPanelRowText(int rowId, const std::wstring& text)
{
    AppWin* frame = AppWin::Current();
    PropDlg* shown = frame ? frame->GetPropertyPanel() : nullptr;
    if (UIControl* row = shown ? shown->FindControl(rowId) : nullptr)
        row->SetText(text, true, true);
}

bool ProgramHost::EditObjectMaterials(int dialogId, const std::vector<Object*>& selection)
{
    return ::EditObjectMaterials(dialogId, selection);
}

void ProgramHost::ShowMessage(std::wstring_view text) { App::ShowMessage(text); }

ResMgr* ProgramHost::ModelManager()
{
    return App::Resources() ? &App::Resources()->Get(ResourceManagers::kModels) : nullptr;
}

int ProgramHost::OptionInt(std::string_view key, int defaultValue) { return App::GetOptionInt(key, defaultValue); }

std::wstring ProgramHost::OptionString(std::string_view key, std::wstring_view defaultValue)
{
    return App::GetOptionString(key, defaultValue);
}
