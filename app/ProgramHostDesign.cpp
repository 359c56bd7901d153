// The design's questions, answered by the open design, the resource managers and the shell.
#include "app/App.h"
#include "app/FrameTiming.h"
#include "app/ProgramHost.h"
#include "document/Cmd.h"
#include "document/GroundProbes.h"
#include "document/Scene.h"
#include "document/SpatialGrid.h"
#include "terrain/Terrain.h"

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
    return App::CreatePixelTexture(pixels, width, height);
}

Texture* ProgramHost::CreateMaskTexture(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t pitch)
{
    return App::CreateMaskTexture(pixels, width, height, pitch);
}

Model* ProgramHost::LoadModel(const std::wstring& path) { return App::LoadModel(path); }

Model* ProgramHost::LoadModelCopy(const std::wstring& path) { return App::LoadModelCopy(path); }

Model* ProgramHost::CreateModel(const std::wstring& prefix) { return App::CreateModel(prefix); }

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

int ProgramHost::MessageBoxRes(int stringId, std::wstring_view argument, uint32_t type)
{
    return App::MessageBoxRes(stringId, argument, type);
}

void ProgramHost::ErrorBoxRes(int stringId, std::wstring_view argument) { App::ErrorBoxRes(stringId, argument); }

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
void ProgramHost::FatalError(const std::string& message) { App::FatalError("%s", message.c_str()); }
