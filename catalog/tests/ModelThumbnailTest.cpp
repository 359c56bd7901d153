// Model thumbnails: the render of one model framed in its square, the cache file beside the
// item, the manager's shared entries, and the plant picker's model row showing its plant.
#include "app/App.h"
#include "app/tests/LogCapture.h"
#include "catalog/ResMgr.h"
#include "catalog/ResourceLoaders.h"
#include "catalog/thumbnails/ModelThumbnailRender.h"
#include "catalog/thumbnails/ModelWindow.h"
#include "catalog/thumbnails/PreviewMgr.h"
#include "catalog/thumbnails/ThumbnailRenderers.h"

#include "core/MeshVertex.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "import/SymbolCreationWizard.h"
#include "objects/ClassIds.h"
#include "objects/Object.h"
#include "objects/ObjectTable.h"
#include "platform/window/WindowHandle.h"
#include "render/Material.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/shaders/CreateAllShaders.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/tests/ModelFixtureWriter.h"
#include "render/tests/ProgramFolderFixture.h"
#include "settings/Settings.h"
#include "shape/ShapeViewState.h"
#include "shape/tests/FakeShapeHost.h"
#include "ui/UIModel.h"
#include "ui/UiTheme.h"
#include "ui/tests/UiTestHost.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace {

// The textures a render asks for, read as the program's texture manager reads them, into a
// manager that lives for one test: with the plain fake's missing textures every material would
// draw white.
ResMgr* g_thumbnailTestTextures = nullptr;
Texture* LoadThumbnailTestTexture(const std::wstring& path, uint32_t flags)
{
    return g_thumbnailTestTextures ? LoadTextureResource(*g_thumbnailTestTextures, path, flags) : nullptr;
}
struct ProgramTextures
{
    ResMgr textures;
    TextureLoadingDesignHost host{&LoadThumbnailTestTexture};
    ScopedHost<DesignHost> guard{host};
    ProgramTextures() { g_thumbnailTestTextures = &textures; }
    ~ProgramTextures() { g_thumbnailTestTextures = nullptr; }
};

// A red box of the size standing on the ground, every face drawn from both sides; or a box of
// the material, in as many meshes as asked, one over the other.
std::unique_ptr<Model> RedBox(float dx, float dy, float dz, const Material* material = nullptr, int meshCount = 1)
{
    auto model = std::make_unique<Model>(L"box");
    model->ResetParts();
    Material red;
    red.SetColor(0.9f, 0.05f, 0.05f, 1);
    if (material)
        red = *material;
    const float x = dx / 2, z = dz / 2;
    const Vec3 c[8] = {{-x, 0, -z}, {x, 0, -z}, {x, dy, -z}, {-x, dy, -z},
                       {-x, 0, z},  {x, 0, z},  {x, dy, z},  {-x, dy, z}};
    const int faces[6][4] = {{0, 1, 2, 3}, {5, 4, 7, 6}, {4, 0, 3, 7}, {1, 5, 6, 2}, {3, 2, 6, 7}, {4, 5, 1, 0}};
    const Vec3 normals[6] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    std::vector<MeshVertex> v;
    std::vector<uint32_t> indices;
    for (int f = 0; f < 6; ++f) {
        const uint32_t first = uint32_t(v.size());
        for (int k = 0; k < 4; ++k)
            v.push_back({c[faces[f][k]], normals[f], float(k == 1 || k == 2), float(k >= 2)});
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u, 0u, 2u, 1u, 0u, 3u, 2u})
            indices.push_back(first + i);
    }
    for (int k = 0; k < meshCount; ++k)
        model->Root()->AddMeshes({CreateModelMesh(red, indices, v, false)});
    return model;
}

uint32_t PixelOf(const texkit::Image& image, int x, int y)
{
    uint32_t p = 0;
    std::memcpy(&p, image.pixels + size_t(y) * image.rowPitch + size_t(x) * 4, 4);
    return p;
}

// Farther from the background than rounding and sharpening move it.
bool Differs(uint32_t a, uint32_t b)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int(a >> shift & 255) - int(b >> shift & 255)) > 24)
            return true;
    return false;
}

// Of every other point of two 200 x 200 pictures, how many differ.
int PointsOff(const DrawBitmap& a, const DrawBitmap& b)
{
    int off = 0;
    for (int y = 0; y < 200; y += 2)
        for (int x = 0; x < 200; x += 2)
            off += Differs(a.Pixel(x, y), b.Pixel(x, y));
    return off;
}

// The rows and columns (first, last) whose pixels differ from the corner's.
struct Extent
{
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};
Extent ModelExtent(const texkit::Image& image)
{
    const uint32_t background = PixelOf(image, 0, 0);
    Extent e;
    for (int y = 0; y < int(image.height); ++y)
        for (int x = 0; x < int(image.width); ++x)
            if (Differs(PixelOf(image, x, y), background)) {
                e.left = std::min(e.left, x), e.right = std::max(e.right, x);
                e.top = std::min(e.top, y), e.bottom = std::max(e.bottom, y);
            }
    return e;
}

// The thumbnails the program ships beside its items, taken out of a test's copy of the items: the
// test is about making them.
void RemoveShippedThumbnails(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> shipped;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_directory() && entry.path().filename() == "preview")
            shipped.push_back(entry.path());
    for (const auto& path : shipped)
        std::filesystem::remove_all(path);
}

// Outlines drawn in the pixels of the render being drawn, as the program's shape host has them.
struct PlanOutlines : FakeShapeHost
{
    void RefreshViewState(ShapeViewState& state) override { state.TakeCurrentView(); }
};

class ModelThumbnailTest : public ProgramFolderFixture
{
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        CreateAllShaders();
    }
};

// A program folder of the test's own, without a renderer.
class ThumbnailFolderTest : public LogFixture
{
protected:
    void SetUp() override
    {
        LogFixture::SetUp();
        SetProgramFolder(FromNativePath(Home().Path().string()));
    }
};

} // namespace

// A standing model is seen from the side and above and fills the square with its margin; a tall
// post fills the height; a flat rug is seen from straight above, its sides in their own ratio.
TEST_F(ModelThumbnailTest, AModelFillsItsSquareOnTheEmptyBackground)
{
    const struct
    {
        float dx, dy, dz;
        bool tall;       // reaches the top and the bottom margin
        float ratio;     // width over height of what shows; 0 not checked
    } cases[] = {
        {60, 90, 60, false, 0},
        {8, 200, 8, true, 0},
        {200, 2, 150, false, 200.0f / 150},
    };
    for (const auto& c : cases) {
        std::unique_ptr<Model> model = RedBox(c.dx, c.dy, c.dz);
        RenderContext* before = RenderContext::Current();
        // Rendered at 400 (the margin is 20 pixels there, 10 in the thumbnail).
        const auto picture = RenderModelThumbnail(L"box", model.get(), 0.2f, 400, 200, 2, 32);
        ASSERT_TRUE(picture) << c.dx;
        EXPECT_EQ(RenderContext::Current(), before);
        const texkit::Image& image = picture->GetImages()[0];
        ASSERT_EQ(image.width, 200u);
        ASSERT_EQ(image.height, 200u);
        // The four corners are the empty background, alike; the middle is the model.
        const uint32_t background = PixelOf(image, 0, 0);
        // Cleared to grey 0x808080, which the renderer's tone curve lifts a little.
        for (int shift : {8, 16})
            EXPECT_NEAR(int(background >> shift & 255), int(background & 255), 1) << "neutral grey";
        EXPECT_GE(int(background & 255), 0x80);
        EXPECT_LE(int(background & 255), 0xA0);
        EXPECT_FALSE(Differs(PixelOf(image, 199, 0), background)) << c.dx;
        EXPECT_FALSE(Differs(PixelOf(image, 0, 199), background)) << c.dx;
        EXPECT_FALSE(Differs(PixelOf(image, 199, 199), background)) << c.dx;
        const uint32_t middle = PixelOf(image, 100, 100);
        EXPECT_TRUE(Differs(middle, background)) << c.dx;
        EXPECT_GT(int(middle & 255), int(middle >> 8 & 255) + 30) << c.dx << ": the model's red";
        const Extent e = ModelExtent(image);
        // The larger side of the model's square spans the thumbnail but its margin, 5 % of the
        // render, where there is room.
        EXPECT_GE(std::max(e.right - e.left, e.bottom - e.top), 170) << c.dx;
        if (c.tall) {
            EXPECT_LE(e.top, 12);
            EXPECT_GE(e.bottom, 187);
            EXPECT_LT(e.right - e.left, 100) << "a post is narrow";
        }
        if (c.ratio > 0) {
            EXPECT_NEAR(float(e.right - e.left + 1) / float(e.bottom - e.top + 1), c.ratio, 0.08f);
        }
    }
}

// The wind the render stills is given back; a stored 0 stands for 2 and comes back as 2. (The
// picture is not looked at: a small one.)
TEST_F(ModelThumbnailTest, TheWindTheRenderStillsIsGivenBack)
{
    std::optional<Settings> own;
    Settings* settings = Settings::Current();
    if (!settings)
        settings = &own.emplace();
    std::unique_ptr<Model> model = RedBox(60, 90, 60);
    for (const auto& [stored, restored] : {std::pair{0, 2}, std::pair{5, 5}}) {
        settings->WindAmt = stored;
        ASSERT_TRUE(RenderModelThumbnail(L"box", model.get(), 0.2f, 64, 32, 2, 32));
        EXPECT_EQ(settings->WindAmt, restored) << stored;
    }
}

namespace {

// A red see-through material of the opacity and values given, drawn by the see-through shader.
Material SeeThrough(float alpha, float metallic, float smoothness, float glow)
{
    Material m;
    m.SetColor(0.9f, 0.05f, 0.05f, alpha);
    m.SetShader(AlphaMeshShader);
    m.Pbr[0] = metallic, m.Pbr[1] = smoothness, m.Pbr[2] = glow;
    return m;
}

std::unique_ptr<texkit::ScratchImage> RenderBox(Model& model)
{
    auto picture = RenderModelThumbnail(L"box", &model, 0.2f, 400, 200, 2, 32);
    EXPECT_TRUE(picture);
    return picture;
}

// The largest difference of any channel of any pixel.
int Farthest(const texkit::ScratchImage& a, const texkit::ScratchImage& b)
{
    int most = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            const uint32_t p = PixelOf(a.GetImages()[0], x, y), q = PixelOf(b.GetImages()[0], x, y);
            for (int shift = 0; shift < 24; shift += 8)
                most = std::max(most, std::abs(int(p >> shift & 255) - int(q >> shift & 255)));
        }
    return most;
}

} // namespace

// A model of one see-through mesh is shown fully metallic and smooth, without glow, and at
// least a fifth opaque, whatever its own values, which stay as they are.
TEST_F(ModelThumbnailTest, ALoneSeeThroughMeshShowsMetallicSmoothAndAFifthOpaque)
{
    const Material faint = SeeThrough(0.05f, 0, 0.4f, 0.6f), shown = SeeThrough(0.2f, 1, 1, 0);
    std::unique_ptr<Model> faintBox = RedBox(60, 90, 60, &faint), shownBox = RedBox(60, 90, 60, &shown);
    const auto a = RenderBox(*faintBox), b = RenderBox(*shownBox);
    ASSERT_TRUE(a && b);
    EXPECT_LE(Farthest(*a, *b), 3) << "both are shown with the same values";
    const Material& kept = faintBox->Root()->meshes[0]->material;
    EXPECT_FLOAT_EQ(kept.GetColor()[3], 0.05f) << "the model keeps its own";
    EXPECT_FLOAT_EQ(kept.Pbr[2], 0.6f);
    // More opaque than a fifth: its own opacity.
    const Material half = SeeThrough(0.6f, 0, 0.4f, 0.6f), halfShown = SeeThrough(0.6f, 1, 1, 0);
    std::unique_ptr<Model> halfBox = RedBox(60, 90, 60, &half), halfShownBox = RedBox(60, 90, 60, &halfShown);
    const auto c = RenderBox(*halfBox), d = RenderBox(*halfShownBox);
    ASSERT_TRUE(c && d);
    EXPECT_LE(Farthest(*c, *d), 3);
    EXPECT_GT(Farthest(*b, *d), 12) << "0.6 is not brought down to 0.2";
}

// A model of two see-through meshes shows their own values.
TEST_F(ModelThumbnailTest, TwoSeeThroughMeshesShowTheirOwnValues)
{
    const Material faint = SeeThrough(0.05f, 0, 0.4f, 0.6f), shown = SeeThrough(0.2f, 1, 1, 0);
    std::unique_ptr<Model> faintPair = RedBox(60, 90, 60, &faint, 2), shownPair = RedBox(60, 90, 60, &shown, 2);
    const auto e = RenderBox(*faintPair), f = RenderBox(*shownPair);
    ASSERT_TRUE(e && f);
    EXPECT_GT(Farthest(*e, *f), 12);
}

TEST_F(ThumbnailFolderTest, CacheFilesLieBesideTheirItems)
{
    const std::wstring program = ProgramFolder();
    const std::wstring custom = CustomDataFolder();
    EXPECT_EQ(GetPreviewImagePath(L"data\\accessory\\Patio Set8.bfm"),
              program + L"data\\accessory\\preview\\preview_Patio Set8.dds");
    EXPECT_EQ(GetPreviewImagePath(custom + L"Models\\My Bench.bfm"), custom + L"Preview\\Models\\preview_My Bench.dds");
    EXPECT_EQ(GetPreviewImagePath(L"data\\plant\\Maple.bfm*0"), L"");
}

// Names differing only in letter case share one entry, which counts both handles; a purge
// frees only pictures nobody holds.
TEST_F(ThumbnailFolderTest, RequestsShareEntriesByName)
{
    PreviewMgr& manager = PreviewMgr::Get();
    PreviewEntry& first = manager.RequestPreview(L"Data\\Plant\\Oak.bfm");
    PreviewEntry& second = manager.RequestPreview(L"data\\plant\\oak.bfm");
    EXPECT_EQ(&first, &second);
    {
        PreviewBitmap a(first.index), b(second.index);
        EXPECT_EQ(first.holders, 2);
        first.bitmap = DrawBitmap(200, 200);
        manager.Purge();
        EXPECT_FALSE(first.bitmap.IsNull());
        // No picture and no cache file: the thumbnail's own size.
        first.bitmap = DrawBitmap();
        first.failed = true;
        EXPECT_EQ(a.GetWidth(), 200);
        EXPECT_EQ(a.GetHeight(), 200);
        first.bitmap = DrawBitmap(200, 200);
    }
    EXPECT_EQ(first.holders, 0);
    manager.Purge();
    EXPECT_TRUE(first.bitmap.IsNull());
}

// The plant picker's model row, shown for the first time with no cache file, renders nothing
// while it is made: its window holds the thumbnail's handle and draws its placeholder, the make
// is queued. The queue makes it a piece at a time (the set-up, then one sample a call when the
// budget is spent at once) and then the window shows the plant, the picture of a make at once
// and kept as the same cache file.
TEST_F(ModelThumbnailTest, ThePlantPickerShowsThePlantsModelOnceMadeBetweenFrames)
{
    // One sample, not the thumbnail's 32: the software renderer draws the 800 x 800 render twice
    // in seconds. The samples in steps are the next test's.
    m_device->noAccumulation = true;
    const std::filesystem::path plants = ShaderSourceFolder() / ".." / "plant";
    ASSERT_TRUE(std::filesystem::exists(plants / "Maple.bfm"));
    std::filesystem::copy(plants, Home().Path() / "data" / "plant", std::filesystem::copy_options::recursive);
    RemoveShippedThumbnails(Home().Path() / "data" / "plant");
    const std::wstring copy = ThumbnailWritePath(GetPreviewImagePath(L"data\\plant\\Maple.bfm"));
    ASSERT_TRUE(StartWindowSystem());
    {
        HostWnd parent;
        ASSERT_TRUE(parent.CreatePopup(nullptr, {0, 0, 300, 200}, kWndVisible));
        PreviewMgr& manager = PreviewMgr::Get();
        UIModel row(&parent, 13, L"data\\plant\\Maple.bfm", L"Plant", L"", L"", 0, 0);
        auto* window = dynamic_cast<ModelWindow*>(row.thumbnail.get());
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window->thumbnail, nullptr);
        EXPECT_TRUE(window->thumbnail->IsPending());
        EXPECT_TRUE(manager.HasPending());
        EXPECT_TRUE(window->ShownPicture().IsNull()) << "the placeholder, not a picture made on the spot";
        EXPECT_FALSE(std::filesystem::exists(NativePath(copy))) << "nothing rendered yet";
        // Asked again (the panel laid out anew), the same make stays queued, once.
        const std::unique_ptr<PreviewBitmap> again = GetModelPreview(L"data\\plant\\Maple.bfm");
        EXPECT_EQ(again->entryIndex, window->thumbnail->entryIndex);
        const uint64_t made = manager.madeCount, piecesBefore = manager.piecesDone;
        for (int turn = 0; window->thumbnail->IsPending() && turn < 2000; ++turn) {
            // The queue gives the window a turn after each piece: the test waits it out.
            manager.MakePending(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_FALSE(manager.HasPending());
        EXPECT_EQ(manager.madeCount, made + 1);
        EXPECT_GE(manager.piecesDone - piecesBefore, 2u) << "the set-up and the render, each a piece of its own";
        const DrawBitmap picture = window->ShownPicture();
        ASSERT_FALSE(picture.IsNull());
        EXPECT_EQ(picture.Width(), 200);
        EXPECT_EQ(picture.Height(), 200);
        // The program folder is never written: the cache file of a shipped item lies in the
        // user's cache folder under the same relative name.
        EXPECT_FALSE(std::filesystem::exists(Home().Path() / "data" / "plant" / "preview" / "preview_Maple.dds"));
        EXPECT_NE(copy.find(L"sodwick-designer\\thumbnails\\data\\plant\\preview\\preview_Maple.dds"),
                  std::wstring::npos);
        EXPECT_TRUE(std::filesystem::exists(NativePath(copy)));
        const uint32_t background = picture.Pixel(0, 0);
        int differing = 0;
        for (int y = 0; y < 200; y += 4)
            for (int x = 0; x < 200; x += 4)
                differing += Differs(picture.Pixel(x, y), background);
        EXPECT_GT(differing, 2500 / 10) << "the plant covers a good part of its square";
        EXPECT_TRUE(Differs(picture.Pixel(100, 100), background));

        // The render was kept as the cache file: it reads back as shown, and a second make
        // without force answers from it; a make at once gives the same picture.
        const DrawBitmap read = LoadPreviewBitmap(ThumbnailReadPath(GetPreviewImagePath(L"data\\plant\\Maple.bfm")));
        ASSERT_FALSE(read.IsNull());
        EXPECT_EQ(read.Pixel(100, 100), picture.Pixel(100, 100));
        const DrawBitmap cached = MakeModelPreview(L"data\\plant\\Maple.bfm", false, nullptr);
        ASSERT_FALSE(cached.IsNull());
        EXPECT_EQ(cached.Pixel(100, 100), picture.Pixel(100, 100));
        const DrawBitmap atOnce = MakeModelPreview(L"data\\plant\\Maple.bfm", true, nullptr);
        ASSERT_FALSE(atOnce.IsNull());
        EXPECT_LE(PointsOff(atOnce, picture), 10) << "the picture made in pieces is the one made at once";
        // A row shown while the cache file exists reads it: nothing is queued.
        UIModel second(&parent, 14, L"data\\plant\\Maple.bfm", L"Plant", L"", L"", 0, 0);
        EXPECT_FALSE(manager.HasPending());
    }
    StopWindowSystem();
}

// A thumbnail rendered in steps (the compile ahead, then one accumulation sample a step), with
// renders of another model at another size between steps (the device's own accumulation, the
// sun's cascades for another camera), is the thumbnail rendered at once.
TEST_F(ModelThumbnailTest, AThumbnailRenderedInStepsIsTheOneRenderedAtOnce)
{
    std::unique_ptr<Model> model = RedBox(60, 90, 40);
    std::unique_ptr<Model> other = RedBox(200, 20, 30);
    const auto atOnce = RenderModelThumbnail(L"box", model.get(), 0.2f, 96, 64, 2, 32);
    ASSERT_TRUE(atOnce);
    RenderContext* before = RenderContext::Current();
    ModelThumbnailRender render;
    ASSERT_TRUE(render.Begin(L"box", model.get(), 0.2f, 96, 64, 2, 32));
    EXPECT_EQ(RenderContext::Current(), before);
    EXPECT_FALSE(render.Finish()) << "nothing before the render is complete";
    int steps = 0;
    while (steps < 40) {
        ++steps;
        if (render.Step(0))
            break;
        EXPECT_EQ(RenderContext::Current(), before);
        if (steps == 1 || steps == 17) {
            ASSERT_TRUE(RenderModelThumbnail(L"other", other.get(), 0.2f, 72, 48, 0, 32));
        }
    }
    // The programs' compile ahead, a piece a step, then a sample a step.
    EXPECT_EQ(steps, Device::kWarmUpPieces + 32);
    const auto stepped = render.Finish();
    ASSERT_TRUE(stepped);
    const texkit::Image& a = atOnce->GetImages()[0];
    const texkit::Image& b = stepped->GetImages()[0];
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    int off = 0;
    for (int y = 0; y < int(a.height); ++y)
        for (int x = 0; x < int(a.width); ++x)
            off += Differs(PixelOf(a, x, y), PixelOf(b, x, y));
    EXPECT_EQ(off, 0);
    EXPECT_TRUE(Differs(PixelOf(b, 32, 32), PixelOf(b, 0, 0))) << "the model shows";
}

// A tree description is grown, not loaded as a model: its thumbnail is a row of four seasons,
// summer first, each cell showing the tree (the summer crown green, where the stand-in model
// drawn for a file that is no model has none), and the picker's row shows the summer cell.
TEST_F(ModelThumbnailTest, ATreeDescriptionsThumbnailShowsTheTreeInEachSeason)
{
    // The bark and leaf pictures are read.
    ProgramTextures textures;
    // One sample a season, not the thumbnail's 32: the software renderer draws the four crowns
    // in seconds, and what is measured is which cell shows what, not its edges' smoothing.
    m_device->noAccumulation = true;
    const std::filesystem::path trees = ShaderSourceFolder() / ".." / "hdplant";
    ASSERT_TRUE(std::filesystem::exists(trees / "0314.hdt"));
    std::filesystem::copy(trees, Home().Path() / "data" / "hdplant", std::filesystem::copy_options::recursive);
    std::filesystem::remove_all(Home().Path() / "data" / "hdplant" / "preview");
    const std::wstring path = L"data\\hdplant\\0314.hdt";
    // Pixels as 0xAARRGGBB.
    auto green = [](uint32_t argb) {
        const int r = int(argb >> 16 & 255), g = int(argb >> 8 & 255), b = int(argb & 255);
        return g > r + 15 && g > b + 15;
    };
    // Made once, kept as the cache file the picker's row then reads.
    const DrawBitmap picture = MakeModelPreview(path, false, nullptr);
    ASSERT_FALSE(picture.IsNull());
    ASSERT_EQ(picture.Width(), 800);
    ASSERT_EQ(picture.Height(), 200);
    EXPECT_TRUE(std::filesystem::exists(NativePath(ThumbnailWritePath(GetPreviewImagePath(path)))));
    for (int cell = 0; cell < 4; ++cell) {
        const uint32_t background = picture.Pixel(cell * 200, 0);
        int shown = 0, leaves = 0;
        for (int y = 0; y < 200; y += 2)
            for (int x = cell * 200; x < cell * 200 + 200; x += 2) {
                shown += Differs(picture.Pixel(x, y), background);
                leaves += green(picture.Pixel(x, y));
            }
        EXPECT_GT(shown, 10000 / 50) << "the tree stands in season cell " << cell;
        if (cell == 0) {
            EXPECT_GT(leaves, 10000 / 20) << "the summer crown is green";
        }
    }

    ASSERT_TRUE(StartWindowSystem());
    {
        HostWnd parent;
        ASSERT_TRUE(parent.CreatePopup(nullptr, {0, 0, 300, 200}, kWndVisible));
        UIModel row(&parent, 13, path, L"Plant", L"", L"", 0, 0);
        auto* window = dynamic_cast<ModelWindow*>(row.thumbnail.get());
        ASSERT_NE(window, nullptr);
        const DrawBitmap shown = window->ShownPicture();
        ASSERT_FALSE(shown.IsNull());
        EXPECT_EQ(shown.Width(), 200);
        EXPECT_EQ(shown.Height(), 200);
        EXPECT_EQ(shown.Pixel(100, 100), picture.Pixel(100, 100)) << "the summer cell";
    }
    StopWindowSystem();
}

// A plan shape file's thumbnail: the shape centred on white, its larger side 800 of the 960
// units seen (about 167 of 200 pixels); made again only when forced.
TEST_F(ModelThumbnailTest, APlanShapesThumbnailShowsItCentredOnWhite)
{
    const std::filesystem::path arrows = ShaderSourceFolder() / ".." / "ui" / "arrow";
    std::filesystem::create_directories(Home().Path() / "data" / "ui");
    std::filesystem::copy(arrows, Home().Path() / "data" / "ui" / "arrow", std::filesystem::copy_options::recursive);
    ProgramTextures textures;
    PlanOutlines outlines;
    ScopedHost<ShapeHost> outlinesGuard(outlines);
    const std::wstring path = L"data\\ui\\arrow\\Circle - Filled.shp";
    const DrawBitmap picture = MakeShapePreview(path, true);
    ASSERT_FALSE(picture.IsNull());
    ASSERT_EQ(picture.Width(), 200);
    ASSERT_EQ(picture.Height(), 200);
    EXPECT_EQ(picture.Pixel(2, 2) & 0xFFFFFF, 0xFFFFFFu) << "the background is white";
    int left = 200, right = -1;
    for (int x = 0; x < 200; ++x)
        if ((picture.Pixel(x, 100) & 0xFFFFFF) != 0xFFFFFF)
            left = std::min(left, x), right = std::max(right, x);
    ASSERT_GE(right, left) << "the shape is drawn";
    EXPECT_NEAR(right - left + 1, 167, 8);
    EXPECT_NEAR(left + right, 199, 6) << "centred";
    // Filled with the pale blue (184, 207, 236) and outlined in black, 16 units of 800 wide:
    // 4 pixels of 200.
    const uint32_t fill = picture.Pixel(100, 100);
    EXPECT_NEAR(int(fill >> 16 & 255), 184, 12) << std::hex << fill;
    EXPECT_NEAR(int(fill >> 8 & 255), 207, 12) << std::hex << fill;
    EXPECT_NEAR(int(fill & 255), 236, 12) << std::hex << fill;
    int darkest = 255;
    for (int x = left; x < left + 6; ++x) {
        const uint32_t p = picture.Pixel(x, 100);
        darkest = std::min(darkest, std::max({int(p >> 16 & 255), int(p >> 8 & 255), int(p & 255)}));
    }
    EXPECT_LT(darkest, 40) << "the black outline";
    // The cache file is what shows next time; a file that is no shape makes nothing.
    EXPECT_TRUE(std::filesystem::exists(NativePath(ThumbnailWritePath(GetPreviewImagePath(path)))));
    const DrawBitmap again = MakeShapePreview(path, false);
    ASSERT_FALSE(again.IsNull());
    EXPECT_EQ(again.Pixel(100, 100), picture.Pixel(100, 100));
    EXPECT_TRUE(MakeShapePreview(L"data\\ui\\arrow\\missing.shp", true).IsNull());
}

// A drawn symbol's thumbnail: drawn over transparent black, which the thumbnail's picture (no
// alpha of its own) shows black; the symbol in the middle.
TEST_F(ModelThumbnailTest, ASymbolsThumbnailShowsItOnABlackBackground)
{
    std::filesystem::create_directories(Home().Path() / "data" / "symbol");
    std::filesystem::copy(ShaderSourceFolder() / ".." / "symbol" / "other", Home().Path() / "data" / "symbol" / "other",
                          std::filesystem::copy_options::recursive);
    RemoveShippedThumbnails(Home().Path() / "data" / "symbol");
    ProgramTextures textures;
    const DrawBitmap picture = MakeSymbolPreview(L"data\\symbol\\other\\North Indicator2.sym", true);
    ASSERT_FALSE(picture.IsNull());
    ASSERT_EQ(picture.Width(), 200);
    ASSERT_EQ(picture.Height(), 200);
    int drawn = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            drawn += (picture.Pixel(x, y) & 0xFFFFFF) > 0x303030;
    for (int corner : {0, 199})
        EXPECT_EQ(picture.Pixel(corner, corner) & 0xFFFFFF, 0u) << "the corner is the clear background";
    EXPECT_GT(drawn, 400) << "the symbol is drawn";
    EXPECT_NE(picture.Pixel(100, 90) & 0xFFFFFF, 0u) << "in the middle";
}

// A symbol's or a plan shape's thumbnail asked for with no cache file (a plant panel's symbol
// row on the tool's first use, a library page of shapes) renders nothing on the spot: the make is
// queued and done a piece at a time (the set-up, the programs' compile, the samples), and its
// picture is the one made at once, kept as the cache file: the symbol on its clear background,
// the shape filled in the middle of white.
TEST_F(ModelThumbnailTest, PlanThumbnailsAreMadeBetweenFrames)
{
    m_device->noAccumulation = true; // one sample: the pieces, not the samples, are tried here
    for (const char* folder : {"symbol/other", "ui/arrow"}) {
        std::filesystem::create_directories(Home().Path() / "data" / folder);
        std::filesystem::copy(ShaderSourceFolder() / ".." / folder, Home().Path() / "data" / folder,
                              std::filesystem::copy_options::recursive);
        RemoveShippedThumbnails(Home().Path() / "data" / folder);
    }
    ProgramTextures textures;
    PlanOutlines outlines;
    ScopedHost<ShapeHost> outlinesGuard(outlines);
    const struct
    {
        std::wstring path;
        std::unique_ptr<PreviewBitmap> (*get)(const std::wstring&);
        DrawBitmap (*make)(const std::wstring&, bool);
        uint32_t corner;
    } cases[] = {
        {L"data\\symbol\\other\\North Indicator2.sym", GetSymbolPreview, MakeSymbolPreview, 0},
        {L"data\\ui\\arrow\\Circle - Filled.shp", GetShapePreview, MakeShapePreview, 0xFFFFFF},
    };
    PreviewMgr& manager = PreviewMgr::Get();
    for (const auto& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.path));
        const std::filesystem::path cache = NativePath(ThumbnailWritePath(GetPreviewImagePath(c.path)));
        const std::unique_ptr<PreviewBitmap> asked = c.get(c.path);
        ASSERT_NE(asked, nullptr);
        EXPECT_TRUE(asked->IsPending());
        EXPECT_TRUE(manager.HasPending());
        EXPECT_FALSE(std::filesystem::exists(cache)) << "nothing rendered yet";
        const uint64_t made = manager.madeCount, piecesBefore = manager.piecesDone;
        for (int turn = 0; asked->IsPending() && turn < 2000; ++turn) {
            manager.MakePending(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_FALSE(manager.HasPending());
        EXPECT_EQ(manager.madeCount, made + 1);
        EXPECT_GE(manager.piecesDone - piecesBefore, 3u) << "the set-up, the compile and the render in pieces";
        EXPECT_TRUE(std::filesystem::exists(cache));
        const DrawBitmap picture = asked->GetBitmap();
        ASSERT_FALSE(picture.IsNull());
        ASSERT_EQ(picture.Width(), 200);
        ASSERT_EQ(picture.Height(), 200);
        EXPECT_EQ(picture.Pixel(0, 0) & 0xFFFFFF, c.corner) << "the corner is the background";
        EXPECT_TRUE(Differs(picture.Pixel(100, 90), c.corner)) << "the item in the middle";
        const DrawBitmap atOnce = c.make(c.path, true);
        ASSERT_FALSE(atOnce.IsNull());
        EXPECT_LE(PointsOff(atOnce, picture), 10) << "the picture made in pieces is the one made at once";
    }
}

// A sky style's thumbnail: three cells of 200 x 200 for 9, 18 and 21 o'clock, the evening darker
// than the day.
TEST_F(ModelThumbnailTest, ASkyStylesThumbnailShowsThreeHours)
{
    RemoveShippedThumbnails(Home().Path() / "data" / "sky");
    const std::wstring path = L"data\\sky\\style\\Sky2.jpg";
    const DrawBitmap picture = MakeStylePreview(path);
    ASSERT_FALSE(picture.IsNull());
    ASSERT_EQ(picture.Width(), 600);
    ASSERT_EQ(picture.Height(), 200);
    auto brightness = [&picture](int cell, int y0, int y1) {
        long sum = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = cell * 200; x < cell * 200 + 200; x += 2) {
                const uint32_t p = picture.Pixel(x, y);
                sum += int(p >> 16 & 255) + int(p >> 8 & 255) + int(p & 255);
            }
        return double(sum) / ((y1 - y0) / 2 * 100);
    };
    // The upper half is sky (the camera looks 30 degrees up).
    const double day = brightness(0, 0, 100), evening = brightness(2, 0, 100);
    EXPECT_GT(day, evening + 30) << day << " " << evening;
    EXPECT_TRUE(std::filesystem::exists(NativePath(ThumbnailWritePath(GetPreviewImagePath(path)))));
    // Any other style shows the default style picture.
    const DrawBitmap other = MakeStylePreview(L"data\\fence\\style\\Picket.sty");
    ASSERT_FALSE(other.IsNull());
    const DrawBitmap standard = LoadPreviewBitmap(L"data\\default\\default_style_preview.dds");
    ASSERT_FALSE(standard.IsNull());
    ASSERT_EQ(other.Width(), standard.Width());
    ASSERT_EQ(other.Height(), standard.Height());
    for (int y = 0; y < other.Height(); y += 7)
        for (int x = 0; x < other.Width(); x += 7)
            ASSERT_EQ(other.Pixel(x, y), standard.Pixel(x, y)) << x << " " << y;
}

// Every deck, fence, house, pond, pool, deck type and accent style the program ships shows a
// thumbnail of its own in its panel row and its wizard's style page, not the neutral swatch of a
// style without one: its cache file lies beside it.
TEST_F(ModelThumbnailTest, EveryShippedStyleHasAThumbnailOfItsOwn)
{
    // The data folder the program ships: the source tree's.
    const char* source = std::getenv("SODWICK_SOURCE_DIR");
    ASSERT_TRUE(source && *source);
    const std::wstring previous = ProgramFolder();
    SetProgramFolder(FromNativePath(source) + L"\\");
    struct Restore
    {
        std::wstring folder;
        ~Restore() { SetProgramFolder(folder); }
    } restore{previous};
    const DrawBitmap standard = LoadPreviewBitmap(L"data\\default\\default_style_preview.dds");
    ASSERT_FALSE(standard.IsNull());
    struct Case
    {
        const wchar_t* folder;
        int atLeast;
    };
    for (const Case& c : {Case{L"data\\deck_fence\\deck_style\\", 3}, Case{L"data\\deck_fence\\fence_style\\", 3},
                          Case{L"data\\building\\style\\", 2}, Case{L"data\\pond\\", 2},
                          Case{L"data\\pool\\style\\", 1}, Case{L"data\\deck_fence\\deck_type\\", 2},
                          Case{L"data\\accent\\style\\", 1}}) {
        const std::filesystem::path folder = NativePath(ResolvePath(c.folder));
        int styles = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() != ".sty")
                continue;
            ++styles;
            const std::wstring path = c.folder + entry.path().filename().wstring();
            SCOPED_TRACE(WideToUtf8(path));
            const DrawBitmap picture = MakeStylePreview(path);
            ASSERT_FALSE(picture.IsNull());
            ASSERT_EQ(picture.Width(), 200);
            ASSERT_EQ(picture.Height(), 200);
            int differing = 0, sampled = 0;
            std::set<uint32_t> colours;
            for (int y = 0; y < 200; y += 5)
                for (int x = 0; x < 200; x += 5, ++sampled) {
                    differing += picture.Pixel(x, y) != standard.Pixel(x, y);
                    colours.insert(picture.Pixel(x, y));
                }
            EXPECT_GT(differing, sampled * 9 / 10);
            // More than the swatch's two (a fence's flat drawing has four).
            EXPECT_GE(colours.size(), 3u);
        }
        EXPECT_GE(styles, c.atLeast) << WideToUtf8(c.folder);
    }
}

// Every item the program ships for its library shows its thumbnail at its first request: the
// picture shipped beside it (data\accessory\preview\preview_Bench.dds for data\accessory\Bench.bfm)
// is read, nothing is rendered, queued or written, so a browser opened for the first time shows
// its pictures at once. Models are 200 x 200 (a high-detail plant's four seasons 800 x 200), a sky
// style's three hours 600 x 200.
TEST_F(ModelThumbnailTest, EveryShippedItemReadsTheThumbnailShippedBesideIt)
{
    const char* source = std::getenv("SODWICK_SOURCE_DIR");
    ASSERT_TRUE(source && *source);
    const std::wstring previous = ProgramFolder();
    SetProgramFolder(FromNativePath(source) + L"\\");
    // A cache folder of the test's own: a copy made there would show a render.
    const char* cacheBefore = std::getenv("XDG_CACHE_HOME");
    const std::string keptCache = cacheBefore ? cacheBefore : "";
    const std::filesystem::path cache = Home().Path() / "shipped-cache";
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    struct Restore
    {
        std::wstring folder;
        std::string cache;
        bool hadCache;
        ~Restore()
        {
            SetProgramFolder(folder);
            if (hadCache)
                setenv("XDG_CACHE_HOME", cache.c_str(), 1);
            else
                unsetenv("XDG_CACHE_HOME");
        }
    } restore{previous, keptCache, cacheBefore != nullptr};

    const std::filesystem::path data = std::filesystem::path(source) / "data";
    int items = 0;
    for (auto it = std::filesystem::recursive_directory_iterator(data); it != std::filesystem::recursive_directory_iterator(); ++it) {
        const std::filesystem::path relative = std::filesystem::relative(it->path(), std::filesystem::path(source));
        if (it->is_directory()) {
            // The program's own pieces that no library lists (the stand-ins for what is missing,
            // the interface's models, the samples, the leaves trees are grown with), and the
            // thumbnails themselves.
            const std::string folder = relative.generic_string();
            if (folder == "data/default" || folder == "data/ui" || folder == "data/samples" ||
                folder == "data/hdplant/form" || it->path().filename() == "preview")
                it.disable_recursion_pending();
            continue;
        }
        std::wstring item = FromNativePath(relative.string());
        std::replace(item.begin(), item.end(), L'/', L'\\');
        const int kind = GetFileKind(item);
        const std::wstring_view skyStyles = L"data\\sky\\style\\";
        const bool sky = kind == 0 && StartsWithNoCase(item, skyStyles) && item.find(L'\\', skyStyles.size()) == std::wstring::npos;
        std::unique_ptr<PreviewBitmap> shown;
        if (kind == 2 || kind == 14)
            shown = GetModelPreview(item);
        else if (kind == 11)
            shown = GetShapePreview(item);
        else if (kind == 12)
            shown = GetSymbolPreview(item);
        else if (kind == 15)
            shown = GetIesPreview(item);
        else if (sky)
            shown = GetStylePreview(item);
        else
            continue;
        ++items;
        SCOPED_TRACE(WideToUtf8(item));
        ASSERT_TRUE(shown);
        EXPECT_FALSE(shown->IsPending()) << "queued for a render";
        EXPECT_FALSE(shown->GetBitmap().IsNull());
        EXPECT_EQ(shown->GetHeight(), 200);
        if (sky)
            EXPECT_EQ(shown->GetWidth(), 600);
        else if (kind == 2 || kind == 14)
            EXPECT_TRUE(shown->GetWidth() == 200 || shown->GetWidth() == 800) << shown->GetWidth();
        else
            EXPECT_EQ(shown->GetWidth(), 200);
        EXPECT_FALSE(std::filesystem::exists(NativePath(ThumbnailWritePath(GetPreviewImagePath(item)))))
            << "made again";
    }
    EXPECT_FALSE(PreviewMgr::Get().HasPending());
    PreviewMgr::Get().CancelPending();
    // The accessories, plants, fences, lights, symbols, wildlife, ... the program ships.
    EXPECT_GE(items, 90);
}

// The sun of each hour of a sky style's picture: an evening hour takes the morning's twelve
// before, noon is turned off the zenith to 80 degrees, the ends held to 10 and 170.
TEST(SkyPictureSun, EachHoursAngle)
{
    const struct
    {
        float hour, degrees;
    } cases[] = {{20, 30}, {8, 30}, {12, 80}, {12.5f, 80}, {13, 105}, {9, 45}, {18, 170}, {21, 45}, {6, 10}, {3, 135}, {0, 80}};
    for (const auto& c : cases)
        EXPECT_NEAR(SkyPictureSunAngle(c.hour), c.degrees, 1e-4f) << c.hour;
}

// A light profile's thumbnail (of a profile as the import writes it): the stage lit by the profile
// alone, 200 x 200, its brightest light scaled to full: the wall below the light bright, the dark
// beyond its reach.
TEST_F(ModelThumbnailTest, ALightProfilesThumbnailShowsItsLightOnTheStage)
{
    for (const char* folder : {"ui", "light"}) {
        std::filesystem::create_directories(Home().Path() / "data" / folder);
        std::filesystem::copy(ShaderSourceFolder() / ".." / folder, Home().Path() / "data" / folder,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
        RemoveShippedThumbnails(Home().Path() / "data" / folder);
    }
    ProgramTextures textures;
    const std::wstring profile = L"data\\light\\profile\\Light Profile14.dds";
    const std::wstring cache = GetPreviewImagePath(profile);
    const DrawBitmap picture = MakeIesPreview(cache, profile);
    ASSERT_FALSE(picture.IsNull());
    ASSERT_EQ(picture.Width(), 200);
    ASSERT_EQ(picture.Height(), 200);
    int brightest = 0;
    long sum = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            const uint32_t p = picture.Pixel(x, y);
            const int v = std::max({int(p >> 16 & 255), int(p >> 8 & 255), int(p & 255)});
            brightest = std::max(brightest, v);
            sum += v;
        }
    EXPECT_GT(brightest, 200) << "the light's brightest spot near full";
    EXPECT_LT(sum / (200 * 200), brightest - 40) << "the light has a shape, not a flat fill";
    // Where the light falls. It hangs on the camera's axis (x = 0), 1.5 before the wall, and
    // aims straight down: seen from (0, 6, -24) through a 60 degree field, the light itself is
    // 10 / 22.5 / tan(30) = 0.77 of the half height above the middle, row 23; the wall meets the
    // floor 6 / 24 / tan(30) = 0.43 of it below, row 143. What it lights most is the wall just
    // below it: the brightest quarter of the picture's light lies between those rows, and as
    // much of it left of the middle column as right of it.
    double weight = 0, row = 0, left = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            const uint32_t p = picture.Pixel(x, y);
            const int v = std::max({int(p >> 16 & 255), int(p >> 8 & 255), int(p & 255)});
            if (v * 4 < brightest * 3)
                continue;
            weight += v;
            row += double(v) * y;
            if (x < 100)
                left += v;
        }
    ASSERT_GT(weight, 0);
    EXPECT_GT(row / weight, 23 + 8) << "the light's spot below the light";
    EXPECT_LT(row / weight, 143) << "the light's spot above the floor";
    EXPECT_NEAR(left / weight, 0.5, 0.1) << "the light's spot on both sides of the middle";
    EXPECT_TRUE(std::filesystem::exists(NativePath(ThumbnailWritePath(cache))));
}

namespace {

// A standing panel 40 wide and 60 high facing +z: one mesh of four vertices, seen from both
// sides, painted from a picture the file names, in the file's colour (a picture's colour is
// read as white: only its alpha counts).
std::string ModelThumbnailPanelFile(const std::string& picture, const float colour[4], int meshes)
{
    fixture::MeshSpec mesh;
    const Vec3 n{0, 0, 1};
    mesh.vertices = {{{-20, 0, 0}, n, 0, 1}, {{20, 0, 0}, n, 1, 1}, {{20, 60, 0}, n, 1, 0}, {{-20, 60, 0}, n, 0, 0}};
    mesh.indices = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
    mesh.material.name = "panel";
    mesh.material.texture = picture;
    std::copy_n(colour, 4, mesh.material.color);
    mesh.material.flags = 0x2 | 0x1; // values valid, drawn from both sides
    fixture::PartSpec root;
    root.name = "panel";
    for (int k = 0; k < meshes; ++k)
        root.meshes.push_back(mesh);
    return fixture::Writer(107).File(root);
}

void ModelThumbnailWrite(const std::filesystem::path& file, const std::string& bytes)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    ASSERT_TRUE(out.good()) << file;
}

// An opaque red picture of 4 x 4 as an uncompressed 32-bit TGA (blue, green, red, alpha).
std::string ModelThumbnailRedTga()
{
    std::string bytes(18, '\0');
    bytes[2] = 2;
    bytes[12] = 4, bytes[14] = 4;
    bytes[16] = 32, bytes[17] = 0x28;
    for (int i = 0; i < 16; ++i)
        bytes += std::string{char(0x10), char(0x10), char(0xE0), char(0xFF)};
    return bytes;
}

} // namespace

// A door's thumbnail shows its model in opaque white over its picture: a loaded door of one
// four-vertex mesh painted from a ".tga" picture, see-through in its file, is shown opaque,
// where the same model placed as an accessory lets the background through; the colour is taken
// byte by byte, and a model of two meshes is left as it is.
TEST_F(ModelThumbnailTest, ADoorsThumbnailShowsTheLoadedModelWhite)
{
    ProgramTextures textures;
    const float faint[4] = {1, 1, 1, 0.3f};
    const std::filesystem::path data = Home().Path() / "data";
    const std::string panel = ModelThumbnailPanelFile("data\\building\\door\\panel.tga", faint, 1);
    ModelThumbnailWrite(data / "building" / "door" / "panel.tga", ModelThumbnailRedTga());
    ModelThumbnailWrite(data / "building" / "door" / "door153.bfm", panel);
    ModelThumbnailWrite(data / "accessory" / "door153.bfm", panel);
    ModelThumbnailWrite(data / "building" / "door" / "door154.bfm",
                        ModelThumbnailPanelFile("data\\building\\door\\panel.tga", faint, 2));

    // A copy of a loaded model, as the program's model store gives it.
    auto copyOf = [](const std::wstring& path) {
        auto shared = std::make_unique<Model>(path);
        EXPECT_TRUE(shared->Load()) << WideToUtf8(path);
        auto copy = std::make_unique<Model>(path + L"|1");
        copy->CopyFrom(*shared);
        return std::pair{std::move(shared), std::move(copy)};
    };
    auto meshesOf = [](Model& model) {
        std::vector<ModelMesh*> meshes;
        if (model.Root())
            model.Root()->CollectMeshes(meshes, true, -1);
        return meshes;
    };
    {
        auto [shared, copy] = copyOf(L"data\\building\\door\\door153.bfm");
        const std::vector<ModelMesh*> meshes = meshesOf(*copy);
        ASSERT_EQ(meshes.size(), 1u);
        ASSERT_NE(meshes[0]->material.GetColorTexturePath().find(L"panel.tga"), std::wstring::npos);
        copy->SetSolidColorIfTga(0x4080FF20u);
        const float* c = meshes[0]->material.GetColor();
        EXPECT_FLOAT_EQ(c[0], 0x20 / 255.0f) << "red in the low byte";
        EXPECT_FLOAT_EQ(c[1], 0xFF / 255.0f);
        EXPECT_FLOAT_EQ(c[2], 0x80 / 255.0f);
        EXPECT_FLOAT_EQ(c[3], 0x40 / 255.0f);
        EXPECT_EQ(meshes[0]->material.type, 12u);
        EXPECT_FLOAT_EQ(meshesOf(*shared)[0]->material.GetColor()[3], 0.3f) << "the shared model keeps its own";
    }
    {
        auto [shared, pair] = copyOf(L"data\\building\\door\\door154.bfm");
        pair->SetSolidColorIfTga(0xFFFFFFFFu);
        const std::vector<ModelMesh*> meshes = meshesOf(*pair);
        ASSERT_EQ(meshes.size(), 2u);
        EXPECT_FLOAT_EQ(meshes[0]->material.GetColor()[3], 0.3f) << "two meshes: left as they are";
        EXPECT_NE(meshes[0]->material.type, 12u);
    }

    // The thumbnails: the door's panel opaque red, the accessory's the background seen through red.
    const DrawBitmap door = MakeModelPreview(L"data\\building\\door\\door153.bfm", true, nullptr);
    ASSERT_FALSE(door.IsNull());
    const auto accessory = RenderModelThumbnail(L"data\\accessory\\door153.bfm", nullptr, 0.2f, 200, 200, 2, 32);
    ASSERT_TRUE(accessory);
    // The render's pixels are red, green, blue, alpha from the low byte; the bitmap's red is
    // in the third byte.
    const uint32_t opaque = door.Pixel(100, 100), raw = PixelOf(accessory->GetImages()[0], 100, 100);
    const uint32_t seen = (raw & 0xFF00FF00u) | (raw >> 16 & 0xFF) | (raw & 0xFF) << 16;
    EXPECT_GT(int(opaque >> 16 & 255), int(opaque >> 8 & 255) + 60) << std::hex << opaque << ": the picture's red";
    EXPECT_LT(int(opaque >> 8 & 255), 0x30) << std::hex << opaque << ": nothing seen through it";
    EXPECT_GT(int(seen >> 8 & 255), int(opaque >> 8 & 255) + 40) << std::hex << seen << " over " << opaque
                                                                  << ": the grey background shows through";
}

// Sharpen index 2 is the kernel of centre weight 25 and -2 on the four edge neighbours, over 17:
// every inner pixel of the sharpened render is that of the plain one (index 0), border pixels
// are as they were.
TEST_F(ModelThumbnailTest, SharpenIndexTwoWeighsTheCentre25Over17)
{
    std::unique_ptr<Model> model = RedBox(60, 90, 60);
    const auto plain = RenderModelThumbnail(L"box", model.get(), 0.2f, 200, 200, 0, 32);
    const auto sharp = RenderModelThumbnail(L"box", model.get(), 0.2f, 200, 200, 2, 32);
    ASSERT_TRUE(plain && sharp);
    const texkit::Image &a = plain->GetImages()[0], &b = sharp->GetImages()[0];
    auto channel = [](const texkit::Image& image, int x, int y, int c) { return int(PixelOf(image, x, y) >> (8 * c) & 255); };
    int changed = 0, wrong = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            for (int c = 0; c < 3; ++c) {
                int expected = channel(a, x, y, c);
                if (x > 0 && y > 0 && x < 199 && y < 199) {
                    const int sum = 25 * expected - 2 * (channel(a, x - 1, y, c) + channel(a, x + 1, y, c) +
                                                         channel(a, x, y - 1, c) + channel(a, x, y + 1, c));
                    expected = std::clamp(int(std::lround(sum / 17.0)), 0, 255);
                }
                const int got = channel(b, x, y, c);
                wrong += std::abs(got - expected) > 1;
                changed += got != channel(a, x, y, c);
            }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(changed, 100) << "the model's edges are sharpened";
}

// A plant symbol made by the symbol wizard: the selected plan drawing rendered into the picture,
// its thumbnail made at once, the information box 8434 shown, and no temporary symbol file left.
TEST_F(ModelThumbnailTest, APlantSymbolFromTheWizardIsAPictureWithItsThumbnail)
{
    ProgramTextures textures;
    auto* scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
    ASSERT_NE(scene, nullptr);
    App::SetScene(scene);
    scene->ResetDesign();
    auto* rect = static_cast<Object*>(ObjectTable::CreateControl(ClassIds::CadRect));
    ASSERT_NE(rect, nullptr);
    scene->AddObject(rect);
    rect->Select(true);

    SymbolTypeWizPage type(L"Symbol Creation Wizard");
    type.type = SymbolTypeWizPage::kPlant;
    SymbolCreationWizPage2 file(&type);
    file.OnSetActive();
    ASSERT_TRUE(file.SetTarget(file.customFolder + L"box.tga"));
    const std::filesystem::path temp = NativePath(CustomDataFolder() + L"temp\\");
    auto symbolFiles = [&] {
        int n = 0;
        if (std::filesystem::exists(temp))
            for (const auto& entry : std::filesystem::directory_iterator(temp))
                n += entry.path().extension() == ".sym";
        return n;
    };
    const int before = symbolFiles();
    LogCapture capture;
    SymbolCreationWizPage3 finish(&type, &file);
    const bool made = finish.OnWizardFinish();
    App::SetScene(nullptr);
    App::DestroyControl(scene);
    ASSERT_TRUE(made);
    EXPECT_TRUE(std::filesystem::exists(NativePath(file.target)));
    EXPECT_NE(capture.Text().find(L"Message box 8434"), std::wstring::npos);
    EXPECT_EQ(symbolFiles(), before) << "no temporary symbol file left";
    const PreviewEntry& shown = PreviewMgr::Get().RequestPreview(MakeRelativePath(file.target));
    ASSERT_FALSE(shown.bitmap.IsNull()) << "the thumbnail is made at once";
    EXPECT_EQ(shown.bitmap.Width(), 200);
}
