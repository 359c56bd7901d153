#include "core/MathConst.h"
#include "core/WaitCursor.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "objects/tests/FakeDesignHost.h"
#include "core/Vec2.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/Camera.h"
#include "render/DefaultTextures.h"
#include "render/RenderItems.h"
#include "render/RenderTarget.h"
#include "render/Texture.h"
#include "render/Device.h"
#include "render/shaders/CreateAllShaders.h"
#include "render/shaders/TileRegionShader.h"
#include "render/shaders/TileWideLineShader.h"
#include "plan/dimensions/BuildWideLineGeom.h"
#include "render/Geom.h"
#include "render/Material.h"
#include "render/ModelMesh.h"
#include "render/shaders/MeshItem.h"
#include "render/tests/ProgramFolderFixture.h"
#include "platform/texkit/TexImage.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "settings/Settings.h"
#include "settings/TimeOfDay.h"
#include "terrain/HeightEdit.h"
#include "terrain/Terrain.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 320, kHeight = 240;
constexpr float kLot = 1200;
constexpr uint32_t kBackground = 0xFFFF00FFu;  // magenta: any of it on the ground is a hole

// A ridge along z at x = 600, rising 0.3 per inch on both sides.
class Ridge : public Object
{
public:
    explicit Ridge(Terrain& t) : m_terrain(t) { ClearChangeMask(); }
    bool AffectsTerrain() const override { return true; }
    uint32_t GetUpdatePriority() const override { return 0x04000001; }
    Box3 GetBounds3D() const override { return {0, -10, 0, kLot, 200, kLot}; }
    void ApplyToTerrain(const VertexRect&) override
    {
        const VertexRect r = m_terrain.GetGridRect();
        std::vector<float> h(static_cast<size_t>(r.Width()) * r.Height());
        for (int z = 0; z < r.Height(); ++z)
            for (int x = 0; x < r.Width(); ++x)
                h[x + z * r.Width()] = 180 - 0.3f * std::fabs(x * Terrain::CellWidth - 600);
        m_terrain.SetHeights(r, h.data());
    }

private:
    Terrain& m_terrain;
};

// A square plateau raised 60 inches on the ridge's sunny side.
class Plateau : public Object
{
public:
    explicit Plateau(Terrain& t) : m_terrain(t) { ClearChangeMask(); }
    bool AffectsTerrain() const override { return true; }
    uint32_t GetUpdatePriority() const override { return 0x04000002; }
    Box3 GetBounds3D() const override { return {x0, -10, 400, x0 + 160, 300, 560}; }
    void ApplyToTerrain(const VertexRect&) override
    {
        const std::vector<Vec2> outline = {{x0, 400}, {x0 + 160, 400}, {x0 + 160, 560}, {x0, 560}};
        const VertexRect r = m_terrain.GetCellRect({x0 - 10, 390, x0 + 170, 570});
        HeightEdit e;
        e.value = 60;
        e.x0 = r.left;
        e.z0 = r.top;
        e.x1 = r.right;
        e.z1 = r.bottom;
        e.width = r.Width();
        e.height = r.Height();
        m_terrain.ApplyOutlineEdit(outline, {outline}, e);
    }
    float x0 = 0;

private:
    Terrain& m_terrain;
};

class Ground final : public RenderItems
{
public:
    explicit Ground(Terrain& t) : m_terrain(t) {}
    void Draw() override
    {
        m_terrain.Draw();
        if (regionTile >= 0)
            PaintRegion();
        if (also)
            also();
    }
    std::function<void()> also;
    // A red region over one whole tile, drawn over the ground with the equal depth test.
    void PaintRegion()
    {
        gpu::Buffer *positions, *surface, *indices;
        uint32_t count = 0;
        if (!m_terrain.GetTileBuffers(regionTile, positions, surface, indices, count))
            return;
        auto* region = dynamic_cast<TileRegionShader*>(g_Device->GetShader(108));
        Texture* white = DefaultTextures::Get(DefaultTextures::kWhite);
        ASSERT_TRUE(region && white && white->view);
        const TerrainTile& tile = *m_terrain.GetTile(regionTile % m_terrain.TileCountX(), regionTile / m_terrain.TileCountX());
        const float record[3] = {tile.origin.x, tile.origin.z, tile.origin.y};
        const float none[3] = {0, 0, 0};
        gpu::TextureView* const textures[4] = {regionPicture ? regionPicture : white->view,
                                               regionMask ? regionMask : white->view, white->view, white->view};
        // Without a mask of its own the white one covers the tile's own rectangle.
        Mat4 maskMatrix = regionMaskMatrix;
        if (!regionMask) {
            maskMatrix = kIdentityMatrix;
            Mat4Translate(maskMatrix, -tile.origin.x, 0.0f, -tile.origin.z);
            Mat4RotateX(maskMatrix, -kPi / 2);
            Mat4Scale(maskMatrix, 1.0f / Terrain::TileWidth, 1.0f / Terrain::TileDepth, 0.0f);
        }
        region->AddRegion(regionTile, positions, surface, indices, count, record, none, 1.0f, regionTint,
                          regionPictureMatrix, maskMatrix, textures, false);
    }
    int regionTile = -1;
    // Red over the whole tile unless a picture, a mask and their world-to-texture matrices are given.
    gpu::TextureView* regionPicture = nullptr;
    gpu::TextureView* regionMask = nullptr;
    float regionTint[3] = {1, 0, 0};
    Mat4 regionPictureMatrix = kIdentityMatrix, regionMaskMatrix = kIdentityMatrix;
    void DrawShadow() override {}
    Box3 GetBounds() override { return m_terrain.GetBounds3D(); }

private:
    Terrain& m_terrain;
};

std::map<std::wstring, std::unique_ptr<Texture>>& Textures()
{
    static std::map<std::wstring, std::unique_ptr<Texture>> loaded;
    return loaded;
}

Texture* LoadForTest(const std::wstring& path, uint32_t flags)
{
    auto& slot = Textures()[path];
    if (!slot) {
        slot = std::make_unique<Texture>(path, flags);
        slot->Load();
    }
    return slot.get();
}

struct ShotStats
{
    int holes = 0, dark = 0, count = 0;
    double sum = 0, sumSq = 0, green = 0, red = 0;
    double Mean() const { return count ? sum / count : 0; }
    double Deviation() const { return count ? std::sqrt(std::max(sumSq / count - Mean() * Mean(), 0.0)) : 0; }
};

class TerrainRender : public ProgramFolderFixture
{
protected:
    TextureLoadingDesignHost design{&LoadForTest};
    ScopedHost<DesignHost> guard{design};
    void SetUp() override
    {
        // Taken before the fixture moves into its program folder: the path may be relative.
        const std::filesystem::path data = std::filesystem::absolute(ShaderSourceFolder()).parent_path();
        ProgramFolderFixture::SetUp();
        for (const char* folder : {"terrain", "default", "region"})
            std::filesystem::copy(data / folder, Home().Path() / "data" / folder,
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
        SetProgramFolder(FromNativePath(Home().Path().string()));
        App::InitDefaultFolders();
        SuperFileMgr::Create();
        settings = std::make_unique<Settings>();
        settings->TerrainResIndex = 2;  // 8-inch cells: 1200 inches make 128 cells, 2 x 2 tiles
        // The design grid draws in every view now; these pictures are about the ground alone.
        settings->GridColor = settings->GridMajorColor = 0x00FFFFFFu;
        // A 9 x 9-inch drawing at 1:120: the printable page (24 .. 1056) lies inside the lot.
        settings->DrawingSize[0] = settings->DrawingSize[1] = 9;
        texturesHost = std::make_unique<ScopedHost<DesignHost>>(textures);
        CreateAllShaders();
        WithoutRaysAndAntiAliasing();
        terrain = std::make_unique<Terrain>();
        terrain->SetLotSize(kLot, kLot);
        ridge = std::make_unique<Ridge>(*terrain);
        list = {terrain.get(), ridge.get()};
        Update();
        const int32_t size[2] = {kWidth, kHeight};
        target.Create(size, nullptr, false);
        target.outputView = target.ldrA.target;
    }
    // Frames from here on into an sRGB picture, as the view's viewport makes the window's.
    void UseWindowPicture()
    {
        target.Release();
        const int32_t size[2] = {kWidth, kHeight};
        target.Create(size, nullptr, true);
        target.outputView = target.ldrA.target;
    }
    void TearDown() override
    {
        terrain.reset();
        target.Release();
        // The default pictures are the test's own: their references go before the pictures do.
        DefaultTextures::ReleaseAll();
        Textures().clear();
        texturesHost.reset();
        SuperFileMgr::Destroy();
        ProgramFolderFixture::TearDown();
    }
    void Update()
    {
        Rect2 dirty = kEmptyRect2;
        std::unique_ptr<WaitCursor> wait;
        terrain->Update(list, dirty, wait);
        for (Object* o : list)
            o->ClearChangeMask();
    }
    // One frame from the eye, looking along heading and pitch; the picture is kept as a PNG.
    std::vector<uint32_t> Render(const Vec3& eye, float heading, float pitch, const char* name, int regionTile = -1,
                                 std::function<void()> also = {})
    {
        Camera camera;
        camera.SetView(eye, heading, pitch);
        Mat4 projection;
        Mat4PerspectiveFov(projection, kPi / 3, float(kWidth) / kHeight, 6, 48000);
        return Frame(2, camera, projection, name, regionTile, std::move(also));
    }
    // The plan: straight down on (x, z), span world units across the picture.
    std::vector<uint32_t> RenderPlan(float x, float z, float span, const char* name)
    {
        Camera camera;
        camera.SetView({x, 1000, z}, 0, kPi / 2 - 0.001f);
        Mat4 ortho = kIdentityMatrix;
        Mat4Scale(ortho, 2.0f / span, 2.0f / (span * kHeight / kWidth), 1.0f / 2000);
        return Frame(0, camera, ortho, name, -1, {});
    }
    std::vector<uint32_t> Frame(int viewKind, const Camera& camera, const Mat4& projection, const char* name,
                                int regionTile, std::function<void()> also)
    {
        return Frame(viewKind, camera, projection, name, [&](Ground& ground) {
            ground.regionTile = regionTile;
            ground.also = std::move(also);
        });
    }
    std::vector<uint32_t> Frame(int viewKind, const Camera& camera, const Mat4& projection, const char* name,
                                const std::function<void(Ground&)>& setUp)
    {
        // The test's light in the units of the hourly presets, which carry pi with their
        // intensities: a sun of 1 and a sky of 0.3.
        LightingRecord lighting = LightingRecord::DeviceDefault();
        for (float& c : lighting.sunColour)
            c = kPi;
        for (float& c : lighting.ambientColour)
            c = 0.3f * kPi;
        if (hourLighting)
            lighting = *hourLighting;
        Ground ground(*terrain);
        setUp(ground);
        {
            RenderContext view(viewKind, 1, &target, nullptr, camera, projection, kPi / 3, 6, 48000, 0, &lighting, true);
            RenderContext::Activate(&view);
            m_device->Render(&ground, kBackground, nullptr);
            RenderContext::Activate(nullptr);
        }
        std::vector<uint32_t> pixels = Read<uint32_t>(target.ldrA.texture);
        albedo = Read<uint32_t>(target.colour.texture);
        const char* keep = std::getenv("SODWICK_KEEP_RENDERS");
        const std::string png = (keep ? std::filesystem::path(keep) : Home().Path()) / name;
        EXPECT_NE(stbi_write_png(png.c_str(), kWidth, kHeight, 4, pixels.data(), kWidth * 4), 0);
        return pixels;
    }
    static ShotStats Measure(const std::vector<uint32_t>& pixels, int x0, int y0, int x1, int y1)
    {
        ShotStats s;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const uint32_t p = pixels[static_cast<size_t>(y) * kWidth + x];
                const int r = p & 255, g = p >> 8 & 255, b = p >> 16 & 255;
                if (r > 200 && b > 200 && g < 60) {
                    ++s.holes;
                    continue;
                }
                const double lum = 0.3 * r + 0.59 * g + 0.11 * b;
                ++s.count;
                s.sum += lum;
                s.sumSq += lum * lum;
                s.green += g;
                s.red += r;
                s.dark += lum < 25;
            }
        }
        return s;
    }
    std::unique_ptr<Settings> settings;
    // The default pictures are the test's own.
    struct TestTextures : FakeDesignHost
    {
        Texture* LoadTexture(const std::wstring& path, uint32_t flags) override { return LoadForTest(path, flags); }
    } textures;
    std::unique_ptr<ScopedHost<DesignHost>> texturesHost;
    std::unique_ptr<Terrain> terrain;
    std::unique_ptr<Ridge> ridge;
    std::vector<Object*> list;
    RenderTarget target;
    // The surface colours of the last frame, before any light.
    std::vector<uint32_t> albedo;
    // When set, frames are lit with this record instead of the fixed test light.
    const LightingRecord* hourLighting = nullptr;
};

}  // namespace

TEST_F(TerrainRender, SlopedLotFromAboveAndInPerspective)
{
    // The shading as the window shows it.
    UseWindowPicture();
    ASSERT_NE(terrain->GetBaseTexture(), nullptr);
    ASSERT_NE(terrain->GetBaseTexture()->flags & kTexLoaded, 0u) << "the ground picture did not load";

    // From high above the middle of the lot, looking straight down: all ground, no holes.
    const std::vector<uint32_t> plan = Render({600, 2600, 600}, 0, kPi / 2 - 0.001f, "terrain-above.png");
    const ShotStats all = Measure(plan, 0, 0, kWidth, kHeight);
    EXPECT_EQ(all.holes, 0);
    // The picture shows: green ground with texture in it.
    EXPECT_GT(all.green, all.red);
    const ShotStats patch = Measure(plan, kWidth / 2 + 20, kHeight / 2 - 40, kWidth / 2 + 80, kHeight / 2 + 40);
    EXPECT_GT(patch.Deviation(), 1.5);
    // The two faces of the ridge differ in light.
    const ShotStats west = Measure(plan, 60, 40, kWidth / 2 - 20, kHeight - 40);
    const ShotStats east = Measure(plan, kWidth / 2 + 20, 40, kWidth - 60, kHeight - 40);
    EXPECT_GT(std::fabs(west.Mean() - east.Mean()), 4.0) << west.Mean() << " " << east.Mean();

    // In perspective from the lot's south edge, looking north and down: ground below the
    // horizon everywhere, the outer ring included.
    const std::vector<uint32_t> view = Render({600, 500, -600}, 0, 0.45f, "terrain-perspective.png");
    const ShotStats lower = Measure(view, 0, kHeight / 2, kWidth, kHeight);
    EXPECT_EQ(lower.holes, 0);
    EXPECT_GT(lower.count, 0);
}

TEST_F(TerrainRender, PlateauShowsCliffFaces)
{
    const std::vector<uint32_t> before = Render({600, 900, -300}, 0, 0.6f, "terrain-plain.png");
    Plateau plateau(*terrain);
    plateau.x0 = 700;
    list.push_back(&plateau);
    plateau.MarkChanged(1);
    Update();
    ASSERT_NE(terrain->GetCellPolygons(static_cast<int>(700 / Terrain::CellWidth), 50), nullptr);
    const std::vector<uint32_t> after = Render({600, 900, -300}, 0, 0.6f, "terrain-plateau.png");
    const ShotStats b = Measure(before, 0, 0, kWidth, kHeight), a = Measure(after, 0, 0, kWidth, kHeight);
    EXPECT_EQ(a.holes, 0);
    // The cliff faces stand out from the ground around them.
    int changed = 0;
    for (size_t i = 0; i < before.size(); ++i)
        changed += before[i] != after[i];
    EXPECT_GT(changed, 500);
    // Cliff faces turn from the sun: darker than any ground of the picture before.
    auto luminance = [](uint32_t p) { return 0.3 * (p & 255) + 0.59 * (p >> 8 & 255) + 0.11 * (p >> 16 & 255); };
    double darkest = 255;
    for (uint32_t p : before)
        darkest = std::min(darkest, luminance(p));
    int darker = 0;
    for (uint32_t p : after)
        darker += luminance(p) < darkest - 2;
    EXPECT_GT(darker, 20) << "darkest ground before " << darkest;
    (void)b;
}

TEST_F(TerrainRender, RegionOverATileMeetsTheGroundsDepthExactly)
{
    const std::vector<uint32_t> pixels = Render({600, 2600, 600}, 0, kPi / 2 - 0.001f, "terrain-region.png", 3);
    int red = 0, x0 = kWidth, y0 = kHeight, x1 = -1, y1 = -1;
    auto isRed = [&](int x, int y) {
        const uint32_t p = pixels[static_cast<size_t>(y) * kWidth + x];
        const int r = p & 255, g = p >> 8 & 255, b = p >> 16 & 255;
        return r > g + 30 && r > b + 30;
    };
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (isRed(x, y)) {
                ++red;
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    // One tile of a 2 x 2 lot about 100 pixels wide: some 50 x 50 pixels.
    EXPECT_GT(red, 1500);
    EXPECT_LT(red, 4000);
    // Over the whole tile, ridge slopes included: no ground shows through inside it (the
    // tile's outline is a slight trapezoid in the picture, hence the margin).
    int gaps = 0;
    for (int y = y0 + 4; y < y1 - 4; ++y)
        for (int x = x0 + 4; x < x1 - 4; ++x)
            gaps += !isRed(x, y);
    EXPECT_EQ(gaps, 0);
}

namespace {
// Pixels by kind in the plan: the background inside the lot, the light grey ring, the darker
// grey shadow and the near-black margin lines.
struct PlanCounts
{
    int lot = 0, ring = 0, shadow = 0, margin = 0;
};
PlanCounts CountPlan(const std::vector<uint32_t>& pixels, int ringGrey, int shadowGrey)
{
    PlanCounts n;
    for (uint32_t p : pixels) {
        const int r = p & 255, g = p >> 8 & 255, b = p >> 16 & 255;
        const bool grey = std::abs(r - g) < 6 && std::abs(g - b) < 6;
        if (p == kBackground)
            ++n.lot;
        else if (grey && std::abs(r - ringGrey) < 6)
            ++n.ring;
        else if (grey && std::abs(r - shadowGrey) < 6)
            ++n.shadow;
        else if (r + g + b < 3 * 90)
            ++n.margin;
    }
    return n;
}
}  // namespace

TEST_F(TerrainRender, PlanShowsTheRingTheSheetShadowAndTheMargins)
{
    // The whole lot in the middle of the picture at 6.25 inches a pixel: the lot 192 pixels
    // square, the ring around it, the shadow band 4 pixels wide along two of its sides.
    const std::vector<uint32_t> plan = RenderPlan(600, 600, 2000, "terrain-plan.png");
    const uint32_t corner = plan[0];
    const int ringGrey = static_cast<int>(corner & 255);
    const uint32_t inside = plan[static_cast<size_t>(kHeight / 2) * kWidth + kWidth / 2];
    EXPECT_EQ(inside, kBackground) << std::hex << inside;
    // The ring's colour: the screen surround grey, whichever way the picture encodes it.
    EXPECT_TRUE(std::abs(ringGrey - 160) < 4 || std::abs(ringGrey - 91) < 4) << ringGrey;
    const int shadowGrey = std::abs(ringGrey - 160) < 4 ? 100 : 32;
    const PlanCounts n = CountPlan(plan, ringGrey, shadowGrey);
    EXPECT_NEAR(n.lot, 192 * 192, 192 * 16);                  // less the margin lines
    EXPECT_NEAR(n.ring, kWidth * kHeight - 196 * 196, 2000);  // all else, less the shadow
    EXPECT_NEAR(n.shadow, 2 * 4 * 192, 300);
    // The page's outline inside the lot, 1 pixel wide, 165 pixels a side.
    EXPECT_GT(n.margin, 4 * 120);
    EXPECT_LT(n.margin, 4 * 200);

    // Zoomed in twice as far: the shadow band keeps its 4 pixels and is built anew; panning
    // keeps it.
    // (A rebuilt fill may take the freed one's address: its scale tells it apart.)
    const float before = terrain->GetPlanFillScale();
    const std::vector<uint32_t> zoomed = RenderPlan(600, 600, 1000, "terrain-plan-zoomed.png");
    EXPECT_NE(terrain->GetPlanFillScale(), before);
    EXPECT_FLOAT_EQ(terrain->GetPlanFillScale(), 4 * 1000.0f / kWidth);
    const PlanShapeRenderGeom* zoomedFill = terrain->GetPlanFill();
    RenderPlan(700, 650, 1000, "terrain-plan-panned.png");
    EXPECT_EQ(terrain->GetPlanFill(), zoomedFill);

    // For output the surround takes the plan's background colour and no shadow is drawn.
    settings->PlanBackColor = 0xFFFFFFFFu;
    g_Device->printing = true;
    const std::vector<uint32_t> printed = RenderPlan(600, 600, 2000, "terrain-plan-print.png");
    g_Device->printing = false;
    EXPECT_EQ(printed[0], 0xFFFFFFFFu) << std::hex << printed[0];
    const PlanCounts p = CountPlan(printed, 255, shadowGrey);
    EXPECT_EQ(p.shadow, 0);
}

TEST_F(TerrainRender, WideLinesLieOnTheTiles)
{
    // A red ribbon 24 inches wide along the ridge, on the ground.
    auto* lines = dynamic_cast<TileWideLineShader*>(g_Device->GetShader(5));
    ASSERT_NE(lines, nullptr);
    const LineStyle style{1, 24, 1, 0xFF0000FFu};
    std::unique_ptr<WideLineRenderGeom> ribbon =
        BuildWideLineGeom(style, {{{600, 0, 100}, {600, 0, 1100}}}, false, 180.0f, 0.05f);
    ASSERT_NE(ribbon, nullptr);
    Texture* white = DefaultTextures::Get(DefaultTextures::kWhite);
    ASSERT_TRUE(white && white->view);
    const std::vector<uint32_t> pixels = Render({600, 2600, 600}, 0, kPi / 2 - 0.001f, "terrain-line.png", -1, [&] {
        lines->AddLine(*ribbon, white->view, style.color, kIdentityMatrix);
    });
    int red = 0, redLeft = kWidth, redRight = -1;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t p = pixels[static_cast<size_t>(y) * kWidth + x];
            const int r = p & 255, g = p >> 8 & 255, b = p >> 16 & 255;
            if (r > g + 40 && r > b + 40) {
                ++red;
                redLeft = std::min(redLeft, x);
                redRight = std::max(redRight, x);
            }
        }
    // 1000 x 24 inches of the lot's 1200 x 1200 (some 100 pixels across): a band of about
    // 2 x 85 pixels down the middle of the picture, lit as ground is.
    EXPECT_GT(red, 100);
    EXPECT_LT(red, 800);
    EXPECT_NEAR((redLeft + redRight) / 2.0, kWidth / 2.0, 6);
}

TEST_F(TerrainRender, LotOutlineShowsInPerspectiveOnlyWithoutTheGrid)
{
    // From beyond the south edge, looking at the lot: the outline runs along the lot's edges at
    // height 0, where the ridge's flanks meet them.
    settings->ShowGrid = true;
    const std::vector<uint32_t> withGrid = Render({600, 700, -500}, 0, 0.5f, "terrain-grid-shown.png");
    settings->ShowGrid = false;
    const std::vector<uint32_t> outlined = Render({600, 700, -500}, 0, 0.5f, "terrain-outlined.png");
    int changed = 0, greyer = 0;
    for (size_t i = 0; i < outlined.size(); ++i) {
        if (outlined[i] == withGrid[i])
            continue;
        ++changed;
        auto greenness = [](uint32_t p) { return static_cast<int>(p >> 8 & 255) - static_cast<int>(p & 255); };
        greyer += greenness(outlined[i]) < greenness(withGrid[i]);
    }
    // Grey over green ground: every pixel the outline touches turns less green.
    EXPECT_GT(changed, 40);
    EXPECT_EQ(greyer, changed);
}

namespace {

// The pixels of one colour kind and the rectangle they fill.
struct Found
{
    int count = 0, x0 = kWidth, y0 = kHeight, x1 = -1, y1 = -1;
};

Found FindPixels(const std::vector<uint32_t>& pixels, const std::function<bool(int, int, int)>& is)
{
    Found f;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t p = pixels[static_cast<size_t>(y) * kWidth + x];
            if (!is(p & 255, p >> 8 & 255, p >> 16 & 255))
                continue;
            ++f.count;
            f.x0 = std::min(f.x0, x);
            f.y0 = std::min(f.y0, y);
            f.x1 = std::max(f.x1, x);
            f.y1 = std::max(f.y1, y);
        }
    return f;
}

// A one-channel coverage mask as regions make theirs: full inside, a clear texel round the edge.
std::unique_ptr<Texture> SquareMask(int side)
{
    texkit::ScratchImage image;
    if (!image.Initialize2D(texkit::kR8, side, side, 1, 1))
        return nullptr;
    const texkit::Image& im = image.GetImages()[0];
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            im.pixels[y * im.rowPitch + x] = (x == 0 || y == 0 || x == side - 1 || y == side - 1) ? 0 : 255;
    auto texture = std::make_unique<Texture>(L"tmp_mask_test", kTexGenerated | kTexAsIs);
    texture->SetImage(std::move(image));
    texture->CreateGpuTexture();
    return texture;
}

}  // namespace

// A region that covers part of a tile: its mask (one channel, over its own rectangle of the tile)
// decides where its picture shows, and the picture's colours reach the surface unchanged.
TEST_F(TerrainRender, RegionShowsItsPictureInsideItsMaskOnly)
{
    const Vec3 eye{600, 2600, 600};
    const float down = kPi / 2 - 0.001f;
    // The whole tile (600 .. 1200 both ways) in red: its size on the picture.
    Render(eye, 0, down, "terrain-region-tile.png", 3);
    auto red = [](int r, int g, int b) { return r > g + 30 && r > b + 30; };
    const Found tile = FindPixels(albedo, red);
    ASSERT_GT(tile.count, 1500);

    // The mask's rectangle, 750 .. 1050 both ways: a quarter of the tile in its middle.
    std::unique_ptr<Texture> mask = SquareMask(32);
    ASSERT_TRUE(mask && mask->view);
    Mat4 maskMatrix = kIdentityMatrix;
    Mat4Translate(maskMatrix, -750.0f, 0.0f, -750.0f);
    Mat4RotateX(maskMatrix, -kPi / 2);
    Mat4Scale(maskMatrix, 1.0f / 300, 1.0f / 300, 0.0f);
    Camera camera;
    camera.SetView(eye, 0, down);
    Mat4 projection;
    Mat4PerspectiveFov(projection, kPi / 3, float(kWidth) / kHeight, 6, 48000);
    Frame(2, camera, projection, "terrain-region-masked.png", [&](Ground& ground) {
        ground.regionTile = 3;
        ground.regionMask = mask->view;
        ground.regionMaskMatrix = maskMatrix;
    });
    const Found masked = FindPixels(albedo, red);
    EXPECT_NEAR(masked.count, tile.count / 4.0, tile.count * 0.06) << "of a tile of " << tile.count;
    // In the tile's middle, with ground all round it.
    const int w = tile.x1 - tile.x0, h = tile.y1 - tile.y0;
    EXPECT_GT(masked.x0, tile.x0 + w / 5);
    EXPECT_LT(masked.x1, tile.x1 - w / 5);
    EXPECT_GT(masked.y0, tile.y0 + h / 5);
    EXPECT_LT(masked.y1, tile.y1 - h / 5);

    // The mulch picture through the same mask, 36 inches a repeat, untinted: the surface inside
    // shows the picture's mean colour.
    Texture* mulch = LoadForTest(L"data\\region\\mulch14.jpg", 0);
    ASSERT_TRUE(mulch && mulch->view && (mulch->flags & kTexLoaded));
    Texture plain(L"data\\region\\mulch14.jpg", kTexCpuOnly);
    plain.Load();
    size_t pitch = 0;
    const uint8_t* bytes = plain.Pixels(&pitch);
    ASSERT_NE(bytes, nullptr);
    double want[3] = {};
    for (uint32_t y = 0; y < plain.height; ++y)
        for (uint32_t x = 0; x < plain.width; ++x)
            for (int c = 0; c < 3; ++c)
                want[c] += bytes[y * pitch + x * 4 + c];
    for (double& v : want)
        v /= double(plain.width) * plain.height;
    Mat4 pictureMatrix = kIdentityMatrix;
    Mat4RotateX(pictureMatrix, -kPi / 2);
    Mat4Scale(pictureMatrix, 1.0f / 36, 1.0f / 36, 1.0f);
    Frame(2, camera, projection, "terrain-region-mulch.png", [&](Ground& ground) {
        ground.regionTile = 3;
        ground.regionMask = mask->view;
        ground.regionMaskMatrix = maskMatrix;
        ground.regionPicture = mulch->view;
        ground.regionPictureMatrix = pictureMatrix;
        for (float& c : ground.regionTint)
            c = 1.0f;
    });
    double got[3] = {};
    int n = 0;
    for (int y = masked.y0 + 4; y <= masked.y1 - 4; ++y)
        for (int x = masked.x0 + 4; x <= masked.x1 - 4; ++x, ++n) {
            const uint32_t p = albedo[static_cast<size_t>(y) * kWidth + x];
            for (int c = 0; c < 3; ++c)
                got[c] += p >> (8 * c) & 255;
        }
    ASSERT_GT(n, 100);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(got[c] / n, want[c], 8.0) << "channel " << c;
}

// The same mulch region on open, level ground, lit as the view lights it at the design's default
// hour and tone-mapped into the window's sRGB picture: a matte surface in the open shows its
// picture's mean colour, as it does in plan.
TEST_F(TerrainRender, LitRegionShowsItsPictureColourAtTheDefaultHour)
{
    terrain = std::make_unique<Terrain>();
    terrain->SetLotSize(kLot, kLot);
    list = {terrain.get()};
    Update();
    UseWindowPicture();
    // The lighting record as the view builds it for the perspective at the design's own hour.
    BuildColorTemperatureTable();
    Settings::LoadTimeOfDay();
    ASSERT_EQ(settings->HourOfDay, 9u);
    Viewport viewport;
    viewport.Resize(kWidth, kHeight);
    auto view = std::make_unique<View>();
    view->SetViewport(&viewport);
    view->cameras[2].eye = {0, 260, -560};
    view->cameras[2].target = {0, 0, 0};
    view->currentView = 2;
    view->UpdateCamera();
    view->UpdateRenderContext(2);
    const LightingRecord lighting = view->cameras[2].renderContext->lighting;
    view.reset();
    viewport.ReleaseTarget();
    ASSERT_GT(lighting.sunColour[0], 1.0f) << "the presets did not load";
    hourLighting = &lighting;

    // Straight down on the middle of the mask's rectangle (750 .. 1050 both ways).
    const Vec3 eye{900, 900, 900};
    const float down = kPi / 2 - 0.001f;
    Camera camera;
    camera.SetView(eye, 0, down);
    Mat4 projection;
    Mat4PerspectiveFov(projection, kPi / 3, float(kWidth) / kHeight, 6, 48000);
    std::unique_ptr<Texture> mask = SquareMask(32);
    ASSERT_TRUE(mask && mask->view);
    Mat4 maskMatrix = kIdentityMatrix;
    Mat4Translate(maskMatrix, -750.0f, 0.0f, -750.0f);
    Mat4RotateX(maskMatrix, -kPi / 2);
    Mat4Scale(maskMatrix, 1.0f / 300, 1.0f / 300, 0.0f);
    Frame(2, camera, projection, "terrain-lit-region-masked.png", [&](Ground& ground) {
        ground.regionTile = 3;
        ground.regionMask = mask->view;
        ground.regionMaskMatrix = maskMatrix;
    });
    const Found masked = FindPixels(albedo, [](int r, int g, int b) { return r > g + 30 && r > b + 30; });
    ASSERT_GT(masked.count, 2000);

    Texture* mulch = LoadForTest(L"data\\region\\mulch14.jpg", 0);
    ASSERT_TRUE(mulch && mulch->view && (mulch->flags & kTexLoaded));
    Texture plain(L"data\\region\\mulch14.jpg", kTexCpuOnly);
    plain.Load();
    size_t pitch = 0;
    const uint8_t* bytes = plain.Pixels(&pitch);
    ASSERT_NE(bytes, nullptr);
    double want[3] = {};
    for (uint32_t y = 0; y < plain.height; ++y)
        for (uint32_t x = 0; x < plain.width; ++x)
            for (int c = 0; c < 3; ++c)
                want[c] += bytes[y * pitch + x * 4 + c];
    for (double& v : want)
        v /= double(plain.width) * plain.height;
    Mat4 pictureMatrix = kIdentityMatrix;
    Mat4RotateX(pictureMatrix, -kPi / 2);
    Mat4Scale(pictureMatrix, 1.0f / 36, 1.0f / 36, 1.0f);
    const std::vector<uint32_t> shown = Frame(2, camera, projection, "terrain-lit-region-mulch.png", [&](Ground& ground) {
        ground.regionTile = 3;
        ground.regionMask = mask->view;
        ground.regionMaskMatrix = maskMatrix;
        ground.regionPicture = mulch->view;
        ground.regionPictureMatrix = pictureMatrix;
        for (float& c : ground.regionTint)
            c = 1.0f;
    });
    double got[3] = {};
    int n = 0;
    for (int y = masked.y0 + 4; y <= masked.y1 - 4; ++y)
        for (int x = masked.x0 + 4; x <= masked.x1 - 4; ++x, ++n) {
            const uint32_t p = shown[static_cast<size_t>(y) * kWidth + x];
            for (int c = 0; c < 3; ++c)
                got[c] += p >> (8 * c) & 255;
        }
    ASSERT_GT(n, 1000);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(got[c] / n, want[c], 8.0) << "channel " << c << " of " << got[0] / n << ", " << got[1] / n
                                              << ", " << got[2] / n;
    TimeOfDayPresets() = {};
}

// An accent shape lies on the ground: its surface, draped onto the terrain, draws through the
// accent slot over the ground's pixels (they carry the accent's stencil 2) although it lies at the
// ground's own depth, on the ridge's slopes as where the ground is level.
TEST_F(TerrainRender, AccentDrapedOnTheGroundShowsInPerspective)
{
    // Two 240-inch squares of the ground, one on each slope of the ridge, green, as the accent
    // makes its surface: flat at height 0, then laid onto the ground. The same squares through the
    // ordinary mesh slot 6 inches above the ground are the reference: they win every depth test.
    auto squares = [](int slot, float y) {
        Material material;
        material.SetShader(slot);
        material.SetColor(0.1f, 0.9f, 0.1f, 1.0f);
        material.Cull = 0;
        std::vector<MeshVertex> vertices;
        std::vector<uint32_t> indices;
        for (float x0 : {300.0f, 660.0f}) {
            const uint32_t base = uint32_t(vertices.size());
            for (const Vec2& c : {Vec2{x0, 300}, Vec2{x0 + 240, 300}, Vec2{x0 + 240, 540}, Vec2{x0, 540}})
                vertices.push_back({{c.x, y, c.y}, {0, 1, 0}, c.x / 96, c.y / 96});
            for (uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u})
                indices.push_back(base + i);
        }
        return std::vector<ModelMesh*>{CreateModelMesh(material, indices, vertices, false)};
    };
    struct Case
    {
        const char* name;
        Vec3 eye;
        float heading, pitch;
    };
    const Case cases[] = {
        {"terrain-accent-above.png", {600, 1800, 420}, 0, kPi / 2 - 0.001f},
        {"terrain-accent-oblique.png", {600, 700, -500}, 0, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ModelMesh*> accent = squares(10, 0), lifted = squares(8, 0);
        ASSERT_GT(terrain->DrapeMeshes(accent, false), 0);
        ASSERT_GT(terrain->DrapeMeshes(lifted, false), 0);
        // The reference is drawn 6 inches up.
        Mat4 up = kIdentityMatrix;
        Mat4Translate(up, 0.0f, 6.0f, 0.0f);
        auto green = [](int r, int g, int b) { return g > r + 60 && g > b + 60; };
        Render(c.eye, c.heading, c.pitch, "terrain-accent-reference.png", -1, [&] {
            for (ModelMesh* m : lifted)
                m->Draw(nullptr, nullptr, nullptr, up, kAutoSortKey);
        });
        const Found reference = FindPixels(albedo, green);
        ASSERT_GT(reference.count, 1000);
        Render(c.eye, c.heading, c.pitch, c.name, -1, [&] {
            for (ModelMesh* m : accent)
                m->Draw(nullptr, nullptr, nullptr, kIdentityMatrix, kAutoSortKey);
        });
        const Found shown = FindPixels(albedo, green);
        EXPECT_GT(shown.count, reference.count * 0.9) << shown.count << " of " << reference.count;
        // Nothing of it strays off its squares.
        EXPECT_LT(shown.count, reference.count * 1.1);
        for (ModelMesh* m : accent)
            DeleteModelMesh(m);
        for (ModelMesh* m : lifted)
            DeleteModelMesh(m);
    }
}
