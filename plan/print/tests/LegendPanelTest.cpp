// The legends' panels over real controls: the plant legend's column rows follow its current
// column and its Enabled box; the product legend's image scale follows "Add image".
#include "app/App.h"
#include "document/SuperFileMgr.h"
#include "objects/properties/PropList.h"
#include "plan/print/CadPlantLegend.h"
#include "plan/print/CadPlantLegendPropDlg.h"
#include "plan/print/CadQLegend.h"
#include "plan/print/CadQLegendPropDlg.h"
#include "ui/tests/UiTestHost.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace {

class LegendPanels : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        SuperFileMgr::Create();
        CadPlantLegend::InitDefaultProps();
        CadQLegend::InitDefaultProps();
    }
    void TearDown() override
    {
        panel.reset();
        for (Object* o : objects)
            delete o;
        UiTest::TearDown();
    }
    template <class T> T* Make()
    {
        auto* o = static_cast<T*>(App::CreateControl(T::kClassId));
        objects.push_back(o);
        return o;
    }
    void Open(const std::vector<Object*>& selection)
    {
        panel = selection.front()->NewPropDlg(selection);
        panel->Create(host.get());
        panel->MoveWindow({0, 0, 300, 1400});
        // As the frame shows a panel: created, placed and shown, nothing refreshed after.
        panel->ShowWindow(true);
    }
    bool Enabled(int id) { return panel->FindControl(id) && panel->FindControl(id)->IsEnabled(); }
    bool Hidden(int id) { return !panel->FindControl(id) || panel->FindControl(id)->hidden; }

    std::vector<Object*> objects;
    std::unique_ptr<PropDlg> panel;
};

} // namespace

TEST_F(LegendPanels, ThePlantLegendsColumnRows)
{
    auto* legend = Make<CadPlantLegend>();
    Open({legend});
    EXPECT_EQ(panel->HelpTopic(), 740);
    // Common at 3: both moves, its style rows hidden while it takes the body style.
    EXPECT_TRUE(Enabled(21));
    EXPECT_TRUE(Enabled(22));
    EXPECT_FALSE(Hidden(15));
    EXPECT_TRUE(Hidden(17));
    EXPECT_TRUE(Enabled(29));

    legend->CurColumn = 0;
    Open({legend});
    EXPECT_FALSE(Enabled(21));
    EXPECT_TRUE(Enabled(22));
    // The Symbol column has no text style.
    EXPECT_TRUE(Hidden(15));
    for (int id = 17; id <= 20; ++id)
        EXPECT_TRUE(Hidden(id)) << id;

    legend->CurColumn = 5;
    legend->SetProperty(14, L"1");
    legend->SetProperty(15, L"0");
    Open({legend});
    EXPECT_TRUE(Enabled(21));
    EXPECT_FALSE(Enabled(22));
    EXPECT_FALSE(Hidden(17));

    // Key at 2 is off by default: its rows and moves wait for Enabled, its entry says so.
    legend->CurColumn = 2;
    Open({legend});
    for (int id = 15; id <= 22; ++id)
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(14));
    std::array<std::wstring, 6> entries;
    legend->GetColumnListTexts(entries);
    EXPECT_EQ(entries[2], L"Key (disabled)");

    legend->SetProperty(31, L"0");
    Open({legend});
    for (int id = 32; id <= 37; ++id)
        EXPECT_FALSE(Enabled(id)) << id;
}

TEST_F(LegendPanels, TwoPlantLegendsTogether)
{
    auto* a = Make<CadPlantLegend>();
    auto* b = Make<CadPlantLegend>();
    Open({a, b});
    for (int id = 13; id <= 22; ++id)
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_FALSE(Enabled(29));
}

TEST_F(LegendPanels, TheProductLegendsImageScaleFollowsAddImage)
{
    auto* legend = Make<CadQLegend>();
    Open({legend});
    EXPECT_EQ(panel->HelpTopic(), 1826);
    EXPECT_TRUE(Enabled(15));
    EXPECT_TRUE(Enabled(18));
    legend->Symbol = false;
    Open({legend});
    EXPECT_FALSE(Enabled(15));
}
