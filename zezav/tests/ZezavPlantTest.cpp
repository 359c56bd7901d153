// The photo plant: its growth about its foot, the names and zones from the plant database, the
// ages of its panel, its keys (old designs too) and its material-list row.
#include "zezav/ZezavPlant.h"
#include "zezav/ZezavRegion.h"
#include "zezav/tests/ZezavShapesTestSupport.h"

#include "catalog/ResourceInfoDb.h"
#include "core/StringTable.h"
#include "document/SuperFileMgr.h"
#include "document/tests/DataFolders.h"
#include "objects/properties/PropList.h"
#include "settings/Settings.h"
#include "shape/tests/PlanView.h"

#include <gtest/gtest.h>

#include <memory>

using namespace zezavtest;

namespace {

// Written with backslashes, as a plant's picture path is, while Describe writes the same file with
// forward slashes. The lookup has to match the two.
constexpr wchar_t kZinnia[] = L"data\\plant_picture\\Orange Profusion Zinnia.tga";

// Checks plants against three surroundings that they find for themselves: the settings, the plant
// database and the host that supplies picture sizes. SetUp gives each test new settings without
// growth. Describe is called just by the test that needs the database, and TearDown withdraws it
// again.
class ZezavPlants : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StringTable::LoadProgram("designer"); }
    void SetUp() override
    {
        m_settings = std::make_unique<Settings>();
        // With no growth a plant is drawn at its own size, so tests of other things can count on
        // the corners they give.
        m_settings->PlantGrowth = 0;
    }
    // The plant pictures' description file with the rows given.
    void Describe(const std::string& rows)
    {
        // The rows follow the heading's columns, parted by tabs and ended by a line feed. The
        // files have to be in place before the file manager is created and the database loads, and
        // the database is made the current one last, when it is filled.
        m_folders = std::make_unique<DataFolders>();
        m_folders->WriteProgramFile(
            "data/plant_picture/plant_picture.inf",
            "Filename\tCategory\tBotanical Name\tZones\tMature Age\tMature Height\n" + rows);
        m_folders->WriteProgramFile("data/plant_picture/Orange Profusion Zinnia.tga", "x");
        m_folders->WriteProgramFile("data/plant_picture/Odd.tga", "x");
        SuperFileMgr::Create();
        m_infos.Load();
        ResourceInfoDb::SetInstance(&m_infos);
    }
    // The instance is a pointer to a member of this fixture. TearDown runs before the fixture is
    // destroyed, so the pointer is cleared while its target still exists.
    void TearDown() override { ResourceInfoDb::SetInstance(nullptr); }
    static std::vector<Vec3> Rect(float x0, float z0, float x1, float z1)
    {
        return {{x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}, {x0, 0, z0}};
    }

    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<DataFolders> m_folders;
    ResourceInfoDb m_infos;
    TextureLoadingDesignHost m_host{SizedPicture};
    ScopedHost<DesignHost> m_guard{m_host};
};

TEST_F(ZezavPlants, ThePlantGrowsFromItsStartingAgeToItsMatureAgeAboutItsFoot)
{
    struct Case
    {
        float starting, growth, mature, g;
    };
    // The factor is the age reached over the starting age, with the age stopped at maturity: (12 +
    // 24) / 12 = 3, and 1012 months are held at 360, giving 30. A starting age of 0 gives 1
    // instead of a division by zero, and a plant that starts past its mature age keeps its size.
    const Case cases[] = {
        {12, 0, 360, 1}, {12, 24, 360, 3}, {12, 1000, 360, 30}, {0, 0, 360, 1}, {400, 24, 360, 1},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ZezavPlant::GrowthFactor(c.starting, c.growth, c.mature), c.g)
            << c.starting << " " << c.growth << " " << c.mature;

    // Drawn: three times as tall and wide, the middle of the bottom edge where it was.
    m_settings->PlantGrowth = 24;
    ZezavPlant plant(kNoHandle);
    plant.Setup(Rect(10, 20, 30, 40), std::vector<int>(4, 0), L"none.tga", false, false, true,
                0.0f);
    plant.Rebuild();
    const Box3 box = plant.GetBounds3D();
    // The 20 by 20 outline becomes 60 by 60. The foot at x 20, z 20 stays, so z runs from 20 to 80
    // and x from -10 to 50.
    EXPECT_NEAR(box.minZ, 20.0f, 1e-3f);
    EXPECT_NEAR(box.maxZ, 20.0f + 60.0f, 1e-3f);
    EXPECT_NEAR((box.minX + box.maxX) / 2.0f, 20.0f, 1e-3f);
    EXPECT_NEAR(box.maxX - box.minX, 60.0f, 1e-3f);
    // A picture that the database does not describe counts as mature at 360 months.
    EXPECT_FLOAT_EQ(plant.MatureAge, 360.0f);
}

// A rubber band asks for the screen rectangle between frames, when the last render activated is
// another (the device's own small perspective one): it is the rectangle in the view the tools
// work in, where the band was drawn.
TEST_F(ZezavPlants, TheScreenRectangleIsInTheViewTheToolsWorkIn)
{
    ZezavPlant plant(kNoHandle);
    plant.Setup(Rect(10, 20, 30, 40), std::vector<int>(4, 0), L"none.tga", false, false, true, 0.0f);
    plant.Rebuild();
    // An inch a pixel straight above the middle of the 20 x 20 in plant: (390, 390)..(410, 410).
    RenderContext tools = PlanViewFromAbove({20, 0, 30}, 1.0f);
    // Growth is 0 here, so the rectangle is that of the 20 by 20 plant, and half a pixel is left
    // for rounding.
    const Rect2 r = ViewRectBetweenFrames(plant, tools);
    EXPECT_NEAR(r.minX, 390, 0.5f);
    EXPECT_NEAR(r.maxX, 410, 0.5f);
    EXPECT_NEAR(r.minY, 390, 0.5f);
    EXPECT_NEAR(r.maxY, 410, 0.5f);
}

TEST_F(ZezavPlants, TheDatabaseGivesMatureAgeNamesAndZones)
{
    Describe(
        "Orange Profusion Zinnia.tga\tAnnuals\tZinnia elegans\t1,2,3,4,5,6,7,8,9,10,11\t2\t12\n"
        "Odd.tga\tAnnuals\tOdd plant\t5,6\tx\t12\n");
    // The file gives the mature age in years and the lookup answers in months: 2 becomes 24. An
    // age that is not a number counts as one year, 12, and a picture without a row as 360.
    EXPECT_FLOAT_EQ(ZezavPlant::LookUpMatureAge(kZinnia), 24.0f);
    EXPECT_FLOAT_EQ(ZezavPlant::LookUpMatureAge(L"data\\plant_picture\\Odd.tga"), 12.0f);
    EXPECT_FLOAT_EQ(ZezavPlant::LookUpMatureAge(L"data\\plant_picture\\Missing.tga"), 360.0f);

    ZezavPlant plant(kNoHandle);
    plant.Setup(Rect(0, 0, 10, 10), std::vector<int>(4, 0), kZinnia, false, false, true, 0.0f);
    // Four lines: the common and botanical names in use, then the database's own two. The file has
    // no column for the common name, which is the file name without its ending. With no custom
    // names set, both pairs are the same.
    EXPECT_EQ(plant.NamesText(),
              L"Orange Profusion Zinnia\nZinnia elegans\nOrange Profusion Zinnia\nZinnia elegans");
    PropList rows;
    plant.GetProps(rows);
    ASSERT_NE(rows.Find(25), nullptr);
    EXPECT_EQ(rows.Find(25)->value, StringTable::Text(9522));

    struct Case
    {
        const char* what;
        std::wstring text;
        std::wstring common, botanical;
    };
    // The text is taken only with its four lines. A name equal to the database's, whatever its
    // case, is stored as empty, so the plant goes on following the database. An empty line leaves
    // the name it had, here "Ours".
    const Case cases[] = {
        {"three lines change nothing", L"Zinnia\nElegant\nOrange Profusion Zinnia", L"Mine",
         L"Ours"},
        {"the database's name in other case clears",
         L"orange profusion ZINNIA\n\nOrange Profusion Zinnia\nZinnia elegans", L"", L"Ours"},
        {"own names are kept", L"Zinnia\nElegant\nOrange Profusion Zinnia\nZinnia elegans",
         L"Zinnia", L"Elegant"},
    };
    for (const Case& c : cases) {
        // One plant serves the three cases, so both names are set again before each.
        plant.CustCommon = L"Mine";
        plant.CustBot = L"Ours";
        plant.SetProperty(24, c.text);
        EXPECT_EQ(plant.CustCommon, c.common) << c.what;
        EXPECT_EQ(plant.CustBot, c.botanical) << c.what;
    }
}

TEST_F(ZezavPlants, TheStartingAgeIsTypedInYearsAndReadBackExactly)
{
    ZezavPlant plant(kNoHandle);
    // The row speaks in years and the field holds months: 2.5 * 12 = 30, and back again without
    // losing the half.
    plant.SetProperty(22, L"2.5");
    EXPECT_FLOAT_EQ(plant.StartingAge, 30.0f);
    std::wstring text;
    plant.GetProperty(22, text);
    EXPECT_EQ(text, L"2.5");
    // What an undo does with the old text: the same months.
    plant.SetProperty(22, L"7");
    plant.SetProperty(22, text);
    EXPECT_FLOAT_EQ(plant.StartingAge, 30.0f);
}

TEST_F(ZezavPlants, AnOldDesignPlacesThePlantByItsFootSizeAndPictureProportions)
{
    // The version-100 form: the foot, one size, no outline of its own.
    const std::wstring text =
        L"Version=100\r\nPos=50,0,20\r\nSize=10\r\nStartingAge=24\r\nTexture=tall.tga\r\n";
    ZezavPlant plant(kNoHandle);
    LoadText(plant, text);
    std::vector<Vec3> corners;
    plant.GetShape()->GetWorldPoints(corners);
    ASSERT_EQ(corners.size(), 4u);
    // The picture is twice as tall as wide, so a size of 10 gives a height of 20. Half the width
    // lies on each side of the foot at x 50, and the height rises from z 20 to 40.
    const Vec3 expected[4] = {{45, 0, 40}, {55, 0, 40}, {55, 0, 20}, {45, 0, 20}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners[size_t(i)].x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(corners[size_t(i)].z, expected[i].z, 1e-3f) << i;
    }
    EXPECT_FLOAT_EQ(plant.SizeX, 10.0f);
    EXPECT_FLOAT_EQ(plant.StartingAge, 24.0f);
}

TEST_F(ZezavPlants, APlantSavesItsKeysFirstAndComesBackEqual)
{
    ZezavPlant plant(kNoHandle);
    plant.Setup(Rect(0, 0, 20, 20), std::vector<int>(4, 0), L"double.tga", false, false, true,
                0.0f);
    // Setup brings its own outline, so both sizes are left at -1. In the old form above, the size
    // is what the outline is made from.
    EXPECT_FLOAT_EQ(plant.SizeX, -1.0f);
    EXPECT_FLOAT_EQ(plant.SizeY, -1.0f);
    plant.StartingAge = 30;
    plant.CustCommon = L"Rose";
    plant.CustBot = L"Rosa rugosa";
    const std::vector<std::wstring> lines = SavedLines(plant);
    ASSERT_GE(lines.size(), 7u);
    // The check above makes sure that seven lines exist before the iterator moves that far. Six
    // keys are the plant's own, and Simple then opens those of the picture it builds on.
    const std::vector<std::wstring> head(lines.begin(), lines.begin() + 7);
    EXPECT_EQ(head, (std::vector<std::wstring>{L"Version=101", L"SizeX=-1", L"SizeY=-1",
                                               L"StartingAge=30", L"CustCommon=Rose",
                                               L"CustBot=Rosa rugosa", L"Simple=1"}));
    ZezavPlant again(kNoHandle);
    LoadText(again, SavedText(plant));
    EXPECT_EQ(SavedText(again), SavedText(plant));
}

TEST_F(ZezavPlants, TheMaterialListRowsOfPicturesRegionsAndPlants)
{
    MaterialRowsDesignHost rows;
    // This guard puts a host that records rows in place of the fixture's. It is declared after the
    // host it uses, so it is destroyed first.
    ScopedHost<DesignHost> guard(rows);
    ZezavPlant plant(kNoHandle);
    plant.CustCommon = L"Rose";
    plant.CustBot = L"Rosa rugosa";
    struct Case
    {
        int options;
        const wchar_t* text;
    };
    // The options work as bits: 4 adds the common name and 8 the botanical one, joined by a dash
    // when both are set. With neither, the row is still added, with an empty description.
    for (const Case& c : {Case{12, L"Rose - Rosa rugosa"}, Case{4, L"Rose"},
                          Case{8, L"Rosa rugosa"}, Case{0, L""}}) {
        // The list would otherwise grow from case to case, and the count of one row would fail on
        // the second.
        rows.rows.clear();
        m_settings->ML_Options = c.options;
        plant.AddToMaterialList();
        ASSERT_EQ(rows.rows.size(), 1u);
        EXPECT_EQ(rows.rows[0].category, 6044);
        EXPECT_EQ(rows.rows[0].item, 6095);
        EXPECT_EQ(rows.rows[0].description, c.text) << c.options;
    }
    rows.rows.clear();
    ZezavPicture picture(kNoHandle);
    picture.AddToMaterialList();
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(rows.rows[0].category, 6066);
    EXPECT_EQ(rows.rows[0].item, 6094);
    rows.rows.clear();
    ZezavRegion region(kNoHandle);
    region.AddToMaterialList();
    ASSERT_EQ(rows.rows.size(), 1u);
    // Regions share their category with pictures and differ by the item, while plants have a
    // category of their own.
    EXPECT_EQ(rows.rows[0].category, 6066);
    EXPECT_EQ(rows.rows[0].item, 6099);
}

} // namespace
