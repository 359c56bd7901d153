// The plan saved as a picture: one render of the lot at the render-to-file size on the
// software renderer. A red square over the lot's lower left quarter must fill the picture's
// lower left quarter, the rest stay white, and every pixel be opaque.
#include "core/ImageFiles.h"
#include "core/Mat4.h"
#include "document/PathUtils.h"
#include "objects/tests/FakeDesignHost.h"
#include "plan/print/DevicePrintState.h"
#include "plan/print/PrintPlan.h"
#include "plan/print/PrintPlanToFile.h"
#include "render/Camera.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/MeshData.h"
#include "render/ModelMesh.h"
#include "render/shaders/CreateAllShaders.h"
#include "render/shaders/MeshItem.h"
#include "render/tests/FunctionItems.h"
#include "render/tests/ProgramFolderFixture.h"
#include "settings/Settings.h"
#include "settings/tests/FakeSettingsHost.h"

#include <memory>
#include <vector>

namespace {

bool PlanPictureRed(uint32_t p) { return int(p & 255) > 180 && int(p >> 8 & 255) < 90 && int(p >> 16 & 255) < 90; }
bool PlanPictureWhite(uint32_t p) { return int(p & 255) > 230 && int(p >> 8 & 255) > 230 && int(p >> 16 & 255) > 230; }

class PlanPicture : public ProgramFolderFixture
{
};

} // namespace

TEST_F(PlanPicture, TheLotFillsThePictureAndTheFormatFollowsTheExtension)
{
    CreateAllShaders();
    FakeSettingsHost settingsHost;
    ScopedHost<SettingsHost> settingsScope(settingsHost);
    FakeDesignHost designHost;
    ScopedHost<DesignHost> designScope(designHost);
    Settings settings;
    settings.RenderToFileRes[0] = 64;
    settings.RenderToFileRes[1] = 48;
    settings.DrawingSize[0] = settings.DrawingSize[1] = 25; // at 120: a lot of 3000 x 3000
    settings.PrintScaleWorld = 120;
    settings.PrintScalePaper = 1;

    Material material;
    material.SetShader(8);
    material.SetColor(1, 0, 0, 1);
    material.Cull = 0;
    Mesh square;
    const Vec3 up = {0, 1, 0};
    square.AddQuad({{0, 0, 0}, up, 0, 0}, {{0, 0, 1500}, up, 0, 1}, {{1500, 0, 1500}, up, 1, 1},
                   {{1500, 0, 0}, up, 1, 0});
    std::vector<ModelMesh*> meshes;
    square.Finish(meshes, material);
    ASSERT_EQ(meshes.size(), 1u);
    std::unique_ptr<ModelMesh, void (*)(ModelMesh*)> mesh(meshes[0], DeleteModelMesh);
    FunctionItems plan({0, 0, 0, 3000, 0, 3000},
                       [&mesh] { mesh->Draw(nullptr, nullptr, nullptr, kIdentityMatrix, kAutoSortKey); });

    PrintPlanToFile picture;
    picture.items = &plan;
    const std::wstring path = FromNativePath((Home().Path() / "plan.PNG").string());
    ASSERT_TRUE(picture.Save(path));
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    ASSERT_TRUE(ReadPicturePixels(path, pixels, &w, &h));
    ASSERT_EQ(w, 64);
    ASSERT_EQ(h, 48);
    int redInside = 0, whiteOutside = 0, opaque = 0, inside = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Away from the square's edges by a pixel: the edges may blend.
            if (std::abs(x - 32) <= 1 || std::abs(y - 24) <= 1)
                continue;
            const uint32_t p = pixels[size_t(y * w + x)];
            opaque += (p >> 24) == 255;
            if (x < 32 && y > 24) {
                ++inside;
                redInside += PlanPictureRed(p);
            } else {
                whiteOutside += PlanPictureWhite(p);
            }
        }
    const int total = (w - 3) * (h - 3);
    EXPECT_EQ(redInside, inside);
    EXPECT_EQ(whiteOutside, total - inside);
    EXPECT_EQ(opaque, total);

    // The format by the extension, in any case; the program's own texture files are not made here.
    for (const char* name : {"plan.bmp", "plan.TGA", "plan.Dds"})
        EXPECT_TRUE(picture.Save(FromNativePath((Home().Path() / name).string()))) << name;
    EXPECT_FALSE(picture.Save(FromNativePath((Home().Path() / "plan.bft").string())));
    EXPECT_FALSE(std::filesystem::exists(Home().Path() / "plan.bft"));
}

// A print tile shows the plan about its camera, and in black and white every pixel turns
// the grey 0.3 R + 0.59 G + 0.11 B of its colour.
TEST_F(PlanPicture, PrintTilesShowTheirPartOfThePlanAndTurnGreyInBlackAndWhite)
{
    CreateAllShaders();
    FakeSettingsHost settingsHost;
    ScopedHost<SettingsHost> settingsScope(settingsHost);
    FakeDesignHost designHost;
    ScopedHost<DesignHost> designScope(designHost);
    Settings settings;
    settings.DrawingSize[0] = settings.DrawingSize[1] = 25;
    settings.PrinterOutput = 0;
    settings.PrintQuality = 0; // 150 dpi: 0.8 world inches a pixel
    PrintSheetLayout layout;
    ASSERT_TRUE(ComputePrintSheetLayout({4800, 6300, 600, 600, 150, 150, 5100, 6600}, settings, layout));
    Camera camera;
    Mat4 projection;
    PrintTileView(layout, 0, 0, 0, 0, camera.view, projection);
    camera.world = camera.view;
    Mat4Invert(camera.world);

    // Red over the tile's left half (world x below its centre), nothing on the right.
    const float centre = camera.world.m[12], z = camera.world.m[14];
    Material material;
    material.SetShader(8);
    material.SetColor(1, 0, 0, 1);
    material.Cull = 0;
    Mesh half;
    const Vec3 up = {0, 1, 0};
    half.AddQuad({{centre - 2000, 0, z - 2000}, up, 0, 0}, {{centre - 2000, 0, z + 2000}, up, 0, 1},
                 {{centre, 0, z + 2000}, up, 1, 1}, {{centre, 0, z - 2000}, up, 1, 0});
    std::vector<ModelMesh*> meshes;
    half.Finish(meshes, material);
    ASSERT_EQ(meshes.size(), 1u);
    std::unique_ptr<ModelMesh, void (*)(ModelMesh*)> mesh(meshes[0], DeleteModelMesh);
    FunctionItems items({centre - 2000, 0, z - 2000, centre + 2000, 0, z + 2000},
                        [&mesh] { mesh->Draw(nullptr, nullptr, nullptr, kIdentityMatrix, kAutoSortKey); });

    // Print mode, as the print renders its tiles: one pass a tile.
    DevicePrintState printMode(true, 150);
    PrintPlan plan(nullptr);
    plan.items = &items;
    ASSERT_TRUE(plan.RenderTile(camera, projection));
    const std::vector<uint32_t> colour = plan.Tile();
    ASSERT_EQ(colour.size(), size_t(PrintPlan::kTile) * PrintPlan::kTile);
    const uint32_t left = colour[size_t(1024) * PrintPlan::kTile + 200];
    const uint32_t right = colour[size_t(1024) * PrintPlan::kTile + 1800];
    ASSERT_TRUE(PlanPictureRed(left));
    ASSERT_TRUE(PlanPictureWhite(right));

    settings.PrintBW = true;
    ASSERT_TRUE(plan.RenderTile(camera, projection));
    const uint32_t grey = plan.Tile()[size_t(1024) * PrintPlan::kTile + 200];
    const double expected = 0.3 * double(left & 255) + 0.59 * double(left >> 8 & 255) + 0.11 * double(left >> 16 & 255);
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_NEAR(double(grey >> (8 * channel) & 255), expected, 2.0) << channel;
    EXPECT_EQ(grey >> 24, 255u);
    EXPECT_TRUE(PlanPictureWhite(plan.Tile()[size_t(1024) * PrintPlan::kTile + 1800]));
}
