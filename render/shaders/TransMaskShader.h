#pragma once

// The picture transitions between camera-path captions: shaped masks and the fade added over
// the picture (TransMaskShader), and the dissolve drawn as it is (TransMaskDissolveShader).
#include "core/Mat4.h"
#include "render/shaders/SlotShader.h"

#include <vector>

namespace gpu {
class TextureView;
}

struct TransitionPiece
{
    Mat4 transform;                        // places the unit quad on the piece's rectangle
    gpu::TextureView* texture = nullptr;   // not owned
};

class TransMaskShader : public SlotShader<Shader>
{
public:
    explicit TransMaskShader(const ShaderSlot& row) : SlotShader(row) {}
    int GetInputLayout(gpu::InputElement* elements) const override;
    // Drawn by the transition renderer alone.
    void Draw() override {}
    // The transition renderer's mask drawers hand their sprites here: DrawTransition with this
    // shader.
    void DrawSprites(gpu::TextureView* target, const std::vector<TransitionPiece>& pieces, float value);
    // Pieces drawn in the last DrawTransition.
    int piecesDrawn = 0;
};

class TransMaskDissolveShader final : public TransMaskShader
{
public:
    using TransMaskShader::TransMaskShader;
};

// Draws the pieces into the target with the shader and the value; nothing without pieces.
void DrawTransition(TransMaskShader& shader, gpu::TextureView* target, const std::vector<TransitionPiece>& pieces,
                    float value);
