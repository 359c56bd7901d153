// The photo lighting sets: the defaults of a new design and the "Environment settings" dialog
// that edits them, applying every change at once and putting everything back on Cancel.
#include "zezav/ZezavEnvironmentSettings.h"

#include "app/App.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "plan/print/tests/PrintDialogFixture.h"
#include "platform/window/EditWnd.h"
#include "platform/window/ScriptedInput.h"
#include "platform/window/WindowMessages.h"
#include "render/tests/FakeRenderHost.h"
#include "ui/tests/FakeUiHost.h"

#include <cmath>

namespace {

// Runs the lighting dialog against fake render and design hosts that count calls, and compares the
// dialog's own values, the text in its boxes and the shared settings it writes to. The fixture
// installs the hosts, then makes a Scene with its modified flag cleared, so a set flag later
// points to the dialog. Dialog tests pass a lambda to Run, which drives the open dialog and ends
// it by OK, Return or Cancel. The digit ending a settings name picks the set: 0 for day, 1 for
// night.
class CountingRenderHost : public FakeRenderHost
{
public:
    void QueueFrame() override { ++frames; }
    int frames = 0;
};

class CountingDesignHost : public FakeDesignHost
{
public:
    // The command is counted and then destroyed with the parameter, without being run.
    void DoCommand(std::unique_ptr<Cmd>) override { ++commands; }
    int commands = 0;
};

class ZezavEnvironment : public PrintDialogFixture
{
protected:
    void SetUp() override
    {
        PrintDialogFixture::SetUp();
        m_guards = std::make_unique<Guards>(m_render, m_ui, m_design);
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        scene->NewDesign();
        scene->modified = false;
    }
    void TearDown() override
    {
        // The reverse of SetUp: the scene is detached while the fake hosts are still installed,
        // and they go before the base fixture undoes its own part.
        App::SetScene(nullptr);
        m_guards.reset();
        PrintDialogFixture::TearDown();
    }

    struct Guards
    {
        Guards(RenderHost& r, UiHost& u, DesignHost& d) : render(r), ui(u), design(d) {}
        ScopedHost<RenderHost> render;
        ScopedHost<UiHost> ui;
        ScopedHost<DesignHost> design;
    };
    CountingRenderHost m_render;
    FakeUiHost m_ui;
    CountingDesignHost m_design;
    // Declared after the hosts it refers to, so it is destroyed before them even if TearDown has
    // not reset it.
    std::unique_ptr<Guards> m_guards;
    Scene* scene = nullptr;
};

TEST_F(ZezavEnvironment, ANewDesignHoldsTheDayAndNightDefaults)
{
    PersistStream out;
    settings->SaveToDesign(out);
    const std::wstring text = out.Text();
    // Colours are saved in decimal: 4284769380 is 0xFF646464, the night grey. Angles are saved in
    // radians: -0.610865 is -35 degrees. The line end is part of the match, so 0.25 does not also
    // accept 0.255.
    for (const wchar_t* line :
         {L"ZezavAmbientColor0=4294967295", L"ZezavLights0=0", L"ZezavShadows0=1",
          L"ZezavShadowAngles0=-0.610865,0.349066", L"ZezavShadowIntensity0=0.25", L"ZezavAmbientColor1=4284769380",
          L"ZezavLights1=1", L"ZezavShadows1=0"})
        EXPECT_NE(text.find(std::wstring(line) + L"\r\n"), std::wstring::npos) << line;
}

TEST_F(ZezavEnvironment, TypedValuesAreHeldToTheirRanges)
{
    ZezavEnvironmentSettings dialog;
    Run<ZezavEnvironmentSettings>(dialog, [&](ZezavEnvironmentSettings& d) {
        // A new design: Day, white, shadows on, lights off, -35 and 20 degrees, 25 percent.
        EXPECT_EQ(d.values.set, 0);
        EXPECT_EQ(d.values.color, 0xFFFFFFFFu);
        EXPECT_TRUE(d.values.shadows);
        EXPECT_FALSE(d.values.lights);
        EXPECT_EQ(d.values.horizontal, -35);
        EXPECT_EQ(d.values.vertical, 20);
        EXPECT_EQ(d.values.intensity, 25);
        // Each value lies past one limit: 75 above 60, -5 below 0, 130 above 100.
        Type(d, ZezavEnvironmentSettings::kHorizontalEdit, L"75");
        Type(d, ZezavEnvironmentSettings::kVerticalEdit, L"-5");
        Type(d, ZezavEnvironmentSettings::kIntensityEdit, L"130");
        EXPECT_EQ(d.values.horizontal, 60);
        EXPECT_EQ(d.values.vertical, 0);
        EXPECT_EQ(d.values.intensity, 100);
        EXPECT_EQ(Text(d, ZezavEnvironmentSettings::kHorizontalEdit), L"60");
        EXPECT_EQ(Text(d, ZezavEnvironmentSettings::kIntensityEdit), L"100");
        // Applied at once.
        EXPECT_FLOAT_EQ(settings->ZezavShadowAngles0[0], 60 * 0.017453292f);
        // The dialog counts in percent and the settings hold a fraction, so 100 is stored as 1.0.
        EXPECT_FLOAT_EQ(settings->ZezavShadowIntensity0, 1.0f);
        Command(d, IDCANCEL);
    });
}

// Typed by keys into a box that keeps the focus, then Return: the value held to its range is
// taken, as when the box is left.
TEST_F(ZezavEnvironment, AValueStillInItsBoxIsTakenByReturn)
{
    ZezavEnvironmentSettings dialog;
    EXPECT_EQ(Run<ZezavEnvironmentSettings>(dialog, [&](ZezavEnvironmentSettings& d) {
        auto* box = static_cast<EditWnd*>(d.GetDlgItem(ZezavEnvironmentSettings::kIntensityEdit));
        ASSERT_NE(box, nullptr);
        box->SetFocus();
        // With everything selected, the typed 130 replaces the 25 shown instead of being added to
        // it.
        box->SetSelAll();
        ScriptedInput input;
        input.Type(L"130");
        input.Key(VK_RETURN);
        EXPECT_TRUE(d.IsEnded());
    }), IDOK);
    EXPECT_FLOAT_EQ(settings->ZezavShadowIntensity0, 1.0f);
}

TEST_F(ZezavEnvironment, HalfARadianShowsAs29AndOkStoresThat)
{
    // 0.5 radians is 28.65 degrees, which the dialog rounds to 29.
    settings->ZezavShadowAngles0[0] = 0.5f;
    // Set-up may already have queued frames, so only the increase counts.
    const int before = m_render.frames;
    ZezavEnvironmentSettings dialog;
    EXPECT_EQ(Run<ZezavEnvironmentSettings>(dialog, [&](ZezavEnvironmentSettings& d) {
        EXPECT_EQ(d.values.horizontal, 29);
        EXPECT_EQ(Text(d, ZezavEnvironmentSettings::kHorizontalEdit), L"29");
        Command(d, IDOK);
    }), IDOK);
    // OK writes back the rounded degrees, so the angle moves from 0.5 to about 0.506 though
    // nothing was typed.
    EXPECT_EQ(settings->ZezavShadowAngles0[0], float(29 * 0.017453292f));
    EXPECT_NEAR(settings->ZezavShadowAngles0[0], 0.50614548f, 1e-7);
    EXPECT_GT(m_render.frames, before);
    EXPECT_TRUE(scene->modified);
    // The change reaches the settings directly and marks the scene, with no command sent through
    // the design host.
    EXPECT_EQ(m_design.commands, 0);
}

TEST_F(ZezavEnvironment, NightThenASliderThenCancelPutsEverythingBack)
{
    const SettingsValues saved = *settings;
    ZezavEnvironmentSettings dialog;
    Run<ZezavEnvironmentSettings>(dialog, [&](ZezavEnvironmentSettings& d) {
        d.NightButton().Select();
        Command(d, ZezavEnvironmentSettings::kNightRadio);
        EXPECT_EQ(settings->ZezavTimeOfDay, 1);
        // The night set: grey 100, 100, 100, lights on, shadows off.
        EXPECT_EQ(d.values.set, 1);
        EXPECT_EQ(d.values.color, 0xFF646464u);
        EXPECT_TRUE(d.values.lights);
        EXPECT_FALSE(d.values.shadows);
        d.SliderOf(ZezavEnvironmentSettings::kHorizontalSlider).SetValue(10);
        // The message carries no position, so the dialog has to read the 10 from the slider
        // itself.
        d.SendMessage(WM_HSCROLL, 0, 0);
        EXPECT_EQ(d.values.horizontal, 10);
        EXPECT_FLOAT_EQ(settings->ZezavShadowAngles1[0], 10 * 0.017453292f);
        EXPECT_EQ(Text(d, ZezavEnvironmentSettings::kHorizontalEdit), L"10");
        // The colour comes in with a zero top byte and is stored with 0xFF there, fully opaque.
        d.TakeColor(0x00102030u);
        EXPECT_EQ(settings->ZezavAmbientColor1, 0xFF102030u);
        Command(d, IDCANCEL);
    });
    EXPECT_EQ(settings->ZezavTimeOfDay, saved.ZezavTimeOfDay);
    EXPECT_EQ(settings->ZezavShadowAngles1[0], saved.ZezavShadowAngles1[0]);
    EXPECT_EQ(settings->ZezavShadowAngles0[0], saved.ZezavShadowAngles0[0]);
    EXPECT_EQ(settings->ZezavAmbientColor1, saved.ZezavAmbientColor1);
    EXPECT_EQ(settings->ZezavLights1, saved.ZezavLights1);
    // The edits above were applied live, yet after Cancel the design must not count as changed.
    EXPECT_FALSE(scene->modified);
}

} // namespace
