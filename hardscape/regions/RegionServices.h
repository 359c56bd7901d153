#pragma once

// What regions need of the running program: the open design, shared textures, mask textures
// and the material list being built. The program installs them at start-up; without them
// (tests, tools) no design is told of dirty ground, masks are kept without a texture and no
// material-list rows are made.
#include <cstdint>
#include <string>

class Scene;
class Model;
class Texture;
struct ObjectMaterial;

struct RegionServices
{
    Scene* (*scene)() = nullptr;
    // One new reference to the shared texture of a data path.
    Texture* (*loadTexture)(const std::wstring& path, uint32_t flags) = nullptr;
    // A new single-channel texture of the bytes, one reference.
    Texture* (*createMaskTexture)(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t pitch) = nullptr;
    // A row of the material list being built; nothing when no list is being built.
    void (*addMaterialListItem)(int categoryId, int itemId, const ObjectMaterial* material, float quantity,
                                int quantityKind, int unitId) = nullptr;
    Model* (*createModel)(const std::wstring& prefix) = nullptr;
};

RegionServices& GetRegionServices();

// An empty run-time model named from the prefix: the program's model manager keeps it, or
// without one (tests, tools) a list that lives as long as the program.
Model* RegionCreateModel(const std::wstring& prefix);
