// The plant label: its class defaults, the keys a document may lack, the picture cache's name
// and the circle round its picture.
#include "plan/objects/CadPlantLabel.h"

#include "core/StringTable.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "objects/properties/PropList.h"
#include "plan/objects/CadSymbol.h"
#include "platform/window/WindowHandle.h"
#include "render/RText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <string>

namespace {

// Checks what a plant label takes from its defaults table, from a sparse section and from its
// path, and which outline a rebuild puts round its picture. The window system, the string table
// and the class defaults are set up once for the whole suite, and the window system is stopped
// after the last test. Each test makes its own labels and fills them through Setup, Load or the
// Path field, so the tests share only the class table.
class CadPlantLabels : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(StartWindowSystem());
        StringTable::LoadProgram("designer");
        CadPlantLabel::InitDefaultProps();
    }
    static void TearDownTestSuite() { StopWindowSystem(); }
};

} // namespace

TEST_F(CadPlantLabels, ClassDefaultsAndANewLabel)
{
    const PropList& t = CadPlantLabel::DefaultProps();
    EXPECT_EQ(t.ValueOf(13), L"data\\plant_picture\\Bottle Palm.tga");
    // The table holds text; numeric rows are compared as numbers, so the count of decimals they
    // are written with does not matter.
    EXPECT_FLOAT_EQ(std::wcstof(t.ValueOf(14).c_str(), nullptr), 60.0f);
    EXPECT_EQ(t.ValueOf(17), L"3");
    EXPECT_EQ(t.ValueOf(27), L"4");
    EXPECT_EQ(t.ValueOf(32), L"4294967295");
    EXPECT_FLOAT_EQ(std::wcstof(t.ValueOf(33).c_str(), nullptr), 0.0f);
    EXPECT_EQ(t.Find(25), nullptr);

    // A label has its picture symbol and a fully opaque fill as soon as it is constructed; text,
    // path, outline kind and size are checked after Setup has read the table.
    CadPlantLabel label;
    EXPECT_EQ(label.TextAlign, CadPlantLabel::AlignAuto);
    EXPECT_FLOAT_EQ(label.FillTransp, 0.0f);
    ASSERT_NE(label.PictureSymbol, nullptr);
    label.Setup({{0, 0, 0}, {200, 0, 0}}, {0, 0}, nullptr, t);
    std::wstring plain;
    label.Text->GetPlainText(plain);
    EXPECT_EQ(plain, L"<COM>\n<BOT>");
    EXPECT_EQ(label.Path, L"data\\plant_picture\\Bottle Palm.tga");
    EXPECT_EQ(label.TextOutline, 3);
    EXPECT_FLOAT_EQ(label.Size, 60.0f);
}

TEST_F(CadPlantLabels, ADocumentWithoutFillAndPlacementKeysLoadsWithoutFillOnTheLeft)
{
    CadPlantLabel label;
    PersistStream in(std::wstring(L"Index=-1\r\nMagic=0\r\nRenderPriority=318767104\r\nVersion=100\r\n"
                                  L"Path=data\\plant_picture\\Bottle Palm.tga\r\n"));
    // A new label starts with a fill transparency of 0, so the 100 expected here shows that Load
    // itself puts in a value for the missing key.
    label.Load(in);
    EXPECT_FLOAT_EQ(label.FillTransp, 100.0f);
    EXPECT_EQ(label.TextAlign, 0);
}

TEST_F(CadPlantLabels, TheCircleRunsThroughTheCornersOfTheSquarePicture)
{
    CadPlantLabel label;
    label.Setup({{0, 0, 0}, {300, 0, 0}}, {0, 0}, nullptr, CadPlantLabel::DefaultProps());
    // A square picture: 60 across, the circle through the corners of 60 x 60.
    label.PictureSymbol->NaturalSize[0] = label.PictureSymbol->NaturalSize[1] = 64.0f;
    label.Rebuild();
    // With an empty outline the loop below would pass without checking anything.
    ASSERT_FALSE(label.PictureOutline.points.empty());
    // The picture is centred on the leader's last point, x = 300. Half of 60 is 30, and the
    // distance to a corner is the root of 30 * 30 + 30 * 30, about 42.43.
    for (const Vec3& p : label.PictureOutline.points)
        EXPECT_NEAR(std::hypot(p.x - 300.0f, p.z), 42.43f, 0.6f);
    // A rectangle grows by 5 % of 60 on each side: 66 across.
    label.TextOutline = 1;
    label.Rebuild();
    float minX = 1e9f, maxX = -1e9f;
    for (const Vec3& p : label.PictureOutline.points)
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    EXPECT_NEAR(maxX - minX, 66.0f, 0.01f);
}

TEST_F(CadPlantLabels, TheCacheIsNamedByTheTitleAndOnlyInItsFolder)
{
    const struct
    {
        const wchar_t* path;
        const wchar_t* cache; // empty: none
    } cases[] = {
        {L"data\\plant2\\Foo.bfm", L"plant_label\\cache\\Foo.dds"},
        {L"data/plant2/Foo.bfm", L"plant_label\\cache\\Foo.dds"},
        {L"data\\tree\\Oak.hdt*4", L"plant_label\\cache\\Oak.dds"},
        {L"data\\plant2\\..", L""},
        {L"data\\plant2\\.", L""},
        {L"data\\plant2\\", L""},
    };
    for (const auto& c : cases) {
        CadPlantLabel label;
        label.Path = c.path;
        // The title is what stands behind the last slash of either kind, without its extension and
        // anything after it, so "Oak.hdt*4" gives Oak. An empty title, "." and ".." give an empty
        // path.
        const std::wstring cache = label.GetPictureCachePath();
        if (*c.cache == 0) {
            EXPECT_TRUE(cache.empty()) << std::wstring(c.path).size();
            continue;
        }
        EXPECT_EQ(cache, CustomDataFolder() + c.cache);
        // Without a renderer nothing is made; the next attempt tries again.
        EXPECT_FALSE(label.CreatePictureCache(cache));
    }
}
