#pragma once

// The ground's parent in the ray renders of the global illumination: its two children draw the
// ground and its regions into the fragment lists. A frame binds the ground's constants and
// pictures but no targets: the lists are bound as unordered-access views already.
#include "render/shaders/TileParentShader.h"

class TileGIShader final : public TileParentShader
{
public:
    using TileParentShader::TileParentShader;
    void Load() override;
    void Draw() override;
    void BeginFrame() override;
    // Only the ray renders (purpose 4).
    bool IsInPass() const override;
};
