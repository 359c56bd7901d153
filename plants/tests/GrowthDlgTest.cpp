/*
 * Checks the growth dialog's reading of typed amounts, its undo on Cancel, and the random headings
 * of added plants. The dialog is not handed the settings, so they must exist before it is made.
 */
#include "core/Random.h"
#include "plants/AddPlantTool.h"
#include "plants/GrowthDlg.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A bare number is in years: 1.5 gives 18 months. 300 years would be 3,600 and is held at 240;
// negative or unreadable text gives 0.
TEST(GrowthText, TypedAmountsInMonths)
{
    const std::pair<const wchar_t*, int> cases[] = {
        {L"2y 6m", 30}, {L"6m", 6}, {L"1.5", 18}, {L"300", 240}, {L"-5", 0}, {L"abc", 0}, {L"1e30", 240},
    };
    for (const auto& [text, months] : cases)
        EXPECT_EQ(GrowthDlg::ParseGrowthText(text), months) << std::wstring(text);
}

TEST(GrowthDialog, CancelPutsTheGrowthBack)
{
    auto settings = std::make_unique<Settings>();
    settings->PlantGrowth = 12;
    GrowthDlg dialog(nullptr);
    dialog.ApplyValue(200);
    // A value takes effect in the settings at once, which is why Cancel has to restore the 12.
    EXPECT_EQ(settings->PlantGrowth, 200);
    EXPECT_TRUE(dialog.changed);
    dialog.OnCancel();
    EXPECT_EQ(settings->PlantGrowth, 12);
}

TEST(AddPlantHeading, NewHeadingsFromTheProgramGenerator)
{
    RandomSeed = 1;
    const float first = AddPlantTool::NextHeading();
    const float second = AddPlantTool::NextHeading();
    EXPECT_NE(first, second);
    for (float h : {first, second}) {
        EXPECT_GE(h, -180.0f);
        EXPECT_LE(h, 180.0f);
    }
    RandomSeed = 1;
    EXPECT_EQ(AddPlantTool::NextHeading(), first);
}

} // namespace
