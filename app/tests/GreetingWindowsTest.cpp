// The greeting windows' rules that hold without looking at them: the legal notice's year, the
// welcome menu's hit test and results, and the graphics notice's text and links.
#include "app/AboutBox.h"
#include "app/AppProfile.h"
#include "app/IntroDlg.h"
#include "app/SplashText.h"
#include "app/StartupMsg.h"
#include "app/tests/LogFixture.h"
#include "platform/window/DialogSeams.h"
#include "platform/window/ScriptedInput.h"
#include "platform/window/WindowHandle.h"
#include "platform/window/WindowMessages.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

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
    EXPECT_NE(LegalNoticeText(2031).find(L"2031"), std::wstring::npos);
    EXPECT_NE(LegalNoticeText(2031).find(L'\r'), std::wstring::npos);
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
