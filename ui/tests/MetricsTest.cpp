// Layout metrics, column splits and the Tab order of a control tree.
#include "ui/UIControl.h"
#include "ui/UiMetrics.h"
#include "ui/tests/UiTestHost.h"

#include "platform/draw/DrawFont.h"
#include "platform/window/EditWnd.h"

TEST_F(UiTest, ScalePxAtCommonDpis)
{
    const struct
    {
        int dpi;
        int n;
        int scaled;
        float scale;
    } cases[] = {{96, 1, 1, 1.0f},   {96, 4, 4, 1.0f},  {96, 13, 13, 1.0f},  {120, 1, 2, 1.25f},
                 {120, 4, 5, 1.25f}, {120, 12, 15, 1.25f}, {144, 32, 48, 1.5f}, {144, 13, 20, 1.5f},
                 {72, 10, 8, 1.0f}};
    for (const auto& c : cases) {
        InitUiMetrics(c.dpi);
        EXPECT_EQ(ScalePx(c.n), c.scaled) << c.dpi << " " << c.n;
        EXPECT_FLOAT_EQ(UiScale(), c.scale) << c.dpi;
    }
    InitUiMetrics(96);
}

TEST_F(UiTest, BaseUnitsComeFromTheDialogFont)
{
    for (int dpi : {96, 144}) {
        InitUiMetrics(dpi);
        const DrawFont& font = UiFont();
        EXPECT_EQ(ResolveFontFamily(font.family), L"Liberation Sans");
        const int width = MeasureTextWidth(font, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        EXPECT_EQ(BaseUnitX(), (width / 26 + 1) / 2);
        EXPECT_EQ(BaseUnitY(), MeasureFont(font).height);
    }
    // The 8-point dialog font: about 6 x 13 pixels at 96 DPI, half as large again at 144.
    InitUiMetrics(96);
    const int x96 = BaseUnitX(), y96 = BaseUnitY();
    EXPECT_GE(x96, 5);
    EXPECT_LE(x96, 7);
    EXPECT_GE(y96, 12);
    EXPECT_LE(y96, 15);
    InitUiMetrics(144);
    EXPECT_NEAR(BaseUnitY(), y96 * 1.5, 2.0);
    InitUiMetrics(96);
    EXPECT_EQ(BaseUnitsX(3, 4), (3 * BaseUnitX()) / 4);
}

TEST_F(UiTest, SplitColumnPlacesControls)
{
    const int W = 300, H = 20;
    const int gap = BaseUnitsX(3, 4);
    const int up = -(H + BaseUnitsY(3, 8));
    const struct
    {
        int column, columns;
        UiExtent expected;
    } cases[] = {
        {0, 1, {0, 0, W, H}},
        {0, 2, {0, 0, W / 2 - gap, H}},
        {1, 2, {W / 2, up, W / 2, H}},
        {2, 3, {2 * (W / 3), up, W / 3, H}}, // the last column keeps its full width
        {1, 3, {W / 3, up, W / 3 - gap, H}},
        {-40, 1, {0, 0, (W * -40) / -100, H}},
        {-50, 2, {0, 0, 150, H}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitColumn(W, H, c.column, c.columns), c.expected) << c.column << "," << c.columns;

    int column = 9, columns = 9;
    ParseColumnParams(L"2,3", column, columns);
    EXPECT_EQ(column, 2);
    EXPECT_EQ(columns, 3);
    for (const wchar_t* bad : {L"-50", L"", L"x,y"}) {
        ParseColumnParams(bad, column, columns);
        EXPECT_EQ(column, 0) << bad;
        EXPECT_EQ(columns, 2) << bad;
    }
}

namespace {
// A focusable edit under the host, as the number rows' edits are.
class FocusEdit : public EditWnd, public UIControl
{
public:
    FocusEdit(UIControl* root, int id) : UIControl(id, root)
    {
        Create(root->GetWnd(), {0, 0, 40, 20}, id);
        RegisterFocusable(this);
    }
    Wnd* GetWnd() override { return this; }
    void Enable(bool on) override { EnableWindow(on); }
    bool IsEnabled() override { return IsWindowEnabled(); }
    bool IsFocusable() override { return true; }
    void SetFocus() override { Wnd::SetFocus(); }
    UiExtent Measure(int width) override { return {0, 0, width, 10}; }
};
} // namespace

TEST_F(UiTest, TabOrderSkipsHiddenAndDisabledAndWraps)
{
    FocusEdit a(host.get(), 1), b(host.get(), 2), c(host.get(), 3);
    EXPECT_EQ(host->RegisterFocusable(&b), 1); // already listed: its place
    a.SetFocus();
    a.FocusNext(&a);
    EXPECT_EQ(Wnd::GetFocus(), &b);
    b.hidden = true;
    a.FocusNext(&a);
    EXPECT_EQ(Wnd::GetFocus(), &c);
    a.EnableWindow(false);
    c.FocusNext(&c); // wraps past the disabled first and the hidden second: stays
    EXPECT_EQ(Wnd::GetFocus(), &c);
    a.EnableWindow(true);
    c.FocusNext(&c);
    EXPECT_EQ(Wnd::GetFocus(), &a);

    UIControl* stranger = &a; // not in the list of another ring
    FocusRing other;
    other.Next(stranger); // nothing happens
    EXPECT_EQ(Wnd::GetFocus(), &a);
}

TEST_F(UiTest, SetTextReportsOnlyNonEmptyTexts)
{
    FocusEdit edit(host.get(), 7);
    edit.UIControl::SetText(L"abc", true, true);
    edit.UIControl::SetText(L"abc", false, true); // same text: window untouched, still reported
    edit.UIControl::SetText(L"", true, true);     // empty: shown, not reported
    edit.UIControl::SetText(L"x", true, false);   // pushed down: not reported
    ASSERT_EQ(host->reports.size(), 2u);
    EXPECT_EQ(host->reports[0].text, L"abc");
    EXPECT_TRUE(host->reports[0].isFinal);
    EXPECT_FALSE(host->reports[1].isFinal);
    EXPECT_EQ(edit.GetWindowText(), L"x");
}
