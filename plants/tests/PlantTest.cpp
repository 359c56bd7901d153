/*
 * Places, loads, ages, edits and transforms plants of one made-up box file and checks the
 * resulting members, saved text and model size. PlantFixture describes the file and writes its
 * defaults, Place() sets up a plant and gives its model a box, and a test that looks at size or
 * height then calls Rebuild, which applies the current members and settings. The slope tests run
 * on an open design instead, because the ground under a plant is found by a ray through the scene.
 * The defaults store is shared and plants write to it when edited, so its values have to be put
 * back.
 */
#include "core/Mat4.h"
#include "document/PersistStream.h"
#include "document/tests/DesignFixture.h"
#include "objects/ClassIds.h"
#include "objects/properties/PropList.h"
#include "plants/Plant.h"
#include "plants/PlantDefaultsStore.h"
#include "plants/tests/PlantTestSupport.h"
#include "settings/Settings.h"
#include "terrain/Slope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr const wchar_t* kBox = L"data\\plant\\PlantBox.bfm";

// A plant of a made-up 10 in box file maturing at 120 months and 120 in, on flat ground unless
// a test tilts it.
class PlantFixture : public ::testing::Test
{
protected:
    // With PlantGrowth at 0 a plant's current age equals its starting age, and Season 4 is what a
    // plant without a season of its own reports. The stored age and key are written anew for each
    // test because the store outlives the fixture.
    void SetUp() override
    {
        settings = std::make_unique<Settings>();
        settings->PlantGrowth = 0;
        settings->Season = 4;
        DescribeBox(kBox, 120, 120);
        PlantDefaultsStore::Instance().Get(kBox).StartAge = 120;
        PlantDefaultsStore::Instance().Get(kBox).Key = L"PB";
    }

    // Setup has to come first, since it provides the Model that GiveBoxVariant fills. Rebuild is
    // left to the caller, so members and settings can still be changed before the size is worked
    // out.
    std::unique_ptr<Plant> Place(float boxHeight = 10)
    {
        auto plant = std::make_unique<Plant>();
        plant->Setup(kBox, Vec3{10, 0, 20}, 0, 0);
        GiveBoxVariant(*plant->Model, boxHeight, 120);
        return plant;
    }

    // Returns the saved keys in the order they were written. Each line is split at its first
    // equals sign, so a value may contain others, and lines without one are skipped.
    std::vector<std::pair<std::wstring, std::wstring>> Keys(Plant& plant)
    {
        PersistStream out;
        plant.Save(out);
        PersistStream in(out.Text());
        std::vector<std::pair<std::wstring, std::wstring>> keys;
        std::wstring line;
        while (in.ReadLine(line)) {
            const size_t eq = line.find(L'=');
            if (eq != std::wstring::npos)
                keys.emplace_back(line.substr(0, eq), line.substr(eq + 1));
        }
        return keys;
    }

    std::unique_ptr<Settings> settings;
};

TEST_F(PlantFixture, NewPlantSavesItsKeysInOrder)
{
    Plant plant;
    plant.Setup(kBox, Vec3{1, 2, 3}, 0, 0);
    const auto keys = Keys(plant);
    // This must stop the test when it fails, because front(), back() and index 1 below need a
    // filled list.
    ASSERT_GE(keys.size(), 20u);
    EXPECT_EQ(keys.front(), (std::pair<std::wstring, std::wstring>{L"Version", L"101"}));
    EXPECT_EQ(keys[1], (std::pair<std::wstring, std::wstring>{L"StartingAge", L"120"}));
    // Season 0 means the plant has no season of its own and follows the program's setting, as
    // SeasonBits shows.
    EXPECT_EQ(keys.back(), (std::pair<std::wstring, std::wstring>{L"Season", L"0"}));
    for (const auto& [key, value] : keys)
        EXPECT_NE(key, L"CustTexs");
}

// The expected age of 120 and the key PB are the values SetUp put in the store; a plant saved with
// little more than its path has to pick them up on loading.
TEST_F(PlantFixture, PathAndPosAloneLoadTheStoredDefaults)
{
    PersistStream in(std::wstring(L"Path=") + kBox + L"\r\nPos=5,0,7\r\n");
    Plant plant;
    plant.Load(in);
    EXPECT_FLOAT_EQ(plant.StartingAge, 120);
    EXPECT_EQ(plant.PlantKey, L"PB");
    EXPECT_TRUE(plant.Facing);
    EXPECT_TRUE(plant.UseDefSym);
    EXPECT_FLOAT_EQ(plant.SymScale, 100);
    EXPECT_FALSE(plant.NoLimits);
    EXPECT_TRUE(plant.PlantSize.empty());
    EXPECT_FLOAT_EQ(plant.Pos.x, 5);
    EXPECT_FLOAT_EQ(plant.Pos.z, 7);
}

TEST_F(PlantFixture, DamagedValuesLoadAsDefaultsOrWithinRange)
{
    // Values that are not numbers fall back: the age to the stored 120, the y position and the
    // second angle to 0. Finite values out of range are cut to the nearest limit: 1e30 to a scale
    // of 300, 1e9 to 359 degrees, 99 to season 4. The angle of -7 is within range and stays
    // negative.
    PersistStream in(std::wstring(L"StartingAge=nan\r\nSymScale=1e30\r\nPath=") + kBox +
                     L"\r\nPos=inf,-nan,3\r\nAngles=1e9,nan,-7\r\nSeason=99\r\n");
    Plant plant;
    plant.Load(in);
    EXPECT_FLOAT_EQ(plant.StartingAge, 120);
    EXPECT_FLOAT_EQ(plant.SymScale, 300);
    EXPECT_TRUE(std::isfinite(plant.Pos.x));
    EXPECT_FLOAT_EQ(plant.Pos.y, 0);
    EXPECT_FLOAT_EQ(plant.Pos.z, 3);
    EXPECT_FLOAT_EQ(plant.Angles[0], 359);
    EXPECT_FLOAT_EQ(plant.Angles[1], 0);
    EXPECT_FLOAT_EQ(plant.Angles[2], -7);
    EXPECT_EQ(plant.Season, 4);
}

TEST_F(PlantFixture, SaveAndLoadKeepTheChoices)
{
    // The values chosen differ from what a plain load would give, so a key missing from either
    // Save or Load shows up as a default.
    auto plant = Place();
    plant->CustCommon = L"Box";
    plant->PlantSize = L"1 gal.";
    plant->Season = 3;
    plant->Angles[1] = 45;
    PersistStream out;
    plant->Save(out);
    PersistStream in(out.Text());
    Plant loaded;
    loaded.Load(in);
    EXPECT_EQ(loaded.CustCommon, L"Box");
    EXPECT_EQ(loaded.PlantSize, L"1 gal.");
    EXPECT_EQ(loaded.Season, 3);
    EXPECT_FLOAT_EQ(loaded.Angles[1], 45);
    EXPECT_FLOAT_EQ(loaded.Pos.x, 10);
    // A plain model plant counts for the conversion to a custom model.
    EXPECT_EQ(static_cast<const Object&>(loaded).GetItemCount(), 1u);
}

// Repeating Setup with the same file must keep the very same model object and the plant's own key.
// Only the position and the heading, which is the last argument and lands in Angles[1], are taken
// over.
TEST_F(PlantFixture, SetupAgainOnlyMoves)
{
    auto plant = Place();
    plant->PlantKey = L"MINE";
    const PlantInstance* model = plant->Model.get();
    plant->Setup(kBox, Vec3{50, 0, 60}, 0, 30);
    EXPECT_EQ(plant->Model.get(), model);
    EXPECT_EQ(plant->PlantKey, L"MINE");
    EXPECT_FLOAT_EQ(plant->Pos.x, 50);
    EXPECT_FLOAT_EQ(plant->Angles[1], 30);
}

TEST_F(PlantFixture, LoadedNamesAndSymbols)
{
    // An empty name, a filled name and a missing symbol file are combined here. UseDefSym=0 in the
    // text is overruled, since there is no named symbol to show.
    PersistStream in(std::wstring(L"CustCommon=\r\nCustBot=Buxus\r\nSymbol=data\\symbol\\plant\\Gone.tga\r\n"
                                  L"UseDefSym=0\r\nPath=") + kBox + L"\r\n");
    Plant plant;
    plant.Load(in);
    EXPECT_EQ(plant.CustCommon, L"PlantBox"); // empty keeps the stored name
    EXPECT_EQ(plant.CustBot, L"Buxus");
    EXPECT_TRUE(plant.UseDefSym);            // the named symbol is missing
}

// The 10 in box recorded as 120 in tall at 120 months.
TEST_F(PlantFixture, AgeFollowsGrowthAndLimits)
{
    struct Case
    {
        float startingAge;
        int growth;
        bool noLimits;
        float age, height;
    };
    // The box gains an inch a month, so height equals age until a limit applies. Without NoLimits,
    // 120 + 240 = 360 months is cut to 1.5 x 120 = 180. With it the age runs on to 1440 while the
    // height stops at 1200, so age and height are limited separately. At 3 months the 3 in height
    // is raised to 12.
    const Case cases[] = {
        {120, 0, false, 120, 120},     {120, 240, false, 180, 180}, // one and a half times maturity
        {120, 240, true, 360, 360},    {1200, 0, true, 1200, 1200}, // at most 1200 in
        {1200, 240, true, 1440, 1200}, {3, 0, false, 3, 12},        // at least 12 in
    };
    for (const Case& c : cases) {
        auto plant = Place();
        settings->PlantGrowth = c.growth;
        plant->NoLimits = c.noLimits;
        plant->StartingAge = c.startingAge;
        // The growth setting and the members reach the model's size only through Rebuild.
        plant->Rebuild();
        EXPECT_FLOAT_EQ(plant->CurrentAge(), c.age) << c.startingAge << " + " << c.growth;
        EXPECT_NEAR(plant->Model->size.y, c.height, 1e-3) << c.startingAge << " + " << c.growth;
        EXPECT_NEAR(plant->Model->size.x, c.height, 1e-3) << c.startingAge << " + " << c.growth; // a cube
    }
    settings->PlantGrowth = 0;
}

// A plant with Season 0 returns the program's setting as it is, here 4 and then 8. Its own season
// is a number counted from 1 and becomes a single bit: 3 gives 4 and 1 gives 1.
TEST_F(PlantFixture, SeasonBits)
{
    Plant plant;
    EXPECT_EQ(plant.SeasonBits(), 4u);
    settings->Season = 8;
    EXPECT_EQ(plant.SeasonBits(), 8u);
    plant.Season = 3;
    EXPECT_EQ(plant.SeasonBits(), 4u);
    plant.Season = 1;
    EXPECT_EQ(plant.SeasonBits(), 1u);
}

namespace {

// A paved slope of the open design: its top 12 inches up, its normal leaning to y 0.8.
class PavedSlope : public TestBox
{
public:
    // The box itself is level; only the normal reported by IntersectRay makes it a slope.
    // StateGroundLike is set so that it can serve as ground for the plant.
    PavedSlope() : TestBox({-600, 0, -600, 600, 12, 600}, 0x0B000000) { SetStateBits(StateGroundLike, true); }
    // Reports a hit straight below the ray's start, so it is right for vertical rays only. A ray
    // starting at y 100 hits at y 12, at a distance of 88. The normal (0.6, 0.8, 0) has length 1.
    void IntersectRay(PickQuery& q) override
    {
        if (q.Dir.y < 0 && q.Start.y > 12)
            PickQuery::RecordHit(q, this, {q.Start.x, 12, q.Start.z}, {0.6f, 0.8f, 0}, q.Start.y - 12, -1, 0);
    }
};

class PlantOnSlope : public DesignFixture
{
protected:
    // The base class comes first because it provides settings and scene. Settle follows AddObject
    // so that the design has taken in the slope before a plant looks for ground.
    void SetUp() override
    {
        DesignFixture::SetUp();
        settings->PlantGrowth = 0;
        settings->Season = 4;
        PlantDefaultsStore::Instance().Get(kBox).StartAge = 120;
        scene->AddObject(&slope);
        Settle();
    }
    // The slope belongs to this fixture, not to the scene, so it is taken out before the base
    // class tears the design down.
    void TearDown() override
    {
        scene->RemoveObject(&slope);
        DesignFixture::TearDown();
    }
    PavedSlope slope;
};

} // namespace

// The plant stands on the design's ground: a tall one sinks into a slope.
TEST_F(PlantOnSlope, TallPlantsSinkIntoSlopes)
{
    struct Case
    {
        float height, elevation, expected;
    };
    // The sink is six times the normal's y: 6 x 0.8 = 4.8, which puts the 49 in plant at 7.2. A
    // plant of exactly 48 in does not sink, and neither does one with an elevation. Pos.y stays at
    // the ground's 12 in that last case, so the elevation is not part of it.
    for (const Case& c : {Case{49, 0, 12 - 4.8f}, Case{48, 0, 12}, Case{49, 1, 12}}) {
        DescribeBox(kBox, 120, c.height);
        Plant plant;
        plant.Setup(kBox, Vec3{10, 0, 20}, 0, 0);
        GiveBoxVariant(*plant.Model, c.height, c.height);
        plant.Elevation = c.elevation;
        plant.Rebuild();
        EXPECT_NEAR(plant.Pos.y, c.expected, 1e-4) << c.height << " " << c.elevation;
    }
    // The description of kBox outlives this test, so the usual height of 120 is put back.
    DescribeBox(kBox, 120, 120);
}

// A slope drawn in the design, climbing along x across a run of 600 in: halfway up, a plant
// finds the ground under it by the design's vertical ray, and a tall one sinks by six times the
// height of the ground's normal, never by less than 3 inches however steep the slope.
TEST_F(DesignFixture, TallPlantsSinkIntoADrawnSlope)
{
    settings->PlantGrowth = 0;
    settings->Season = 4;
    PlantDefaultsStore::Instance().Get(kBox).StartAge = 120;
    constexpr float kRun = 600;
    auto* slope = static_cast<Slope*>(App::CreateControl(ClassIds::Slope));
    ASSERT_NE(slope, nullptr);
    slope->InitFromDrag({1200, 0, 1500}, {1200 + kRun, 0, 1500});
    scene->AddObject(slope);
    // Rise 300: normal height 2 / sqrt 5 (a 5.37 in sink); rise 1200: 1 / sqrt 5, steeper than
    // the 0.5 that bounds the sink (3 in).
    for (const float rise : {300.0f, 1200.0f}) {
        // The rise is set as text in whole inches. Settle must follow before the ground is read,
        // or the grid would not yet show the new slope.
        slope->SetProperty(16, std::to_wstring(int(rise)));
        Settle();
        const float ny = kRun / std::hypot(kRun, rise);
        // The ground's own height there: halfway up, as far as the grid's cells let it be.
        const float ground = scene->GetTerrain()->GetGridHeightAt({1200 + kRun / 2, 0, 1500});
        // The grid may be off by one percent of the rise, 3 in or 12 in here. That is far more
        // than the 0.01 allowed for the plant, so the plant is compared with the measured ground
        // and not with rise / 2.
        EXPECT_NEAR(ground, rise / 2, rise * 0.01f) << "rise " << rise;
        for (const float height : {49.0f, 48.0f}) {
            DescribeBox(kBox, 120, height);
            Plant plant;
            plant.Setup(kBox, Vec3{1200 + kRun / 2, 0, 1500}, 0, 0);
            GiveBoxVariant(*plant.Model, height, height);
            plant.Rebuild();
            // Repeats the plant's rule: strictly taller than 48 in, and the normal's y counted as
            // at least 0.5. For a rise of 300 it is 600 / 670.8 = 0.894, for 1200 it is 600 /
            // 1341.6 = 0.447 and is raised to 0.5.
            const float sink = height > 48 ? std::max(ny, 0.5f) * 6.0f : 0.0f;
            EXPECT_NEAR(plant.Pos.y, ground - sink, 0.01f) << "rise " << rise << ", " << height << " in tall";
        }
    }
    DescribeBox(kBox, 120, 120);
}

TEST_F(PlantFixture, RowsSetAndReadTheMembers)
{
    auto plant = Place();
    // Row 27 is in years while StartingAge is in months: 0.1 year is 1.2 months, raised to the
    // minimum of 3, which reads back as 0.25. The edit also becomes the stored default of the
    // file.
    plant->SetProperty(27, L"0.1");
    EXPECT_FLOAT_EQ(plant->StartingAge, 3);
    std::wstring text;
    plant->GetProperty(27, text);
    EXPECT_EQ(text, L"0.250000");
    EXPECT_FLOAT_EQ(PlantDefaultsStore::Instance().Get(kBox).StartAge, 3);
    // A lone line feed stands for an emptied text, and it clears the key in the plant and in the
    // store.
    plant->SetProperty(35, L"\n");
    EXPECT_EQ(plant->PlantKey, L"");
    EXPECT_EQ(PlantDefaultsStore::Instance().Get(kBox).Key, L"");
    const std::wstring before = plant->CustCommon;
    plant->ClearChangeMask();
    // Row 25 needs all four names separated by line feeds. Two parts leave the names alone, yet
    // the plant is still marked as changed.
    plant->SetProperty(25, L"Common\nBot");
    EXPECT_EQ(plant->CustCommon, before);
    EXPECT_NE(plant->GetChangeMask(), 0u);
    plant->SetProperty(25, L"Common\nBot\nx\ny");
    EXPECT_EQ(plant->CustCommon, L"Common");
    EXPECT_EQ(plant->CustBot, L"Bot");
    plant->Angles[0] = 5;
    // Turning row 20 off straightens the plant, so the tilt of 5 degrees is lost.
    plant->SetProperty(20, L"0");
    EXPECT_FLOAT_EQ(plant->Angles[0], 0);
    plant->ClearChangeMask();
    // Symbol transparency is taken over without marking the plant as changed, unlike the names
    // above.
    plant->SetProperty(40, L"50");
    EXPECT_FLOAT_EQ(plant->SymTransp, 50);
    EXPECT_EQ(plant->GetChangeMask(), 0u);
    PropList rows;
    plant->ListProperties(rows);
    ASSERT_NE(rows.Find(47), nullptr);
    EXPECT_EQ(rows[0].id, 11);
    PlantDefaultsStore::Instance().Get(kBox).StartAge = 120;
    PlantDefaultsStore::Instance().Get(kBox).Key = L"PB";
}

TEST_F(PlantFixture, TransformsMoveTurnAndAge)
{
    auto plant = Place();
    // The angle is in radians: 4.712389 is 270 degrees. A positive turn lowers the heading, so 0 -
    // 270 comes out as 90.
    plant->Rotate(kIdentityMatrix, Vec3{10, 0, 20}, plant->GetMovePoint(), plant->GetHeading(), 4.712389f);
    EXPECT_NEAR(plant->Angles[1], 90, 1e-3);
    // Scaling a plant changes its age, not a separate size. Shrinking it by 99 percent stops at 3
    // months, the same minimum as in row 27, and the growth that follows stops at 1200.
    plant->Scale(kIdentityMatrix, Vec3{10, 0, 20}, plant->GetMovePoint(), plant->GetScaleReference(),
                 Vec3{-0.99f, -0.99f, -0.99f});
    EXPECT_FLOAT_EQ(plant->StartingAge, 3);
    plant->Scale(kIdentityMatrix, Vec3{10, 0, 20}, plant->GetMovePoint(), Vec3{1000, 1000, 1000}, Vec3{1, 1, 1});
    EXPECT_FLOAT_EQ(plant->StartingAge, 1200);
    // A vertical move goes into Elevation, which is limited to 3600 in. The level move after it
    // changes Pos from (10, 20) to (15, 15) in x and z.
    plant->Translate(kIdentityMatrix, plant->GetMovePoint(), Vec3{0, 4000, 0}, true, false);
    EXPECT_FLOAT_EQ(plant->Elevation, 3600);
    plant->Translate(kIdentityMatrix, plant->GetMovePoint(), Vec3{5, 0, -5}, false, false);
    EXPECT_FLOAT_EQ(plant->Pos.x, 15);
    EXPECT_FLOAT_EQ(plant->Pos.z, 15);
    Mat4 mirror = kIdentityMatrix;
    // A negative scale along one axis is a reflection. Each one flips Mirror instead of setting
    // it, so two in a row cancel out.
    Mat4Scale(mirror, -1, 1, 1);
    plant->TransformShape(mirror);
    EXPECT_TRUE(plant->Mirror);
    plant->TransformShape(mirror);
    EXPECT_FALSE(plant->Mirror);
    PlantDefaultsStore::Instance().Get(kBox).StartAge = 120;
}

TEST_F(PlantFixture, FileOfAnotherKindShowsNothing)
{
    Plant plant;
    plant.Setup(L"data\\plant\\notes.txt", Vec3{1, 0, 1}, 0, 0);
    // A file that is not a plant leaves nothing to build or draw, and these calls have to cope
    // with that. The plant then offers no models, counts no items and returns a matrix whose first
    // element is 1.
    plant.Rebuild();
    plant.Draw();
    plant.DrawShadow();
    PropList rows;
    plant.ListProperties(rows);
    std::vector<::Model*> models;
    plant.CollectModels(models);
    EXPECT_TRUE(models.empty());
    EXPECT_EQ(static_cast<const Object&>(plant).GetItemCount(), 0u);
    EXPECT_EQ(plant.GetMatrix().m[0], 1.0f);
    plant.TransformShape(kIdentityMatrix);
    EXPECT_FLOAT_EQ(plant.Pos.x, 1);
}

TEST_F(PlantFixture, MaterialListText)
{
    Plant plant;
    plant.CustBot = L"B";
    plant.PlantKey = L"K";
    // An empty name is skipped together with its separator, so the text starts with B and not with
    // a dash. The second mask asks for the common name and the size only, so B and K are left out
    // although both are still set.
    EXPECT_EQ(plant.MaterialListText(4 | 8 | 0x10), L"B - K");
    plant.CustCommon = L"C";
    plant.PlantSize = L"S";
    EXPECT_EQ(plant.MaterialListText(4 | 0x20), L"C - S");
}

} // namespace
