#pragma once

// The backdrop of catalog previews: a picture standing in front of the camera behind the
// character, and a level floor that receives the sun's shadows, over the empty pixels only
// (stencil 0).
#include "render/shaders/ScreenPassShader.h"

struct Mat4;

struct BackgroundParms
{
    float matrix[16]; // screen quad to world, transposed
};
static_assert(sizeof(BackgroundParms) == 64);

class BackgroundShader final : public ScreenPassShader
{
public:
    explicit BackgroundShader(const ShaderSlot& row) : ScreenPassShader(row) { m_quadLayout = true; }
    ~BackgroundShader() override;
    void Draw() override;

    // Where the screen quad goes: 200 units wide, 100 in front of a camera of this world matrix;
    // or, for the floor, a level square of 96,000 on the ground.
    static Mat4 QuadMatrix(bool floor, const Mat4& cameraWorld);

private:
    void DrawQuad(bool floor);
    gpu::TextureView* m_backdrop = nullptr;
    bool m_triedBackdrop = false;
};
