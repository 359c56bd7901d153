#pragma once

// Where the frames of a camera path's film are rendered offscreen: a target set of the frame's
// size, made here (and owned) unless the user brings its own, with the one-channel mask and
// the incoming view's picture that a blended transition mixes.
#include "core/ResourceRef.h"

#include <string>
#include <utility>
#include <vector>

class RenderTarget;
class Texture;
struct TransitionMask;
namespace gpu {
class Texture2D;
class TextureView;
} // namespace gpu

class PathFrameTarget
{
public:
    // renderTarget null: one of width x height is made and owned, drawing into its own
    // sRGB picture.
    PathFrameTarget(int width, int height, RenderTarget* renderTarget = nullptr);
    ~PathFrameTarget();
    PathFrameTarget(const PathFrameTarget&) = delete;
    PathFrameTarget& operator=(const PathFrameTarget&) = delete;

    void Release();
    // Whether the target set has the size asked (a failed creation leaves it empty).
    bool IsValid() const;
    // Clears the mask to 0 and draws the pieces into it with the mask shader (the dissolve
    // shader for a dissolve); false without a device or a mask.
    bool DrawMask(const TransitionMask& mask);
    // Lays the incoming picture over the target's output where the mask is set.
    bool BlendIncoming();

    int width = 0, height = 0;
    RenderTarget* renderTarget = nullptr;
    bool ownsTarget = false;
    gpu::TextureView* maskTarget = nullptr;
    gpu::TextureView* maskResource = nullptr;
    gpu::Texture2D* maskTexture = nullptr;
    gpu::TextureView* colourTarget = nullptr;
    gpu::TextureView* colourResource = nullptr;
    gpu::Texture2D* colourTexture = nullptr;

private:
    Texture* MaskPicture(const wchar_t* path);
    std::vector<std::pair<std::wstring, ResourceRef>> m_pictures;
};
