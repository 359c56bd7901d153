#pragma once

// One pair of probe cubes: the radiance cube the faces are rendered into (mips generated), and
// the filtered cube the rough reflections read, every level prefiltered from the radiance.
#include <cstdint>
#include <vector>

namespace gpu {
class Texture2D;
class TextureView;
} // namespace gpu

class ProbeSet
{
public:
    // Creates nothing where probes cannot run (no compute programs): only the size is kept.
    explicit ProbeSet(int32_t size);
    ~ProbeSet();
    ProbeSet(const ProbeSet&) = delete;
    ProbeSet& operator=(const ProbeSet&) = delete;
    void Release();

    int32_t size = 0;
    int32_t mipCount = 0;
    gpu::Texture2D* filtered = nullptr;
    gpu::TextureView* filteredCube = nullptr;
    std::vector<gpu::TextureView*> filteredMipUavs;   // one per level, all six faces
    std::vector<gpu::TextureView*> filteredTargets;   // level x 6 + face
    std::vector<gpu::TextureView*> filteredResources; // level x 6 + face
    gpu::Texture2D* radiance = nullptr;
    gpu::TextureView* radianceCube = nullptr;
    gpu::TextureView* radianceTargets[6] = {};   // level 0 of each face
    gpu::TextureView* radianceResources[6] = {}; // level 0 of each face
};
