// The number boxes beside the settings dialogs' sliders, typed into by keys and left by Return
// while they still have the focus: OK takes the value held to its row's range, as when the box
// loses the focus.
#include "core/TextConv.h"
#include "settings/EnvSettings.h"
#include "settings/GrSettings.h"
#include "settings/ProgramSettings.h"
#include "settings/tests/SettingsDialogFixture.h"

#include <functional>

namespace {

class SliderBoxesTest : public SettingsDialogFixture
{
protected:
    struct Row
    {
        int tab, edit;
        const wchar_t* typed;
        std::function<float(const Settings&)> stored;
        float expected;
    };

    // Each row in a dialog of its own: the row's tab shown, the box typed into, Return there.
    template <class Host> void TypeAndReturn(const std::vector<Row>& rows)
    {
        for (const Row& row : rows) {
            SCOPED_TRACE(WideToUtf8(row.typed));
            Host dialog;
            Run<Host>(dialog, [&](Host& d) {
                Command(d, SettingsTabHost::kFirstTab + row.tab);
                ASSERT_NE(KeyIn(*d.Page(row.tab), row.edit, row.typed), nullptr) << row.edit;
                ScriptedInput().Key(VK_RETURN);
                EXPECT_TRUE(d.IsEnded() && d.Result() == IDOK);
            });
            EXPECT_FLOAT_EQ(row.stored(*settings), row.expected) << row.edit;
        }
    }
};

} // namespace

TEST_F(SliderBoxesTest, EnvironmentSettings)
{
    settings->AddSkyline = true;
    settings->AddSnow = true;
    TypeAndReturn<EnvSettings>({
        {0, EnvSettings3::kNorthEdit, L"500", [](const Settings& s) { return s.CompassAngle; },
         360},
        {1, EnvSettings4::kSizeEdit, L"250", [](const Settings& s) { return s.SkylineSize; }, 10},
        {1, EnvSettings4::kAngleEdit, L"-200", [](const Settings& s) { return s.SkylineAngle; },
         -180},
        {3, 10497, L"0", [](const Settings& s) { return float(s.SnowLevel); }, 1},
        {3, 10494, L"150", [](const Settings& s) { return float(s.SnowPatchSize); }, 100},
    });
}

TEST_F(SliderBoxesTest, GraphicsSettings)
{
    settings->Fog = true;
    TypeAndReturn<GrSettings>({
        {0, 10380, L"500", [](const Settings& s) { return s.FogAmt; }, 100},
        {1, 10409, L"9", [](const Settings& s) { return float(s.CS_Exp); }, 50},
        {1, 10440, L"20000", [](const Settings& s) { return float(s.CS_Wba); }, 11000},
        {1, 3522, L"-150", [](const Settings& s) { return float(s.CS_Amb); }, -100},
    });
}

TEST_F(SliderBoxesTest, ProgramSettingsExposureSteps)
{
    settings->AutoExp = true;
    TypeAndReturn<ProgramSettings>({
        {2, ProgramSettings2::kDecEdit, L"1.26",
         [](const Settings& s) { return float(s.AutoExpDec); }, 13},
        {2, ProgramSettings2::kIncEdit, L"7", [](const Settings& s) { return float(s.AutoExpInc); },
         50},
    });
}
