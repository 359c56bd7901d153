#include "objects/properties/PropList.h"
#include "plants/Plant.h"
#include "plants/PlantDefaultsStore.h"
#include "plants/PlantPropDlg.h"
#include "plants/tests/PlantTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The defaults form over a copy of the Plant default rows, with two made-up files.
class PlantPanel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Plant::InitDefaultProps();
        saved = Plant::DefaultProps();
        DescribeBox(kA, 120, 120);
        DescribeBox(kB, 120, 120);
    }
    void TearDown() override { Plant::DefaultProps() = saved; }

    static constexpr const wchar_t* kA = L"data\\plant\\PanelA.bfm";
    static constexpr const wchar_t* kB = L"data\\plant\\PanelB.bfm";
    PropList saved;
};

TEST_F(PlantPanel, DefaultsFormRemembersTheKeyOfEachFile)
{
    PlantPropDlg panel(Plant::DefaultProps(), {});
    panel.Create();
    EXPECT_EQ(panel.GetHelpTopic(), 689);
    panel.OnControl(13, kA, true);
    panel.OnControl(35, L"A1", true);
    panel.OnControl(13, kB, true);
    panel.OnControl(35, L"B1", true);
    panel.OnControl(13, kA, true);
    EXPECT_EQ(PlantDefaultsStore::Instance().Get(kA).Key, L"A1");
    EXPECT_EQ(PlantDefaultsStore::Instance().Get(kB).Key, L"B1");
    // The placed plant's rows show what was remembered for its file.
    PropList rows;
    Plant plant;
    plant.Setup(kA, Vec3{0, 0, 0}, 0, 0);
    plant.ListProperties(rows);
    PlantPropDlg selection(rows, {&plant});
    selection.LoadPlantDefaults(kA);
    EXPECT_EQ(rows.ValueOf(35), L"A1");
}

TEST_F(PlantPanel, ChoosingASymbolClearsUseDefault)
{
    PlantPropDlg panel(Plant::DefaultProps(), {});
    panel.Create();
    panel.OnControl(13, kA, true);
    panel.OnControl(38, L"data\\symbol\\plant\\PlantSymbol02_M01.tga", true);
    EXPECT_EQ(Plant::DefaultProps().ValueOf(42), L"0");
    EXPECT_FALSE(PlantDefaultsStore::Instance().Get(kA).UseDfltSym);
    panel.OnControl(42, L"1", true);
    EXPECT_TRUE(PlantDefaultsStore::Instance().Get(kA).UseDfltSym);
}

TEST_F(PlantPanel, TabsShowTheirRows)
{
    PropList rows;
    Plant plant;
    plant.Setup(kA, Vec3{0, 0, 0}, 0, 0);
    plant.ListProperties(rows);
    PlantPropDlg panel(rows, {&plant});
    panel.Create();
    EXPECT_EQ(panel.GetHelpTopic(), 692);
    EXPECT_TRUE(panel.State(13).visible);
    EXPECT_FALSE(panel.State(39).visible);
    EXPECT_FALSE(panel.State(16).visible); // a 3D plant has no picture rows
    EXPECT_FALSE(panel.State(26).visible); // no high-detail variant: no season row
    EXPECT_TRUE(panel.State(43).visible);
    EXPECT_TRUE(panel.EditMaterialsOffered());
    rows.Find(37)->value = L"1";
    panel.OnControlChanged(37);
    EXPECT_FALSE(panel.State(13).visible);
    EXPECT_TRUE(panel.State(39).visible);
    EXPECT_FALSE(panel.State(38).enabled); // "Use default symbol" is ticked
    rows.Find(20)->value = L"1";
    panel.Refresh();
    EXPECT_FALSE(panel.State(45).enabled);
    EXPECT_TRUE(panel.State(46).enabled);
}

TEST_F(PlantPanel, CancelledCustomSizeChangesNothing)
{
    PlantPropDlg panel(Plant::DefaultProps(), {});
    panel.Create();
    panel.OnControl(13, kB, true);
    PlantDefaultsStore::Instance().Get(kB).Size = L"1 gal.";
    EXPECT_FALSE(panel.OnControl(36, L"Custom Size...", true, [](std::wstring&) { return false; }));
    EXPECT_TRUE(panel.OnControl(36, L"Custom Size...", true, [](std::wstring& text) {
        text.clear();
        return true;
    }));
    EXPECT_EQ(PlantDefaultsStore::Instance().Get(kB).Size, L"\n");
}

} // namespace
