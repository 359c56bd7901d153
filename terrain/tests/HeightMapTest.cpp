/*
 * Checks a modifier that turns the grey of a picture into ground offsets across its rectangle. The
 * fixture's pictures are built in memory and found by name through its design host, so those tests
 * need no image files; the last test does read one, for the case where the host's texture has no
 * pixels. Run passes the terrain and the map through one update, while other tests call Rebuild
 * and read SampleAt, which gives the map's own offset without the ground.
 */
#include "core/MathConst.h"
#include "core/Mat4.h"
#include "core/Rect2.h"
#include "core/WaitCursor.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "document/SuperFileMgr.h"
#include "objects/tests/FakeDesignHost.h"
#include "platform/texkit/TexImage.h"
#include "render/Texture.h"
#include "terrain/HeightMap.h"
#include "terrain/tests/TerrainFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

namespace {

// Pictures made in memory, found by name through the terrain's texture hook.
std::map<std::wstring, std::unique_ptr<Texture>>& Pictures()
{
    // Built on first use. The map owns the textures, so a pointer from FindPicture lasts only
    // until its entry is replaced or the map is cleared.
    static std::map<std::wstring, std::unique_ptr<Texture>> pictures;
    return pictures;
}

Texture* FindPicture(const std::wstring& name, uint32_t)
{
    auto it = Pictures().find(name);
    return it == Pictures().end() ? nullptr : it->second.get();
}

// A picture of w x h pixels coloured by pixel(column, row) as 0xRRGGBB.
void MakePicture(const std::wstring& name, uint32_t w, uint32_t h, uint32_t (*pixel)(uint32_t, uint32_t))
{
    auto texture = std::make_unique<Texture>(name, HeightMap::kKeepPixels);
    texkit::ScratchImage image;
    image.Initialize2D(texkit::kR8G8B8A8, w, h, 1, 1);
    const texkit::Image& im = image.GetImages()[0];
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
            // Rows are stepped by rowPitch, which may be longer than w * 4. The bytes go in as
            // red, green, blue and an opaque alpha: 0x64C832 becomes 100, 200, 50, 255.
            uint8_t* p = im.pixels + y * im.rowPitch + x * 4;
            const uint32_t c = pixel(x, y);
            p[0] = uint8_t(c >> 16), p[1] = uint8_t(c >> 8), p[2] = uint8_t(c), p[3] = 255;
        }
    texture->SetImage(std::move(image));
    texture->width = w;
    texture->height = h;
    Pictures()[name] = std::move(texture);
}

class HeightMapTerrain : public TerrainFixture
{
protected:
    // guard is built from design, so design must stand first. Members are destroyed in reverse
    // order, so the map goes while the host is still there.
    TextureLoadingDesignHost design{&FindPicture};
    ScopedHost<DesignHost> guard{design};
    void SetUp() override
    {
        TerrainFixture::SetUp();
        settings->TerrainResIndex = 3;
        MakeLot(1200, 1200);
        MakePicture(L"white.bmp", 4, 4, [](uint32_t, uint32_t) { return 0xFFFFFFu; });
        MakePicture(L"mixed.bmp", 4, 4, [](uint32_t, uint32_t) { return 0x64C832u; });  // (100, 200, 50)
        // Column 0 red, the rest black; row 0 green in column 1.
        MakePicture(L"corner.bmp", 2, 2, [](uint32_t x, uint32_t y) {
            return x == 0 ? 0xFF0000u : (y == 0 ? 0x00FF00u : 0u);
        });
        map.InitFromCorners({900, 0, 900}, {300, 0, 300});
        map.TopologyHeight = 48;
    }
    void TearDown() override
    {
        // The map is a member and outlives this call, so its picture is changed before the
        // textures that Pictures owns are destroyed.
        map.SetPicture(L"");
        Pictures().clear();
    }
    void Run()
    {
        std::vector<Object*> list{&terrain, &map};
        Rect2 dirty = kEmptyRect2;
        std::unique_ptr<WaitCursor> wait;
        terrain.Update(list, dirty, wait);
        map.ClearChangeMask();
    }
    float At(float x, float z) { return terrain.GetGridHeightAt({x, 0, z}); }

    HeightMap map;
};

}  // namespace

TEST_F(HeightMapTerrain, WhiteRaisesTheWholeRectangleAndSlopesOffAtItsEdges)
{
    map.SetProperty(13, L"white.bmp");
    Run();
    ASSERT_FALSE(map.offsetRect.IsEmpty());
    // Full height is asked for from 49 inches inside the edge; nearer to it the ground may slope.
    // Swapping x and z tests both directions.
    for (float x = 300 + 49; x <= 900 - 49; x += 7)
        for (float z : {349.0f, 600.0f, 851.0f}) {
            ASSERT_NEAR(At(x, z), 48.0f, 1e-3f) << x << "," << z;
            ASSERT_NEAR(At(z, x), 48.0f, 1e-3f) << z << "," << x;
        }
    for (float x : {0.0f, 250.0f, 950.0f, 1200.0f})
        EXPECT_EQ(At(x, 600), 0.0f) << x;
    EXPECT_EQ(At(294, 600), 0.0f);

    // A negative height lowers the ground as far.
    map.SetProperty(17, L"-48");
    Run();
    EXPECT_NEAR(At(600, 600), -48.0f, 1e-3f);
}

TEST_F(HeightMapTerrain, GreyIsTheWeightedSumOfTheColours)
{
    map.SetProperty(13, L"mixed.bmp");
    Run();
    // The grey is 0.3 * 100 + 0.59 * 200 + 0.11 * 50 = 153.5, and 153.5 / 255 * 48 = 28.894.
    EXPECT_NEAR(At(600, 600), 28.894f, 1e-3f);
}

TEST_F(HeightMapTerrain, PictureLiesColumnZeroAtMinusXRowZeroAtPlusZ)
{
    map.SetProperty(13, L"corner.bmp");
    // With a height of 255 a sample equals the grey value: 76.5 for full red and 0.59 * 255 =
    // 150.45 for full green. The probes at 400 and 800 sit a sixth of the way in from the edges,
    // well inside one pixel of the 2 by 2 picture.
    map.TopologyHeight = 255;
    map.Rebuild();
    // Red (grey 0.3 x 255) along the -x half, green only in the +x, +z quarter.
    EXPECT_NEAR(map.SampleAt(400, 400), 76.5f, 1e-3f);
    EXPECT_NEAR(map.SampleAt(400, 800), 76.5f, 1e-3f);
    EXPECT_NEAR(map.SampleAt(800, 800), 150.45f, 1e-3f);
    EXPECT_EQ(map.SampleAt(800, 400), 0.0f);
    // The edges still sample the picture; just past them nothing.
    EXPECT_NEAR(map.SampleAt(300, 600), 76.5f, 1e-3f);
    EXPECT_EQ(map.SampleAt(299.9f, 600), 0.0f);
    EXPECT_EQ(map.SampleAt(600, 900.1f), 0.0f);

    // Mirrored, the picture flips along the length.
    map.Mirror = true;
    // Mirror was written directly, so the matrix is brought up to date before the samples are
    // built again. The green quarter then lies at low z.
    map.UpdateMatrix();
    map.Rebuild();
    EXPECT_NEAR(map.SampleAt(800, 400), 150.45f, 1e-3f);
    EXPECT_EQ(map.SampleAt(800, 800), 0.0f);
}

TEST_F(HeightMapTerrain, FlatResolutionLeavesTheGroundAlone)
{
    map.SetProperty(13, L"white.bmp");
    settings->TerrainResIndex = 1;
    Run();
    EXPECT_TRUE(map.offsetRect.IsEmpty());
    EXPECT_EQ(At(600, 600), 0.0f);
}

TEST(HeightMap, RowsAndTransforms)
{
    HeightMap m;
    m.InitFromCorners({100, 0, 100}, {50000, 0, 110});
    EXPECT_EQ(m.Width, 36000.0f);
    EXPECT_EQ(m.Length, 60.0f);
    EXPECT_EQ(m.Pos.y, 0.0f);

    struct Case {
        int id;
        const wchar_t* text;
        const wchar_t* expect;
    };
    const Case cases[] = {
        {15, L"0", L"60.000000"},      {15, L"1e9", L"36000.000000"}, {16, L"240", L"240.000000"},
        {17, L"-5000", L"-3600.000000"}, {17, L"nan", L"-3600.000000"}, {17, L"oops", L"-3600.000000"},
    };
    // The cases share one map and build on each other: nan and oops are refused, so the row still
    // shows the -3600 that -5000 was cut to.
    for (const Case& c : cases) {
        m.SetProperty(c.id, c.text);
        std::wstring value;
        m.GetProperty(c.id, value);
        EXPECT_EQ(value, c.expect) << c.id << " " << c.text;
    }

    // The third argument is the angle at the start, to which the fourth is added: 0 + 3, then 3 +
    // 3. The 6 is left as it is here, whereas TransformShape below ends at 6 - 2 pi, about -0.28,
    // for the same turn.
    m.Rotate(m.Pos, m.Pos, m.Angle, 3.0f);
    m.Rotate(m.Pos, m.Pos, m.Angle, 3.0f);
    EXPECT_FLOAT_EQ(m.Angle, 6.0f);

    m.Angle = 0;
    m.UpdateMatrix();
    Mat4 turn = kIdentityMatrix;
    Mat4RotateY(turn, 6.0f);
    m.TransformShape(turn);
    EXPECT_NEAR(m.Angle, 6.0f - kTwoPi, 1e-4f);
    EXPECT_FALSE(m.Mirror);
    Mat4 mirror = kIdentityMatrix;
    Mat4Scale(mirror, 1, 1, -1);
    m.TransformShape(mirror);
    EXPECT_TRUE(m.Mirror);
    m.TransformShape(mirror);
    EXPECT_FALSE(m.Mirror);
}

TEST(HeightMap, DesignFileKeys)
{
    HeightMap m;
    m.InitFromCorners({100, 0, 100}, {400, 0, 700});
    m.TopologyHeight = -12.5f;
    m.Angle = 6.0f;
    m.Mirror = true;
    m.UpdatePriority = 0x04000010;
    m.SetProperty(14, L"2,3.0000,1,C4278190335");
    PersistStream out;
    m.Save(out);
    {
        PersistStream in(out.Text());
        HeightMap h;
        h.Load(in);
        EXPECT_EQ(h.Pos.x, 250.0f);
        EXPECT_EQ(h.Width, 300.0f);
        EXPECT_EQ(h.Length, 600.0f);
        EXPECT_EQ(h.Angle, 6.0f);
        EXPECT_EQ(h.TopologyHeight, -12.5f);
        EXPECT_TRUE(h.Mirror);
        EXPECT_EQ(h.UpdatePriority, 0x04000010u);
        EXPECT_EQ(h.LineStyle, L"2,3.0000,1,C4278190335");
    }
    struct Case {
        const wchar_t* text;
        uint32_t priority;
        float width;
        float height;
        bool mirror;
    };
    // A width that is not a number falls back to 60 and a height that is not finite to 0. Finite
    // values are held to their range, so a width of 0 becomes 60 and a height of -9000 becomes
    // -3600.
    const Case cases[] = {
        {L"UpdatePriority=305419896\n", 70538872u, 60.0f, 0.0f, false},
        {L"Width=0\nMirror=1\n", 0x047FFFFFu, 60.0f, 0.0f, true},
        {L"Width=nan\nTopologyHeight=inf\nMirror=0\n", 0x047FFFFFu, 60.0f, 0.0f, false},
        {L"Width=1e30\nTopologyHeight=-9000\n", 0x047FFFFFu, 36000.0f, -3600.0f, false},
    };
    for (const Case& c : cases) {
        PersistStream in(c.text);
        HeightMap h;
        h.Load(in);
        EXPECT_EQ(h.UpdatePriority, c.priority) << c.text;
        EXPECT_EQ(h.Width, c.width) << c.text;
        EXPECT_EQ(h.TopologyHeight, c.height) << c.text;
        EXPECT_EQ(h.Mirror, c.mirror) << c.text;
        std::wstring name;
        h.GetProperty(13, name);
        EXPECT_EQ(name, HeightMap::kDefaultPicture) << c.text;
    }
}

// A picture of that name loaded for drawing only holds no pixels: the map reads the file itself.
TEST(HeightMap, PictureLoadedWithoutPixelsIsReadAgain)
{
    TempFolder home;
    const char* source = std::getenv("SODWICK_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::filesystem::create_directories(home.Path() / "data" / "heightmap");
    std::filesystem::copy_file(std::filesystem::path(source) / "data" / "heightmap" / "sample1.bmp",
                               home.Path() / "data" / "heightmap" / "sample1.bmp");
    SetProgramFolder(FromNativePath(home.Path().string()));
    SuperFileMgr::Create();
    // Static, so the lambda can use it without a capture and it outlives the map. It is made
    // without the kKeepPixels flag.
    static Texture drawnOnly(HeightMap::kDefaultPicture, 0);
    TextureLoadingDesignHost design([](const std::wstring&, uint32_t) { return &drawnOnly; });
    ScopedHost<DesignHost> guard(design);
    {
        // The inner scope ends the map before the file manager is destroyed.
        HeightMap m;
        m.InitFromCorners({0, 0, 0}, {640, 0, 640});
        m.SetPicture(HeightMap::kDefaultPicture);
        // The map has let go of the host's texture and holds another one that has pixels, 64 of
        // them across.
        EXPECT_EQ(drawnOnly.useCount, 0);
        ASSERT_NE(m.Picture(), nullptr);
        ASSERT_NE(m.Picture()->Pixels(), nullptr);
        EXPECT_EQ(m.Picture()->width, 64u);
        m.TopologyHeight = 100;
        m.Rebuild();
        EXPECT_GT(m.SampleAt(320, 320), 90.0f);  // the mound's white top
        EXPECT_EQ(m.SampleAt(1, 1), 0.0f);       // its black corner
    }
    SuperFileMgr::Destroy();
}
