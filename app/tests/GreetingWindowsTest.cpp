// The greeting windows' rules that hold without looking at them: the legal notice's year, the
// welcome menu's hit test and results, and the graphics notice's text and links.
#include "app/AboutBox.h"
#include "app/AppProfile.h"
#include "app/IntroDlg.h"
#include "app/SplashText.h"
#include "app/StartupMsg.h"
#include "app/StartupWindows.h"
#include "app/tests/LogFixture.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "platform/window/DialogScript.h"
#include "platform/window/DialogSeams.h"
#include "platform/window/ScriptedInput.h"
#include "platform/window/WindowHandle.h"
#include "platform/window/WindowMessages.h"
#include "settings/Settings.h"
#include "ui/Checkbox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

TEST(LegalNotice, TheYearIsTheNamesLastWordButAtLeast2023)
{
    struct Case
    {
        const wchar_t* name;
        int year;
    };
    const Case cases[] = {
        {L"Sodwick Designer 2023", 2023}, {L"Sodwick Designer 2031", 2031}, {L"Sodwick Designer 1999", 2023},
        {L"Sodwick Designer", 2023},      {L"", 2023},                      {L"   ", 2023},
        {L"Sodwick 2027 ", 2027},         {L"2040", 2040},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LegalNoticeYear(c.name), c.year);
    const std::wstring notice = LegalNoticeText(2031, L"Sodwick ZezavPlan");
    EXPECT_NE(notice.find(L"2031"), std::wstring::npos);
    EXPECT_NE(notice.find(L'\r'), std::wstring::npos);
    // The program it names is the one that shows it.
    EXPECT_NE(notice.find(L"\rSodwick ZezavPlan is a trademark"), std::wstring::npos);
    EXPECT_EQ(notice.find(L"Sodwick Designer"), std::wstring::npos);
}

TEST(IntroDlg, HitRectanglesOverlapAndTheOrderDecides)
{
    // 96 DPI: item 1's text ends at 212, item 2's begins at 236; their hit rectangles meet
    // around 224.
    const Rect one = IntroDlg::TextRect(1);
    const Point between{300, one.bottom + 12};
    EXPECT_EQ(IntroDlg::HitTest(between), 2);
    EXPECT_EQ(IntroDlg::HitTest(Point{300, one.top + 5}), 1);
    // Grown by 68 to the left.
    EXPECT_EQ(IntroDlg::HitTest(Point{233 - 68, 150}), 0);
    EXPECT_EQ(IntroDlg::HitTest(Point{233 - 69, 150}), -1);
    EXPECT_EQ(IntroDlg::HitTest(Point{400 - 18, 460}), IntroDlg::kShowIntroItem);
    EXPECT_EQ(IntroDlg::HitTest(Point{10, 10}), -1);
}

class GreetingDialogs : public LogFixture
{
protected:
    void TearDown() override
    {
        SetModalHook({});
        StopWindowSystem();
        LogFixture::TearDown();
    }
};

TEST_F(GreetingDialogs, WelcomeMenuEndsWithTheItemAndEscapeIsMinusOne)
{
    ASSERT_TRUE(StartWindowSystem());
    Settings settings;
    struct Case
    {
        Point click;
        int result;
    };
    const Case cases[] = {
        {{300, 150}, 0}, {{300, 199}, 1}, {{300, 248}, 2}, {{300, 297}, 3}, {{300, 395}, 5}, {{560, 10}, -1},
    };
    for (const Case& c : cases) {
        SetModalHook([&](Dialog& d) { dynamic_cast<IntroDlg&>(d).ClickAt(c.click); });
        IntroDlg dialog(nullptr);
        EXPECT_EQ(dialog.DoModal(), c.result);
    }
    SetModalHook([](Dialog& d) {
        ScriptedInput input;
        d.SetFocus();
        input.Key(VK_ESCAPE);
    });
    IntroDlg escaped(nullptr);
    EXPECT_EQ(escaped.DoModal(), -1);

    // "Show these options at startup" switches the preference and writes it each time.
    settings.ShowIntro = true;
    SetModalHook([](Dialog& d) {
        auto& intro = dynamic_cast<IntroDlg&>(d);
        intro.ClickAt(Point{450, 460});
        EXPECT_EQ(AppProfile::GetInt("Settings", "ShowIntro", 1), 0);
        intro.ClickAt(Point{450, 460});
        EXPECT_EQ(AppProfile::GetInt("Settings", "ShowIntro", 0), 1);
        intro.ClickAt(Point{450, 460});
        d.EndDialog(-1);
    });
    IntroDlg toggled(nullptr);
    toggled.DoModal();
    EXPECT_FALSE(settings.ShowIntro);
    EXPECT_EQ(AppProfile::GetInt("Settings", "ShowIntro", 1), 0);
}

namespace {
struct ClickableAboutBox : AboutBox
{
    ClickableAboutBox() : AboutBox(nullptr) {}
    using AboutBox::OnLButtonDown;
};
} // namespace

TEST_F(GreetingDialogs, AClickAnywhereClosesTheAboutBox)
{
    ASSERT_TRUE(StartWindowSystem());
    SetModalHook([](Dialog& d) {
        auto& about = static_cast<ClickableAboutBox&>(d);
        about.OnLButtonDown(0, Point{200, 200});
        EXPECT_TRUE(d.IsEnded());
    });
    ClickableAboutBox about;
    // Ended by the click as by Escape: nothing else to report.
    about.DoModal();
    SetModalHook({});
}

// Both windows show a picture over their left half, not the bare paper their texts stand on:
// measured on the window as drawn, in the body between the header and the green strip.
TEST_F(GreetingDialogs, TheLeftHalfOfTheWelcomeMenuAndTheAboutBoxShowsAPicture)
{
    ASSERT_TRUE(StartWindowSystem());
    // The pictures of the source tree's data folder, as the built program finds them beside it.
    const std::wstring previous = ProgramFolder();
    const char* source = std::getenv("SODWICK_SOURCE_DIR");
    ASSERT_TRUE(source && *source);
    SetProgramFolder(FromNativePath(source) + L"\\");
    Settings settings;
    DrawBitmap shown;
    SetModalHook([&](Dialog& d) {
        shown = d.Grab();
        d.EndDialog(-1);
    });
    IntroDlg intro(nullptr);
    intro.DoModal();
    const DrawBitmap welcome = shown;
    ClickableAboutBox aboutBox;
    aboutBox.DoModal();
    SetModalHook({});
    SetProgramFolder(previous);
    const DrawBitmap about = shown;
    for (const DrawBitmap* picture : {&welcome, &about}) {
        const int w = picture->Width(), h = picture->Height();
        ASSERT_GT(w, 100);
        // The paper: right of every text, halfway down.
        const uint32_t paper = picture->Pixel(w * 9 / 10, h * 6 / 10);
        int differing = 0, counted = 0;
        for (int y = h * 4 / 10; y < h * 9 / 10; ++y)
            for (int x = 0; x < w / 2; ++x) {
                const uint32_t c = picture->Pixel(x, y);
                int d = 0;
                for (int shift : {0, 8, 16})
                    d += std::abs(int(c >> shift & 0xFF) - int(paper >> shift & 0xFF));
                differing += d > 24;
                ++counted;
            }
        EXPECT_GT(differing, counted / 4) << w << " x " << h;
    }
}

// "Show this message at start up" opens ticked; only Close with the box cleared turns the
// notice off. Escape leaves it on whatever the box says.
TEST_F(GreetingDialogs, TheGraphicsNoticeOpensTickedAndAClearedBoxTurnsItOff)
{
    ASSERT_TRUE(StartWindowSystem());
    const struct Case {
        bool leftTicked;
        int command;
        int hwChecked;
    } cases[] = {{true, IDOK, 0}, {false, IDOK, 1}, {false, IDCANCEL, 0}, {true, IDCANCEL, 0}};
    for (const Case& c : cases) {
        AppProfile::WriteInt("Settings", "HWChecked", 0);
        int shown = 0;
        int openedState = -1;
        SetModalHook([&](Dialog& d) {
            ++shown;
            auto* box = dynamic_cast<Checkbox*>(d.GetDlgItem(StartupMsg::kCheckId));
            ASSERT_NE(box, nullptr);
            openedState = box->state;
            box->state = c.leftTicked ? 0 : 1;
            d.SendMessage(WM_COMMAND, MakeWParam(c.command, 0), 0);
        });
        ShowStartupMessage();
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(openedState, 0); // a check box's state 0 is its tick
        EXPECT_EQ(AppProfile::GetInt("Settings", "HWChecked", -1), c.hwChecked)
            << c.leftTicked << " " << c.command;
    }
    // Turned off, it is not shown.
    AppProfile::WriteInt("Settings", "HWChecked", 1);
    int shown = 0;
    SetModalHook([&](Dialog& d) {
        ++shown;
        d.EndDialog(IDCANCEL);
    });
    ShowStartupMessage();
    EXPECT_EQ(shown, 0);
}

// A design kept at the last end is offered once by name; a missing file or No opens nothing, and
// neither asks again at the next start.
TEST_F(GreetingDialogs, AKeptDesignIsOfferedOnceByItsName)
{
    const std::filesystem::path kept = Home().Path() / "Backups" / "Untitled_AutoBackup_0.swd";
    std::filesystem::create_directories(kept.parent_path());
    std::ofstream(kept) << "a design";
    const std::wstring stored = FromNativePath(kept.string());
    struct Case {
        std::wstring noted;
        bool asked;
    };
    const Case cases[] = {
        {L"", false},
        {FromNativePath((Home().Path() / "Backups" / "gone.swd").string()), false},
        {stored, true},
    };
    for (const Case& c : cases) {
        AppProfile::WriteString("Settings", "KeptDesign", c.noted);
        DialogScript script;
        script.AnswerMessageBox(IDNO);
        EXPECT_FALSE(OfferKeptDesign());
        ASSERT_EQ(script.MessageBoxes().size(), c.asked ? 1u : 0u);
        if (c.asked) {
            // The question names the file as the system writes it, and asks Yes or No.
            EXPECT_NE(script.MessageBoxes()[0].text.find(kept.wstring()), std::wstring::npos)
                << WideToUtf8(script.MessageBoxes()[0].text);
            EXPECT_EQ(script.MessageBoxes()[0].type & 0xF, MB_YESNO);
        }
        EXPECT_EQ(AppProfile::GetString("Settings", "KeptDesign", L"unset"), L"");
        DialogScript again;
        EXPECT_FALSE(OfferKeptDesign());
        EXPECT_TRUE(again.MessageBoxes().empty());
    }
    // Noting writes the path for the next start.
    NoteKeptDesign(stored);
    EXPECT_EQ(AppProfile::GetString("Settings", "KeptDesign", L""), stored);
}

TEST(StartupMsg, TheNoticeIsReadAsTextWithItsLinks)
{
    std::wstring text;
    std::vector<std::string> links;
    StartupMsg::ReadHtml("<html><head><style>p{}</style></head><body><h3>Weak &amp; slow</h3>\n<p>One\n  two.</p>"
                         "<ul><li>First</li><li>Second</li></ul><p>See <a href=\"https://example.org/req\">this</a> "
                         "and <a href='file:///etc/passwd'>that</a>.</p></body></html>",
                         text, links);
    EXPECT_EQ(text, L"Weak & slow\n\nOne two.\n\n\u2022 First\n\u2022 Second\n\nSee this and that.");
    EXPECT_EQ(links, (std::vector<std::string>{"https://example.org/req", "file:///etc/passwd"}));
}
