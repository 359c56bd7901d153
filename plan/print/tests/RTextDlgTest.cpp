// The rich-text dialog over the text form: what it shows of a text, what OK hands back (the
// characters, effects, colours, alignment and the kept flag), the empty text rule and the
// hidden alignment.
#include "plan/print/RTextDlg.h"

#include "plan/print/AltCodes.h"
#include "platform/window/AltKeyCodes.h"
#include "platform/window/ScriptedInput.h"
#include "ui/UiMetrics.h"

#include "platform/window/ColorDialog.h"
#include "platform/window/DialogSeams.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowMessages.h"
#include "render/RText.h"
#include "ui/tests/UiTestHost.h"

#include <functional>
#include <string>
#include <vector>

namespace {

std::wstring TextForm(std::wstring_view characters, uint32_t flags, int32_t alignment, uint32_t color, bool flag)
{
    RText rich;
    rich.SetText(characters, 0, flags, alignment, color, flag);
    std::wstring form;
    rich.ToString(form);
    return form;
}

class RTextDlgTest : public UiTest
{
protected:
    void TearDown() override
    {
        SetModalHook({});
        SetColorDialogHook({});
        UiTest::TearDown();
    }
    // Runs the dialog over the text form; the step drives it, and OK is pressed afterwards
    // when it left the dialog open.
    bool Run(std::wstring& form, bool showAlignment, bool allowEmpty, const std::function<void(RTextDlg&)>& step)
    {
        SetModalHook([&](Dialog& d) {
            auto& dialog = static_cast<RTextDlg&>(d);
            step(dialog);
            if (!dialog.IsEnded())
                dialog.SendMessage(WM_COMMAND, MakeWParam(IDOK, 0), 0);
        });
        return RTextDlg::Run(host.get(), form, showAlignment, allowEmpty);
    }
};

} // namespace

TEST_F(RTextDlgTest, ATextComesBackWithItsCharactersEffectsAlignmentAndFlag)
{
    std::wstring form = TextForm(L"Front\nwalk", RTextBold, RTextAlignCentre, 0xFF0000FFu, true);
    std::wstring shown;
    bool boldShown = false;
    int alignmentShown = -1;
    ASSERT_TRUE(Run(form, true, false, [&](RTextDlg& d) {
        shown = d.Edit().GetText();
        d.Edit().SetSel(0, -1);
        d.UpdateControls();
        boldShown = d.EffectToggle(kRichEditBold).checked;
        for (int a = 0; a < 3; ++a)
            if (d.AlignmentToggle(a).checked)
                alignmentShown = a;
    }));
    // One paragraph a line; the whole text bold and centred.
    EXPECT_EQ(shown, L"Front\rwalk");
    EXPECT_TRUE(boldShown);
    EXPECT_EQ(alignmentShown, 1);
    RText back;
    back.FromString(form);
    std::wstring plain;
    back.GetPlainText(plain);
    EXPECT_EQ(plain, L"Front\nwalk");
    EXPECT_EQ(back.alignment, RTextAlignCentre);
    EXPECT_TRUE(back.trimToInk);
    ASSERT_FALSE(back.runs.empty());
    for (const RTextCell& cell : back.cells)
        EXPECT_EQ(back.runs[size_t(cell.run)]->flags & RTextBold, uint32_t(RTextBold));
}

TEST_F(RTextDlgTest, EffectsColourAndAlignmentChangeTheSelection)
{
    std::wstring form = TextForm(L"abcd", 0, RTextAlignLeft, 0xFF000000u, false);
    // The colour chooser opens on black whatever the swatch shows, and answers red.
    uint32_t offered = 0x123456;
    SetColorDialogHook([&](uint32_t& color, uint32_t*) {
        offered = color;
        color = 0x0000FF; // red in the low byte
        return true;
    });
    ASSERT_TRUE(Run(form, true, false, [&](RTextDlg& d) {
        d.Edit().SetSel(0, 2);
        d.SendMessage(WM_COMMAND, MakeWParam(RTextDlg::kItalicId, 0), 0);
        d.SendMessage(WM_COMMAND, MakeWParam(RTextDlg::kColorId, 0), 0);
        d.SendMessage(WM_COMMAND, MakeWParam(RTextDlg::kRightId, 0), 0);
    }));
    EXPECT_EQ(offered, 0u);
    RText back;
    back.FromString(form);
    ASSERT_EQ(back.cells.size(), 4u);
    EXPECT_EQ(back.alignment, RTextAlignRight);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const RTextRun& run = *back.runs[size_t(back.cells[i].run)];
        EXPECT_EQ((run.flags & RTextItalic) != 0, i < 2);
        EXPECT_NEAR(run.color[0], i < 2 ? 1.0f : 0.0f, 0.01f);
        EXPECT_NEAR(run.color[2], 0.0f, 0.01f);
    }
}

TEST_F(RTextDlgTest, AnEmptyTextIsRefusedUnlessAllowedAndCancelKeepsTheText)
{
    std::wstring form;
    bool okEnabled = true;
    bool endedByOk = true;
    EXPECT_FALSE(Run(form, true, false, [&](RTextDlg& d) {
        okEnabled = d.OkButton().IsWindowEnabled();
        d.SendMessage(WM_COMMAND, MakeWParam(IDOK, 0), 0);
        endedByOk = d.IsEnded();
        d.SendMessage(WM_COMMAND, MakeWParam(IDCANCEL, 0), 0);
    }));
    EXPECT_FALSE(okEnabled);
    EXPECT_FALSE(endedByOk);
    EXPECT_TRUE(form.empty());

    // Allowed: an empty text confirms as the text form of an empty text.
    EXPECT_TRUE(Run(form, true, true, [&](RTextDlg& d) { okEnabled = d.OkButton().IsWindowEnabled(); }));
    EXPECT_TRUE(okEnabled);
    RText empty;
    std::wstring emptyForm;
    empty.ToString(emptyForm);
    EXPECT_EQ(form, emptyForm);

    // Cancel leaves the text as it came.
    std::wstring kept = TextForm(L"keep", 0, RTextAlignLeft, 0xFF000000u, false);
    const std::wstring before = kept;
    EXPECT_FALSE(Run(kept, true, false, [&](RTextDlg& d) {
        d.Edit().SetText(L"changed");
        d.SendMessage(WM_COMMAND, MakeWParam(IDCANCEL, 0), 0);
    }));
    EXPECT_EQ(kept, before);
}

TEST_F(RTextDlgTest, WithoutAlignmentTogglesACentredTextComesBackLeftAligned)
{
    std::wstring form = TextForm(L"label", 0, RTextAlignCentre, 0xFF000000u, false);
    bool togglesShown = true;
    ASSERT_TRUE(Run(form, false, false, [&](RTextDlg& d) {
        togglesShown = d.AlignmentToggle(0).IsWindowVisible() || d.AlignmentToggle(1).IsWindowVisible() ||
                       d.AlignmentToggle(2).IsWindowVisible();
    }));
    EXPECT_FALSE(togglesShown);
    RText back;
    back.FromString(form);
    EXPECT_EQ(back.alignment, RTextAlignLeft);
}

TEST(AltCodes, CodesGiveTheCodePageCharacters)
{
    struct Case
    {
        const wchar_t* digits;
        wchar_t character;
    };
    const Case cases[] = {
        {L"1", 0x263A},  {L"31", 0x25BC}, {L"0169", 0x00A9}, {L"169", 0x2310}, {L"65", L'A'},
        {L"0128", 0x20AC}, {L"128", 0x00C7}, {L"257", 0x263A}, {L"425", 0x2310}, {L"0", 0},
        {L"256", 0},     {L"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(int(AltCodeCharacter(c.digits)), int(c.character)) << c.digits;
}

// Alt held while digits are released on the number pad types the code's character when Alt
// goes up; the digits themselves type nothing.
TEST_F(RTextDlgTest, AltWithNumberPadDigitsTypesTheCodesCharacter)
{
    struct Case
    {
        std::vector<int> digits;
        std::wstring typed;
    };
    const Case cases[] = {
        {{1}, std::wstring(1, wchar_t(0x263A))},
        {{0, 1, 6, 9}, std::wstring(1, wchar_t(0x00A9))},
        {{1, 6, 9}, std::wstring(1, wchar_t(0x2310))},
    };
    for (const Case& c : cases) {
        std::wstring form;
        std::wstring shown;
        ASSERT_TRUE(Run(form, true, true, [&](RTextDlg& d) {
            d.Edit().SetFocus();
            ScriptedInput input;
            input.KeyDown(VK_MENU);
            for (int digit : c.digits) {
                input.KeyDown(VK_NUMPAD0 + digit);
                input.KeyUp(VK_NUMPAD0 + digit);
            }
            input.KeyUp(VK_MENU);
            shown = d.Edit().GetText();
        }));
        EXPECT_EQ(shown, c.typed);
    }
}

TEST_F(RTextDlgTest, AnAllowedEmptyTextGivesTheEmptyTextForm)
{
    std::wstring form;
    ASSERT_TRUE(Run(form, true, true, [](RTextDlg&) {}));
    EXPECT_EQ(form, L"123422110000000400000000");
}

TEST_F(RTextDlgTest, TypingEnablesOkAndTabAndCtrlBWorkFromAnyControl)
{
    std::wstring form;
    bool okBefore = true, okAfter = false, boldShown = false;
    std::wstring shown;
    ASSERT_TRUE(Run(form, true, false, [&](RTextDlg& d) {
        okBefore = d.OkButton().IsWindowEnabled();
        d.Edit().SetFocus();
        ScriptedInput input;
        input.Type(L"a");
        // The controls follow the edit once its change has been handled.
        d.UpdateControls();
        okAfter = d.OkButton().IsWindowEnabled();
        input.Key(VK_TAB);
        input.Type(L"b");
        d.Edit().SetSel(0, -1);
        d.FontList().SetFocus();
        input.Key('B', true);
        boldShown = d.EffectToggle(kRichEditBold).checked;
        shown = d.Edit().GetText();
    }));
    EXPECT_FALSE(okBefore);
    EXPECT_TRUE(okAfter);
    EXPECT_TRUE(boldShown);
    EXPECT_EQ(shown, L"a\tb");
    RText back;
    back.FromString(form);
    ASSERT_FALSE(back.runs.empty());
    for (const auto& run : back.runs)
        EXPECT_NE(run->flags & RTextBold, 0u);
}

TEST_F(RTextDlgTest, AMixedSelectionShowsNoCommonFormat)
{
    RText rich;
    rich.SetText(L"ab", 0, RTextBold, RTextAlignLeft, 0xFF0000FFu, false);
    std::wstring form;
    rich.ToString(form);
    bool anyEffect = true;
    int fontItem = 0;
    uint32_t swatch = 0xFFFFFFFFu;
    ASSERT_TRUE(Run(form, true, false, [&](RTextDlg& d) {
        d.Edit().SetSel(1, 2);
        RichEditCharFormat change;
        change.mask = kRichEditBold | kRichEditMaskColor | kRichEditMaskFace;
        change.effects = 0;
        change.textColor = 0x00FF00u;
        change.SetFace(L"Some Other Face");
        d.Edit().SetSelectionCharFormat(change);
        d.Edit().SetSel(0, 2);
        d.UpdateControls();
        anyEffect = false;
        for (uint32_t effect : {kRichEditBold, kRichEditItalic, kRichEditUnderline, kRichEditStrikeOut})
            anyEffect = anyEffect || d.EffectToggle(effect).checked;
        fontItem = d.FontList().GetCurSel();
        swatch = d.Swatch().GetColor();
    }));
    EXPECT_FALSE(anyEffect);
    EXPECT_EQ(fontItem, -1);
    EXPECT_EQ(swatch >> 24, 0u);
}

TEST_F(RTextDlgTest, TheDialogIsNeverSmallerThanItsMinimum)
{
    std::wstring form;
    Rect client;
    ASSERT_TRUE(Run(form, true, true, [&](RTextDlg& d) {
        const Rect frame = d.GetWindowRect();
        d.MoveWindow({frame.left, frame.top, frame.left + 50, frame.top + 40});
        client = d.GetClientRect();
    }));
    EXPECT_GE(client.Width(), 280 * BaseUnitX() / 4);
    EXPECT_GE(client.Height(), 170 * BaseUnitY() / 8);
}

// A text of two differently formatted runs comes back from a second opening as it went in:
// characters, faces, the four effects, colours and the kept flag.
TEST_F(RTextDlgTest, TwoRunsRoundTripThroughTheDialog)
{
    std::wstring form = TextForm(L"ab", 0, RTextAlignRight, 0xFF000000u, true);
    ASSERT_TRUE(Run(form, true, false, [&](RTextDlg& d) {
        d.Edit().SetSel(1, 2);
        RichEditCharFormat change;
        change.mask = kRichEditBold | kRichEditItalic | kRichEditUnderline | kRichEditStrikeOut | kRichEditMaskColor;
        change.effects = kRichEditBold | kRichEditItalic | kRichEditUnderline | kRichEditStrikeOut;
        change.textColor = 0x0000FFu; // red in the low byte
        d.Edit().SetSelectionCharFormat(change);
    }));
    RText first;
    first.FromString(form);
    ASSERT_EQ(first.runs.size(), 2u);
    EXPECT_EQ(first.charCount, 2);
    EXPECT_TRUE(first.trimToInk);
    EXPECT_EQ(first.alignment, RTextAlignRight);

    std::wstring again = form;
    std::wstring shown;
    uint32_t secondEffects = 0;
    ASSERT_TRUE(Run(again, true, false, [&](RTextDlg& d) {
        shown = d.Edit().GetText();
        d.Edit().SetSel(1, 2);
        RichEditCharFormat format;
        d.Edit().GetSelectionCharFormat(format);
        secondEffects = format.effects & 0xF;
    }));
    EXPECT_EQ(shown, L"ab");
    EXPECT_EQ(secondEffects, 0xFu);
    EXPECT_EQ(again, form);
}
