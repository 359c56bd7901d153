// The line style dialog: its lists by the "No Line" choice, the mixed style it keeps, the width
// presets of the unit system and the custom width held to its bounds, the colour, and Copy and
// Paste between two dialogs.
#include "plan/dimensions/LineStyleDlg.h"

#include "core/Measure.h"
#include "core/StringTable.h"
#include "core/tests/UnitSystem.h"
#include "document/ProgramIdentity.h"
#include "document/Scene.h"
#include "plan/dimensions/LineWidthDlg.h"
#include "platform/window/Clipboard.h"
#include "platform/window/ColorDialog.h"
#include "platform/window/DialogSeams.h"
#include "platform/window/MessageBox.h"
#include "platform/window/ScriptedInput.h"
#include "platform/window/WindowMessages.h"
#include "ui/tests/UiTestHost.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

class LineStyleDlgTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        StringTable::LoadProgram("designer");
    }
    void TearDown() override
    {
        SetModalHook({});
        SetColorDialogHook({});
        UiTest::TearDown();
    }
    // Runs the dialog over the style; the step drives it and OK follows when it left it open.
    // A custom width dialog opened meanwhile gets customWidth typed and is confirmed.
    bool Run(LineStyle& style, bool allowNone, const std::function<void(LineStyleDlg&)>& step)
    {
        SetModalHook([&](Dialog& d) {
            if (auto* width = dynamic_cast<LineWidthDlg*>(&d)) {
                width->GetDlgItem(LineWidthDlg::kEditId)->SetWindowText(customWidth);
                width->SendMessage(WM_COMMAND, MakeWParam(IDOK, 0), 0);
                return;
            }
            auto& dialog = static_cast<LineStyleDlg&>(d);
            step(dialog);
            if (!dialog.IsEnded())
                dialog.SendMessage(WM_COMMAND, MakeWParam(IDOK, 0), 0);
        });
        return LineStyleDlg::Run(host.get(), style, allowNone);
    }
    static void Choose(LineStyleDlg& d, ComboBox& list, int item)
    {
        list.SetCurSel(item);
        d.SendMessage(WM_COMMAND, MakeWParam(unsigned(list.GetDlgCtrlID()), CBN_SELCHANGE), 0);
    }
    std::wstring customWidth;
};

LineStyle Style(int type, float width, int corner, uint32_t color)
{
    LineStyle style;
    style.type = type;
    style.width = width;
    style.corner = corner;
    style.color = color;
    return style;
}

} // namespace

TEST_F(LineStyleDlgTest, TheTypeListOffersNoLineOnlyWhenAllowed)
{
    struct Case
    {
        bool allowNone;
        int entries;
        int firstType;
        bool othersEnabled;
    } cases[] = {{false, 5, 1, true}, {true, 6, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.allowNone);
        LineStyle style = Style(3, 1.0f, 1, 0xFF000000u);
        int entries = 0, shownBefore = -1;
        bool colorEnabled = true, widthEnabled = true, cornerEnabled = true;
        ASSERT_TRUE(Run(style, c.allowNone, [&](LineStyleDlg& d) {
            entries = d.TypeList().GetCount();
            shownBefore = d.TypeList().GetCurSel();
            Choose(d, d.TypeList(), 0);
            colorEnabled = d.Swatch().IsWindowEnabled();
            widthEnabled = d.WidthList().IsWindowEnabled();
            cornerEnabled = d.CornerList().IsWindowEnabled();
        }));
        EXPECT_EQ(entries, c.entries);
        // Type 3 (dashed) is the third entry without "No Line", the fourth with it.
        EXPECT_EQ(shownBefore, c.allowNone ? 3 : 2);
        EXPECT_EQ(style.type, c.firstType);
        EXPECT_EQ(colorEnabled, c.othersEnabled);
        EXPECT_EQ(widthEnabled, c.othersEnabled);
        EXPECT_EQ(cornerEnabled, c.othersEnabled);
    }
}

TEST_F(LineStyleDlgTest, AMixedStyleShowsNothingAndComesBackMixed)
{
    LineStyle style = Style(-1, -1.0f, -1, 0);
    int type = 0, width = 0, corner = 0;
    ASSERT_TRUE(Run(style, false, [&](LineStyleDlg& d) {
        type = d.TypeList().GetCurSel();
        width = d.WidthList().GetCurSel();
        corner = d.CornerList().GetCurSel();
    }));
    EXPECT_EQ(type, -1);
    EXPECT_EQ(width, -1);
    EXPECT_EQ(corner, -1);
    EXPECT_EQ(style.Format(), L"-1,-1.0000,-1,C0");
}

TEST_F(LineStyleDlgTest, WidthsAreTheUnitSystemsPresetsOrACustomWidthHeldToItsBounds)
{
    // Imperial units: 2 inches is the third preset; 3 inches is none, so the last entry shows it.
    std::optional<UnitSystem> units;
    units.emplace(false);
    struct Case
    {
        float width;
        int selected;
        bool custom;
    } cases[] = {{2.0f, 2, false}, {0.1f, 0, false}, {24.0f, 6, false}, {3.0f, 7, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        LineStyle style = Style(1, c.width, 1, 0xFF000000u);
        int selected = -2;
        std::wstring shown;
        ASSERT_TRUE(Run(style, false, [&](LineStyleDlg& d) {
            selected = d.WidthList().GetCurSel();
            shown = d.WidthList().DisplayText();
        }));
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(shown.empty(), !c.custom);
        EXPECT_FLOAT_EQ(style.width, c.width);
    }
    // Metric units: 20 mm (0.7874016 inch) is the second preset; 1 inch is none of them.
    units.emplace(true);
    LineStyle metric = Style(1, 20.0f / 25.4f, 1, 0xFF000000u);
    int selected = -2;
    ASSERT_TRUE(Run(metric, false, [&](LineStyleDlg& d) { selected = d.WidthList().GetCurSel(); }));
    EXPECT_EQ(selected, 1);
    LineStyle inch = Style(1, 1.0f, 1, 0xFF000000u);
    ASSERT_TRUE(Run(inch, false, [&](LineStyleDlg& d) { selected = d.WidthList().GetCurSel(); }));
    EXPECT_EQ(selected, 7);

    // Choosing a preset takes its width; the custom entry takes the typed length (a bare number
    // counts feet in imperial units), held to 0.1..72 inches.
    units.emplace(false);
    struct Typed
    {
        const wchar_t* text;
        float width;
    } typed[] = {{L"100", 72.0f}, {L"0", 0.1f}, {L"5", 60.0f}, {L"6\"", 6.0f}};
    for (const Typed& t : typed) {
        SCOPED_TRACE(t.width);
        LineStyle style = Style(1, 2.0f, 1, 0xFF000000u);
        customWidth = t.text;
        ASSERT_TRUE(Run(style, false, [&](LineStyleDlg& d) { Choose(d, d.WidthList(), 7); }));
        EXPECT_FLOAT_EQ(style.width, t.width);
    }
    LineStyle preset = Style(1, 2.0f, 1, 0xFF000000u);
    ASSERT_TRUE(Run(preset, false, [&](LineStyleDlg& d) { Choose(d, d.WidthList(), 5); }));
    EXPECT_FLOAT_EQ(preset.width, 12.0f);
}

TEST_F(LineStyleDlgTest, EnterInTheCustomWidthFieldConfirmsTheWidthHeldToItsBounds)
{
    std::optional<UnitSystem> units;
    units.emplace(false);
    struct Typed
    {
        const wchar_t* text;
        float width;
    } typed[] = {{L"100", 72.0f}, {L"0", 0.1f}};
    for (const Typed& t : typed) {
        SCOPED_TRACE(t.width);
        LineWidthDlg dialog(host.get(), 2.0f);
        bool endedByEnter = false;
        SetModalHook([&](Dialog& d) {
            d.ShowWindow(true); // keys reach shown windows only
            ScriptedInput input;
            Wnd* field = d.GetDlgItem(LineWidthDlg::kEditId);
            input.Click(field, {5, 5});
            input.Key('A', true);
            input.Type(t.text);
            input.Key(VK_RETURN);
            endedByEnter = d.IsEnded();
            if (!endedByEnter)
                d.SendMessage(WM_COMMAND, MakeWParam(IDCANCEL, 0), 0);
        });
        EXPECT_EQ(dialog.DoModal(host.get()), IDOK);
        EXPECT_TRUE(endedByEnter);
        EXPECT_FLOAT_EQ(LineWidthDlg::ClampedWidth(dialog.text), t.width);
    }
}

TEST_F(LineStyleDlgTest, TheColourIsTheChoosersAndCopyPastesAllFourFields)
{
    SetColorDialogHook([](uint32_t& color, uint32_t*) {
        color = 0x0000FF; // red in the low byte
        return true;
    });
    LineStyle copied = Style(4, 6.0f, 2, 0xFF000000u);
    bool pasteAfterCopy = false;
    ASSERT_TRUE(Run(copied, true, [&](LineStyleDlg& d) {
        d.SendMessage(WM_COMMAND, MakeWParam(LineStyleDlg::kColorId, 0), 0);
        d.SendMessage(WM_COMMAND, MakeWParam(LineStyleDlg::kCopyId, 0), 0);
        pasteAfterCopy = d.PasteButton().IsWindowEnabled();
    }));
    EXPECT_EQ(copied.color, 0xFF0000FFu);
    EXPECT_TRUE(pasteAfterCopy);

    LineStyle pasted = Style(1, 0.1f, 0, 0xFF00FF00u);
    ASSERT_TRUE(Run(pasted, false, [&](LineStyleDlg& d) {
        d.SendMessage(WM_COMMAND, MakeWParam(LineStyleDlg::kPasteId, 0), 0);
    }));
    EXPECT_EQ(pasted.Format(), copied.Format());

    // A style of type 0 pastes as a solid line into a dialog without "No Line".
    LineStyle none = Style(0, 2.0f, 1, 0xFF000000u);
    ASSERT_TRUE(Run(none, true, [&](LineStyleDlg& d) {
        d.SendMessage(WM_COMMAND, MakeWParam(LineStyleDlg::kCopyId, 0), 0);
    }));
    LineStyle solid = Style(3, 2.0f, 1, 0xFF000000u);
    ASSERT_TRUE(Run(solid, false, [&](LineStyleDlg& d) {
        d.SendMessage(WM_COMMAND, MakeWParam(LineStyleDlg::kPasteId, 0), 0);
    }));
    EXPECT_EQ(solid.type, 1);
}

// The clipboard carries the text form with its zero under the format of this program and file
// version; a text that is no style leaves the dialog's style as it was.
TEST_F(LineStyleDlgTest, CopyWritesTheTextFormUnderTheProgramsFormatAndGarbagePastesNothing)
{
    LineStyle copied = Style(3, 4.0f, 2, 0xFF123456u);
    int help = 0;
    ASSERT_TRUE(Run(copied, false, [&](LineStyleDlg& d) {
        help = d.HelpTopic();
        d.SendMessage(WM_COMMAND, MakeWParam(LineStyleDlg::kCopyId, 0), 0);
    }));
    EXPECT_EQ(help, 638);
    const uint32_t format = Scene::ClipboardFormat(Scene::ClipLineStyle);
    EXPECT_EQ(ClipboardFormatName(format), L"LineStyle " + ProgramName() + L" 515");
    EXPECT_EQ(ProgramName().find(L"20"), std::wstring::npos);
    const std::optional<std::vector<uint8_t>> data = GetClipboardData(format);
    ASSERT_TRUE(data.has_value());
    const std::u16string expected = u"3,4.0000,2,C4279383126";
    ASSERT_EQ(data->size(), (expected.size() + 1) * 2);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(char16_t((*data)[2 * i] | (*data)[2 * i + 1] << 8), expected[i]) << i;
    EXPECT_EQ((*data)[data->size() - 2] | (*data)[data->size() - 1], 0);

    for (const std::u16string& garbage : {std::u16string(u"not a style"), std::u16string(u"1,2,3"), std::u16string()}) {
        const std::u16string bytes = garbage + u'\0';
        ASSERT_TRUE(SetClipboardData(format, bytes.data(), bytes.size() * 2));
        LineStyle kept = Style(2, 6.0f, 0, 0xFF00FF00u);
        const std::wstring before = kept.Format();
        ASSERT_TRUE(Run(kept, false, [&](LineStyleDlg& d) {
            d.SendMessage(WM_COMMAND, MakeWParam(LineStyleDlg::kPasteId, 0), 0);
        }));
        EXPECT_EQ(kept.Format(), before);
    }
}

// With metric units a width that is no preset selects the last entry, which shows the width in
// the metric length form.
TEST_F(LineStyleDlgTest, AMetricCustomWidthShowsInCentimetres)
{
    UnitSystem metric(true);
    LineStyle style = Style(1, 0.8f, 1, 0xFF000000u);
    int selected = -2;
    std::wstring shown;
    ASSERT_TRUE(Run(style, false, [&](LineStyleDlg& d) {
        selected = d.WidthList().GetCurSel();
        shown = d.WidthList().DisplayText();
    }));
    EXPECT_EQ(selected, 7);
    // 0.8 inch is 2.032 cm: shown with one decimal as centimetres.
    EXPECT_NE(shown.find(L"2.0"), std::wstring::npos) << shown;
    EXPECT_NE(shown.find(L"cm"), std::wstring::npos) << shown;
    EXPECT_EQ(shown, FormatValue(kValueLength, 0.8f, 1));
}
