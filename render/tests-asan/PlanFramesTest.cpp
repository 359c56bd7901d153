// Plan frames drawn one after another through the device's transient buffers, built with the
// address sanitizer over the code that hands those buffers out and takes them back: a buffer
// released once too often is freed while the pool still writes into it.
#include "core/Box3.h"
#include "core/Mat4.h"
#include "objects/ViewMaterial.h"
#include "render/ViewMaterialDraw.h"
#include "render/shaders/MeshItem.h"
#include "render/tests/CubeGeom.h"
#include "render/tests/FunctionItems.h"
#include "render/tests/ViewFixture.h"

#include <gtest/gtest.h>

#include <array>

namespace {
constexpr int kSize = 64;

class PlanFramesTest : public ViewFixture
{
protected:
    void SetUp() override
    {
        SetUpView(kSize, kSize);
        BeginPlan();
    }
    std::array<uint8_t, 4> ColourAt(int x, int y)
    {
        return Read<std::array<uint8_t, 4>>(m_target.colour.texture)[size_t(y) * kSize + size_t(x)];
    }
};

// A patio's fill in its own plan look (drawn as a patio draws it) on the left, an ordinary red
// mesh on the right, ten frames: both show in every frame.
TEST_F(PlanFramesTest, CustomLookAndPlainMeshDrawInEveryFrame)
{
    const float white[4] = {1, 1, 1, 1}, red[4] = {0.9f, 0.1f, 0.1f, 1};
    const ModelMeshPtr patio = MakeCubeMesh(white);
    const ModelMeshPtr plain = MakeCubeMesh(red);
    Mat4 left = kIdentityMatrix, right = kIdentityMatrix;
    // The plan shows 100 inches each way: the patio on x -90..-10, the mesh on 10..90.
    Mat4Scale(left, 40, 1, 80);
    Mat4Translate(left, -50, 0, 0);
    Mat4Scale(right, 40, 1, 80);
    Mat4Translate(right, 50, 0, 0);
    const Box3 bounds{-90, -1, -80, -10, 1, 80};
    ViewMaterial look;
    look.CustomView = true;
    look.planMaterial.SetTexture(nullptr);
    FunctionItems items(Box3{-90, -1, -80, 90, 1, 80}, [&] {
        QueueViewMaterialDraw(nullptr, patio.get(), look, bounds, 7.0f, nullptr, &left);
        plain->Draw(nullptr, nullptr, nullptr, right, kAutoSortKey);
    });
    for (int frame = 0; frame < 10; ++frame) {
        m_device->Render(&items, 0xFF000000u, nullptr);
        const auto patioPixel = ColourAt(kSize / 4, kSize / 2), plainPixel = ColourAt(kSize * 3 / 4, kSize / 2);
        EXPECT_GT(patioPixel[0], 200) << "frame " << frame;
        EXPECT_GT(patioPixel[1], 200) << "frame " << frame;
        EXPECT_GT(plainPixel[0], 150) << "frame " << frame;
        EXPECT_LT(plainPixel[1], 100) << "frame " << frame;
        // Between the two only the black background.
        EXPECT_LT(ColourAt(kSize / 2, kSize / 2)[0], 20) << "frame " << frame;
    }
}
} // namespace
