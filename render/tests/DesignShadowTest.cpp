#include "app/App.h"
#include "core/FrameTiming.h"
#include "core/MathConst.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "objects/Object.h"
#include "render/Camera.h"
#include "render/RenderHost.h"
#include "render/RenderTarget.h"
#include "render/shaders/CreateAllShaders.h"
#include "render/shaders/MeshDepthShader.h"
#include "render/shaders/MeshItem.h"
#include "render/tests/CubeGeom.h"
#include "render/tests/FakeRenderHost.h"
#include "render/tests/PictureCube.h"
#include "render/tests/ProgramFolderFixture.h"
#include "settings/Settings.h"

#include <memory>
#include <vector>

namespace {

// A box of the design that casts its shadow through a model mesh.
class CasterBox final : public Object
{
public:
    CasterBox(const Box3& box, const ModelMesh* mesh) : m_box(box), m_mesh(mesh) {}
    Box3 GetBounds3D() const override { return m_box; }
    Box3 GetCullBounds() const override { return m_box; }
    void DrawShadow() override
    {
        Mat4 world = kIdentityMatrix;
        Mat4Scale(world, (m_box.maxX - m_box.minX) / 2, (m_box.maxY - m_box.minY) / 2, (m_box.maxZ - m_box.minZ) / 2);
        Mat4Translate(world, (m_box.minX + m_box.maxX) / 2, (m_box.minY + m_box.maxY) / 2, (m_box.minZ + m_box.maxZ) / 2);
        m_mesh->Draw(this, nullptr, nullptr, world, kAutoSortKey);
    }

private:
    Box3 m_box;
    const ModelMesh* m_mesh;
};

// The design's grid for the casters, and one mesh for every snow blocker.
struct DesignCasters : FakeRenderHost
{
    SpatialGrid* DesignGrid() override { return scene->GetGrid(); }
    void QueueSnowDepth() override { snowMesh->Draw(nullptr, nullptr, nullptr, kIdentityMatrix, kAutoSortKey); }
    Scene* scene = nullptr;
    const ModelMesh* snowMesh = nullptr;
};

// A design of 3000 x 3000 inches whose grid the device's depth renders ask for their casters.
class DesignShadowTest : public ProgramFolderFixture
{
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        CreateAllShaders();
        App::InitDefaultFolders();
        m_settings = std::make_unique<Settings>();
        m_scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(m_scene);
        m_scene->NewDesign();
        m_casters.scene = m_scene;
        const float grey[4] = {0.6f, 0.6f, 0.6f, 1};
        m_mesh = MakeCubeMesh(grey);
        m_casters.snowMesh = m_mesh.get();
        m_castersHost = std::make_unique<ScopedHost<RenderHost>>(m_casters);
        const int32_t size[2] = {160, 120};
        m_target.Create(size, nullptr, false);
        m_target.outputView = m_target.ldrA.target;
    }
    void TearDown() override
    {
        m_castersHost.reset();
        m_view.reset();
        for (auto& box : m_boxes)
            if (box->HasState(Object::StateInList))
                m_scene->RemoveObject(box.get());
        App::SetScene(nullptr);
        m_target.Release();
        m_mesh.reset();
        ProgramFolderFixture::TearDown();
    }
    CasterBox* AddCaster(const Box3& box, const ModelMesh* mesh = nullptr)
    {
        m_boxes.push_back(std::make_unique<CasterBox>(box, mesh ? mesh : m_mesh.get()));
        m_scene->AddObject(m_boxes.back().get());
        return m_boxes.back().get();
    }
    void Settle()
    {
        for (int k = 0; k < 3; ++k) {
            ++FrameCount;
            m_scene->Update();
        }
    }
    MeshDepthShader& Depth(int slot) { return *static_cast<MeshDepthShader*>(m_device->GetShader(slot)); }
    // The perspective from (1500, 150, 1300) across the lot under a sun 40 degrees high, made the
    // current render.
    RenderContext& LookAcrossTheLot()
    {
        Camera camera;
        camera.SetView({1500, 150, 1300}, 0, 0.3f);
        Mat4 projection;
        Mat4PerspectiveFov(projection, kPi / 3, 160.0f / 120, 6, 48000);
        LightingRecord lighting = LightingRecord::DeviceDefault();
        lighting.sunAzimuth = kPi / 2;
        lighting.sunElevation = 0.7f;
        lighting.featureFlags = 0xFFFFFFFFu & ~0x4u;
        m_view = std::make_unique<RenderContext>(2, 1, &m_target, nullptr, camera, projection,
                                                 kPi / 3, 6, 48000, 0, &lighting, true);
        RenderContext::Activate(m_view.get());
        return *m_view;
    }

    std::unique_ptr<Settings> m_settings;
    DesignCasters m_casters;
    std::unique_ptr<ScopedHost<RenderHost>> m_castersHost;
    Scene* m_scene = nullptr;
    ModelMeshPtr m_mesh{nullptr, &DeleteModelMesh};
    std::vector<std::unique_ptr<CasterBox>> m_boxes;
    RenderTarget m_target;
    std::unique_ptr<RenderContext> m_view;
};

} // namespace

TEST_F(DesignShadowTest, TheNearCascadeDrawsTheDesignsCastersInsideItsBox)
{
    // One box before the camera, one at the lot's far corner, out of the near cascade's reach.
    AddCaster({1450, 0, 1450, 1550, 100, 1550});
    AddCaster({2850, 0, 2850, 2950, 100, 2950});
    Settle();
    RenderContext& view = LookAcrossTheLot();
    // The first frame draws all four cascades; the next, of a still camera on a frame 8k + 4,
    // the near one alone: it holds the near box only.
    Mat4 matrices[4];
    m_device->frameNumber = 3;
    m_device->RenderSunShadows(nullptr, matrices);
    EXPECT_EQ(m_device->cascadesDrawn, 0xFu);
    m_device->frameNumber = 4;
    m_device->RenderSunShadows(nullptr, matrices);
    EXPECT_EQ(m_device->cascadesDrawn, 0x1u);
    EXPECT_EQ(Depth(71).drawCalls, 1u);
    EXPECT_EQ(Depth(71).instancesDrawn, 1u);
    EXPECT_EQ(RenderContext::Current(), &view);
    RenderContext::Activate(nullptr);
}

// A caster taken out of the design between two frames of a camera that stands still, as the
// undo of a placed plant takes the plant out: the next frame's scene update finds the design
// settled and the frame draws every cascade again, so that the far cascades, which a still
// camera draws only every second, fourth or eighth frame, keep no shadow of it while the picture
// rests. The frame after it is a still camera's again.
TEST_F(DesignShadowTest, ACasterTakenOutOfTheDesignLeavesEveryCascadeAtTheNextFrame)
{
    AddCaster({1450, 0, 1450, 1550, 100, 1550});
    CasterBox* far = AddCaster({2850, 0, 2850, 2950, 100, 2950});
    Settle();
    LookAcrossTheLot();
    // Each frame as the program draws it: its scene update, then its sun shadows.
    Mat4 matrices[4];
    const auto frame = [&] {
        ++FrameCount;
        m_scene->Update();
        m_device->frameNumber = FrameCount;
        m_device->sceneRebuilt = m_scene->LastRebuildFrame() == FrameCount;
        m_device->RenderSunShadows(nullptr, matrices);
        return m_device->cascadesDrawn;
    };
    // The first frame draws every cascade; up to a frame numbered 8k + 3, then the frame 8k + 4
    // of a still camera: cascade 0 alone.
    EXPECT_EQ(frame(), 0xFu);
    while (FrameCount % 8 != 3)
        frame();
    EXPECT_EQ(frame(), 0x1u);
    m_scene->RemoveObject(far);
    EXPECT_EQ(frame(), 0xFu);
    // The frame 8k + 6 of a still camera: cascades 0 and 2.
    EXPECT_EQ(frame(), 0x5u);
    RenderContext::Activate(nullptr);
}

TEST_F(DesignShadowTest, ASpotLightDrawsTheCastersInItsConeOnly)
{
    AddCaster({1450, 0, 1450, 1550, 100, 1550});
    AddCaster({1650, 0, 1450, 1750, 100, 1550});
    Settle();
    Mat4 projection;
    Mat4PerspectiveFov(projection, kPi / 3, 1, 10, 1000);
    const LightShadowMap& map = m_device->lightShadowMaps[2];
    struct Case
    {
        const char* what;
        Vec3 eye, target;
        uint32_t instances;
    } cases[] = {
        {"above both boxes, looking down", {1600, 900, 1500}, {1600, 0, 1500}, 2},
        {"looking up, away from them", {1600, 900, 1500}, {1600, 1800, 1500}, 0},
        {"looking down at bare ground", {600, 900, 600}, {600, 0, 600}, 0},
    };
    RenderContext* const before = RenderContext::Current();
    for (const Case& c : cases) {
        Mat4 light;
        Mat4LookAt(light, c.eye, c.target, {0, 0, 1});
        m_device->RenderLightShadow(map.depthView, light, projection, map.size, kPi / 3, 1000, 10);
        EXPECT_EQ(Depth(71).instancesDrawn, c.instances) << c.what;
        EXPECT_EQ(RenderContext::Current(), before) << c.what;
    }
}

TEST_F(DesignShadowTest, TheSnowHeightMapDrawsTheDesignsSnowItems)
{
    const LightShadowMap& map = m_device->lightShadowMaps[0];
    RenderContext* const before = RenderContext::Current();
    Mat4 view, projection = kIdentityMatrix;
    Mat4LookAt(view, {0, 1000, 0}, {0, 0, 0}, {0, 0, 1});
    Mat4Scale(projection, 0.001f, 0.001f, 0.0005f);
    m_device->RenderSnowDepth(map.depthView, view, projection, 1, 2000);
    // The mesh slot becomes the snow depth slot, and its one item is drawn there.
    EXPECT_EQ(Depth(76).drawCalls, 1u);
    EXPECT_EQ(Depth(76).instancesDrawn, 1u);
    EXPECT_EQ(Depth(71).instancesDrawn, 0u);
    EXPECT_EQ(RenderContext::Current(), before);
}

TEST_F(DesignShadowTest, ClearTexelsOfACastersPictureCastNoShadow)
{
    // A wide box seen from a spot light straight above; its picture is clear on the left half.
    // The shadow map keeps the cleared depth where the picture is clear.
    const std::unique_ptr<Texture> cutout =
        MakePicture(L"cutout", 64, 64, HalfClearTexels(64, 0x00FFFFFFu, 0xFFFFFFFFu));
    ASSERT_TRUE(cutout);
    const float white[4] = {1, 1, 1, 1};
    const ModelMeshPtr opaque = MakePictureCube(nullptr, white), holed = MakePictureCube(cutout.get(), white);
    Mat4 light, projection;
    Mat4LookAt(light, {1500, 1000, 1500}, {1500, 0, 1500}, {0, 0, 1});
    Mat4PerspectiveFov(projection, kPi / 3, 1, 10, 1000);
    const LightShadowMap& map = m_device->lightShadowMaps[2];
    // Texels nearer than the cleared depth; those left of the map's middle column apart.
    auto written = [&](int* left) {
        m_device->RenderLightShadow(map.depthView, light, projection, map.size, kPi / 3, 1000, 10);
        EXPECT_EQ(Depth(71).instancesDrawn, 1u);
        const std::vector<uint16_t> depth = Read<uint16_t>(map.resourceView->GetTexture());
        int all = 0;
        *left = 0;
        for (size_t i = 0; i < depth.size(); ++i) {
            const bool near = depth[i] < 0xFFFF;
            all += near ? 1 : 0;
            *left += near && int(i % size_t(map.size)) < map.size / 2 ? 1 : 0;
        }
        return all;
    };
    CasterBox* box = AddCaster({1300, 0, 1300, 1700, 100, 1700}, opaque.get());
    Settle();
    int opaqueLeft = 0;
    const int whole = written(&opaqueLeft);
    m_scene->RemoveObject(box);
    AddCaster({1300, 0, 1300, 1700, 100, 1700}, holed.get());
    Settle();
    int holedLeft = 0;
    const int holes = written(&holedLeft);
    // The box covers about 98 x 98 texels of 256 x 256, half of it on either side.
    EXPECT_NEAR(whole, 98 * 98, 98 * 8);
    EXPECT_NEAR(holes, whole / 2, 98 * 4);
    // One side of the map keeps the whole shadow, the other loses it all.
    const int holedRight = holes - holedLeft, opaqueRight = whole - opaqueLeft;
    EXPECT_TRUE((holedLeft < opaqueLeft / 20 && holedRight > opaqueRight * 9 / 10) ||
                (holedRight < opaqueRight / 20 && holedLeft > opaqueLeft * 9 / 10))
        << holedLeft << " " << holedRight << " of " << opaqueLeft << " " << opaqueRight;
}

TEST_F(DesignShadowTest, ALevelInMidFadeCastsItsWeightsShareOfTheShadow)
{
    // The wide box of the test above, whole, seen from the spot light straight above. While its
    // detail level fades the depth program keeps the dither cells below the weight, as the
    // colour program does on screen: a weight w leaves 16 w of every 4 x 4 texels.
    const float white[4] = {1, 1, 1, 1};
    const ModelMeshPtr box = MakePictureCube(nullptr, white);
    Mat4 light, projection;
    Mat4LookAt(light, {1500, 1000, 1500}, {1500, 0, 1500}, {0, 0, 1});
    Mat4PerspectiveFov(projection, kPi / 3, 1, 10, 1000);
    const LightShadowMap& map = m_device->lightShadowMaps[2];
    auto written = [&] {
        m_device->RenderLightShadow(map.depthView, light, projection, map.size, kPi / 3, 1000, 10);
        const std::vector<uint16_t> depth = Read<uint16_t>(map.resourceView->GetTexture());
        int near = 0;
        for (uint16_t d : depth)
            near += d < 0xFFFF ? 1 : 0;
        return near;
    };
    AddCaster({1300, 0, 1300, 1700, 100, 1700}, box.get());
    Settle();
    const int whole = written();
    // The box covers about 98 x 98 texels of 256 x 256.
    EXPECT_NEAR(whole, 98 * 98, 98 * 8);
    for (float fade : {0.5f, 0.25f, 0.0f}) {
        box->material.fade = fade;
        EXPECT_NEAR(written(), whole * fade, 98 * 2) << fade;
    }
}
