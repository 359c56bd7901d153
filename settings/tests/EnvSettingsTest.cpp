/*
 * Exercises the environment dialog without a user: a test puts values in the fixture's settings
 * object, opens the dialog through Run, and the script given to Run sends control messages to the
 * pages and closes with OK or Cancel. Expectations inside the script see what the open dialog has
 * written live, those after Run what closing left behind. Starting values have to be set before
 * the dialog is constructed, since construction alone already changes a setting (SoundVolume
 * becomes 100).
 */
#include "settings/EnvSettings.h"

#include "settings/TimeOfDay.h"
#include "settings/tests/SettingsDialogFixture.h"
#include "ui/Checkbox.h"
#include "ui/ComboBox.h"
#include "ui/Slider.h"

namespace {

class EnvSettingsTest : public SettingsDialogFixture
{
};

} // namespace

TEST_F(EnvSettingsTest, NorthIsHeldToAFullTurnAndCancelPutsItBack)
{
    settings->CompassAngle = 30;
    EnvSettings dialog;
    Run<EnvSettings>(dialog, [&](EnvSettings& d) {
        EXPECT_EQ(d.CurrentPage(), 0);
        Type(d.timeOfDay, EnvSettings3::kNorthEdit, L"500");
        EXPECT_FLOAT_EQ(settings->CompassAngle, 360);
        EXPECT_FLOAT_EQ(
            static_cast<Slider*>(d.timeOfDay.GetDlgItem(EnvSettings3::kNorthSlider))->value, 360);
        // Opening the dialog notified nothing, so the single 5 comes from the typed angle.
        EXPECT_EQ(notifications, std::vector<int>{5});
        Type(d.timeOfDay, EnvSettings3::kNorthEdit, L"-500");
        EXPECT_FLOAT_EQ(settings->CompassAngle, -360);
        Command(d, IDCANCEL);
    });
    EXPECT_FLOAT_EQ(settings->CompassAngle, 30);
    // Two typed angles and the restore by Cancel make three notifications, yet the design is not
    // marked modified.
    EXPECT_EQ(notifications, (std::vector<int>{5, 5, 5}));
    EXPECT_EQ(modified, 0);
}

TEST_F(EnvSettingsTest, HourSliderAndComboFollowEachOther)
{
    EnvSettings dialog;
    Run<EnvSettings>(dialog, [&](EnvSettings& d) {
        auto* slider = static_cast<Slider*>(d.timeOfDay.GetDlgItem(EnvSettings3::kHourSlider));
        slider->value = 14.7f;
        // Writing the slider's value sends no message here, so the test sends WM_HSCROLL itself,
        // the control id in the high word. The hour is cut, not rounded: 14.7 gives 14.
        d.timeOfDay.SendMessage(WM_HSCROLL, uintptr_t(EnvSettings3::kHourSlider) << 16, 0);
        EXPECT_EQ(settings->HourOfDay, 14u);
        auto* combo = static_cast<ComboBox*>(d.timeOfDay.GetDlgItem(EnvSettings3::kHourCombo));
        // List index and hour are the same number, so entry 19 is hour 19.
        combo->SetCurSel(19);
        Command(d.timeOfDay, EnvSettings3::kHourCombo, CBN_SELCHANGE);
        EXPECT_EQ(settings->HourOfDay, 19u);
        EXPECT_FLOAT_EQ(slider->value, 19);
        Command(d, IDOK);
    });
    EXPECT_EQ(settings->HourOfDay, 19u);
    EXPECT_EQ(modified, 1);
}

TEST_F(EnvSettingsTest, SkylineSizeIsRoundedToTenthsWhenTheDialogOpens)
{
    struct Case
    {
        float stored, opened;
    };
    // 5.04 lies 0.04 from a tenth and snaps to 5.0, while 5.004 is near enough to be left as it
    // is.
    for (const Case c : {Case{5.04f, 5.0f}, Case{5.004f, 5.004f}}) {
        settings->SkylineSize = c.stored;
        EnvSettings dialog;
        Run<EnvSettings>(dialog, [&](EnvSettings& d) {
            EXPECT_FLOAT_EQ(settings->SkylineSize, c.opened) << c.stored;
            Command(d, IDCANCEL);
        });
    }
    EnvSettings dialog;
    Run<EnvSettings>(dialog, [&](EnvSettings& d) {
        // The edit counts tenths of the stored size and is held to 1 to 100: 0 is stored as 0.1,
        // and 250 becomes 100, stored as 10.0.
        Type(d.skyline, EnvSettings4::kSizeEdit, L"0");
        EXPECT_FLOAT_EQ(settings->SkylineSize, 0.1f);
        Type(d.skyline, EnvSettings4::kSizeEdit, L"250");
        EXPECT_FLOAT_EQ(settings->SkylineSize, 10.0f);
        EXPECT_EQ(Text(d.skyline, EnvSettings4::kSizeEdit), L"100");
        Command(d, IDCANCEL);
    });
    // Cancel puts back the size the page opened with, in tenths.
    EXPECT_FLOAT_EQ(settings->SkylineSize, 5.0f);
}

TEST_F(EnvSettingsTest, WeatherIsLiveAndCancelPutsItBack)
{
    settings->AddSnow = false;
    settings->SnowLevel = 40;
    EnvSettings dialog;
    Run<EnvSettings>(dialog, [&](EnvSettings& d) {
        EXPECT_FALSE(d.weather.GetDlgItem(10492)->IsWindowEnabled());
        // State 0 goes with snow turned on. It is set before the command because the message
        // carries the id but not the box's new state.
        static_cast<Checkbox*>(d.weather.GetDlgItem(EnvSettings5::kAddSnow))->state = 0;
        Command(d.weather, EnvSettings5::kAddSnow);
        EXPECT_TRUE(settings->AddSnow);
        EXPECT_TRUE(d.weather.GetDlgItem(10492)->IsWindowEnabled());
        Type(d.weather, 10497, L"250");
        EXPECT_EQ(settings->SnowLevel, 100);
        Command(d, IDCANCEL);
    });
    EXPECT_FALSE(settings->AddSnow);
    EXPECT_EQ(settings->SnowLevel, 40);
}

TEST_F(EnvSettingsTest, SeasonIsStoredOnOkAndOnlyWhenItChanged)
{
    settings->Season = 4;
    {
        EnvSettings dialog;
        Run<EnvSettings>(dialog, [&](EnvSettings& d) {
            // The buttons follow the season's bits: kFirst + 2 is 1 << 2 = 4, already stored, so
            // OK has nothing to notify.
            Command(d.season, EnvSettings1::kFirst + 2);
            Command(d, IDOK);
        });
    }
    EXPECT_TRUE(notifications.empty());
    {
        EnvSettings dialog;
        Run<EnvSettings>(dialog, [&](EnvSettings& d) {
            // The choice stays in the page until OK; the settings do not see the click.
            Command(d.season, EnvSettings1::kFirst);
            EXPECT_EQ(settings->Season, 4u);
            Command(d, IDCANCEL);
        });
    }
    EXPECT_EQ(settings->Season, 4u);
    {
        EnvSettings dialog;
        Run<EnvSettings>(dialog, [&](EnvSettings& d) {
            Command(d.season, EnvSettings1::kFirst + 3);
            Command(d, IDOK);
        });
    }
    EXPECT_EQ(settings->Season, 8u);
    // Of the three runs only the last changed the season. This 4 is the notification code, not a
    // season.
    EXPECT_EQ(notifications, std::vector<int>{4});
}

TEST_F(EnvSettingsTest, WalkthroughValuesAreStoredOnOk)
{
    settings->WindAmt = 0;
    settings->SoundVolume = 30;
    {
        EnvSettings dialog;
        EXPECT_EQ(settings->SoundVolume, 100);
        Run<EnvSettings>(dialog, [&](EnvSettings& d) {
            EXPECT_EQ(Text(d.walkthrough, 3342), L"Low");
            Command(d, IDCANCEL);
        });
    }
    EXPECT_EQ(settings->SoundVolume, 30);
    EXPECT_EQ(settings->WindAmt, 0);
    EnvSettings dialog;
    Run<EnvSettings>(dialog, [&](EnvSettings& d) { Command(d, IDOK); });
    // A wind of 0 shows as "Low", and OK stores 2 for it even though nothing was touched, where
    // Cancel left the 0. The volume stored is the 30 from before the dialog, not the 100 in force
    // while it was open.
    EXPECT_EQ(settings->WindAmt, 2);
    EXPECT_EQ(settings->SoundVolume, 30);
}

// "Default" plays the preset sound of the hour's bucket, the hour as the Time of Day page has it.
TEST_F(EnvSettingsTest, DefaultSoundFollowsTheChosenHour)
{
    // A different path for each hour lets the returned path tell which preset was read.
    for (int hour = 0; hour < 24; ++hour)
        TimeOfDayPresets()[size_t(hour)].SoundPath =
            L"data\\sound\\ambient\\hour" + std::to_wstring(hour) + L".wav";
    struct Case
    {
        int hour, bucket;
    };
    EnvSettings dialog;
    Run<EnvSettings>(dialog, [&](EnvSettings& d) {
        d.walkthrough.soundIndex = 1;
        // Hours fall back to the start of their bucket, 7 to 6 and 19 to 18. The bucket of 21 runs
        // over midnight, so it takes both 20 and 3.
        for (const Case c : {Case{7, 6}, Case{19, 18}, Case{3, 21}, Case{20, 21}, Case{12, 12}}) {
            // The hour is written straight into the page with no message sent, so ChosenSoundPath
            // has to read it at the time of the call.
            d.timeOfDay.current.hour = c.hour;
            EXPECT_EQ(d.walkthrough.ChosenSoundPath(),
                      L"data\\sound\\ambient\\hour" + std::to_wstring(c.bucket) + L".wav")
                << c.hour;
        }
        Command(d, IDCANCEL);
    });
    // The preset table outlives this test, so the paths are put back for the tests that run after
    // it.
    for (auto& preset : TimeOfDayPresets())
        preset.SoundPath = L"data\\sound\\ambient\\";
}
