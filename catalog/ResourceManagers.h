#pragma once

// The program's seven resource managers in their fixed order (animation clips, models,
// textures, cube textures, thumbnails, high-detail tree descriptions, sounds), swept together.
#include <array>
#include <memory>

class ResMgr;

class ResourceManagers
{
public:
    enum Kind { kAnims, kModels, kTextures, kCubeTextures, kPreviews, kTreeSeeds, kSounds, kCount };

    ResourceManagers();
    // Sweeps four times, so that chains of holders unwind, then deletes the managers in order.
    ~ResourceManagers();
    ResourceManagers(const ResourceManagers&) = delete;
    ResourceManagers& operator=(const ResourceManagers&) = delete;

    ResMgr& Get(Kind kind) { return *m_managers[kind]; }
    ResMgr& Textures() { return Get(kTextures); }
    ResMgr& CubeTextures() { return Get(kCubeTextures); }
    // Purges every manager in list order.
    void Sweep();

private:
    std::array<std::unique_ptr<ResMgr>, kCount> m_managers;
};
