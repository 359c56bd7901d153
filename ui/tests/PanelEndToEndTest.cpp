// End to end on the offscreen platform: a panel holding a row of every kind, under a host that
// follows the property panel's rules for reports, driven by typing, Tab, a slider drag and
// clicks at 96 and 144 DPI, and checked by its report log and by pixels.
#include "objects/properties/Prop.h"
#include "ui/PropRow.h"
#include "ui/UICheckbox.h"
#include "ui/UIColor.h"
#include "ui/UIDivider.h"
#include "ui/UIFloat.h"
#include "ui/UIFloatEdit.h"
#include "ui/UIGroup.h"
#include "ui/UISlider.h"
#include "ui/UIString.h"
#include "ui/UIStringEdit.h"
#include "ui/UITextAlign.h"
#include "ui/UITriCheck.h"
#include "ui/tests/UiTestHost.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Pictures answer 0xAARRGGBB; the theme's colours are 0x00BBGGRR.
bool SameColor(uint32_t pixel, Color color)
{
    return int((pixel >> 16) & 255) == RedOf(color) && int((pixel >> 8) & 255) == GreenOf(color) &&
           int(pixel & 255) == BlueOf(color);
}

// The panel's side of the reports: ignored while building; a report equal to the stored value
// is ignored unless an edit is pending; non-final reports keep one edit pending, a final one
// commits it; a final report for another id while an edit is pending is an internal error.
// After each accepted report every row shows the stored values again.
class RulesPanel : public Wnd, public UIControl
{
public:
    struct Entry
    {
        int id;
        std::wstring text;
        bool isFinal;
    };
    bool building = true;
    std::map<int, std::wstring> values;
    std::vector<UIControl*> rows;
    std::vector<UIGroup*> groups;
    std::vector<std::unique_ptr<UIControl>> owned;
    std::vector<Entry> log;
    std::vector<Entry> commits;
    std::wstring fatal;
    int pending = -1;
    FocusRing ring;
    int width = 0;

    UIControl* GetPanel() override { return this; }
    Wnd* GetWnd() override { return this; }
    Wnd* GetPanelWnd() override { return this; }
    void Enable(bool) override {}
    bool IsEnabled() override { return true; }
    UiExtent Measure(int) override { return {}; }
    int RegisterFocusable(UIControl* control) override { return ring.Register(control); }
    void FocusNext(UIControl* from) override { ring.Next(from); }
    void OnControlChanged(int) override {}

    void OnControl(int id, const std::wstring& text, bool isFinal) override
    {
        if (building)
            return;
        if (values[id] == text && pending < 0)
            return;
        log.push_back({id, text, isFinal});
        values[id] = text;
        if (isFinal) {
            if (pending >= 0 && pending != id)
                fatal = L"A control forget to call PropDlg::OnControl() with final set to 1";
            commits.push_back({id, text, true});
            pending = -1;
        } else {
            pending = id;
        }
        for (UIControl* row : rows)
            if (row->id != id || isFinal)
                row->SetText(values[row->id], true, false);
    }

    void Layout() override
    {
        int y = 0;
        for (UIGroup* group : groups) {
            const UiExtent e = group->Measure(width);
            group->MoveWindow({0, y, width, y + e.height});
            group->LayoutRows();
            y += e.height;
        }
    }

    void Build(const std::vector<Prop>& props)
    {
        UIGroup* group = nullptr;
        for (const Prop& prop : props) {
            UIControl* control = CreatePropRow(this, group, prop);
            owned.emplace_back(control);
            values[prop.id] = prop.value;
            if (prop.type == 1) {
                group = static_cast<UIGroup*>(control);
                groups.push_back(group);
                continue;
            }
            rows.push_back(control);
            group->AddChild(control);
        }
        building = false;
        Layout();
    }

    template <class T> T* Row(int id)
    {
        for (UIControl* row : rows)
            if (row->id == id)
                return dynamic_cast<T*>(row);
        return nullptr;
    }
};

// A row of every kind, in two groups: a collapsible one with a frame and a plain one. The rows
// the script clicks come first, so they stand on the screen.
std::vector<Prop> EveryRow()
{
    return {
        Prop(1, L"Object", 1, L"1", L"", L"", 0, 0),
        Prop(2, L"Patio", 0, L"", L"", L"", 0, 0),
        Prop(3, L"12 sq ft", 2, L"Area", L"0", L"", 0, 0),
        Prop(4, L"Deck", 3, L"Name", L"", L"", 0, 0),
        Prop(5, L"2", 4, L"0,2,0,10,0,10,Width", L"1", L"0", 0, 0),
        Prop(6, L"", 5, L"Material", L"#material", L"", 0, 2),
        Prop(7, L"", 6, L"Model", L"", L"", 0, 0),
        Prop(8, L"", 7, L"Model", L"", L"", 0, 0),
        Prop(9, L"", 9, L"Style", L"", L"", 0, 0),
        Prop(10, L"Apply", 10, L"0,2", L"", L"", 0, 0),
        Prop(11, L"Lock", 11, L"1,2", L"", L"", 0, 0),
        Prop(12, L"1", 12, L"Visible", L"", L"", 0, 0),
        Prop(13, L"1", 13, L"Edge,Flat,Round", L"", L"", 0, 0),
        Prop(14, L"Brick", 14, L"Kind,Brick,Stone", L"Other...", L"", 0, 0),
        Prop(15, L"Arial", 15, L"", L"", L"", 0, 0),
        Prop(16, L"4278190080", 16, L"Colour", L"", L"", 0, 0),
        Prop(17, L"Note", 17, L"Note", L"", L"", 0, 0),
        Prop(40, L"", 1, L"", L"", L"", 0, 0),
        Prop(22, L"5", 22, L"Sides,Left,Top,Right", L"", L"", 0, 0),
        Prop(34, L"0", 34, L"Align,Left,Centre,Right", L"", L"", 0, 0),
        Prop(24, L"", 24, L"", L"", L"", 0, 0),
        Prop(18, L"", 18, L"Label", L"", L"", 0, 0),
        Prop(19, L"Red maple\nAcer rubrum\n\n", 19, L"", L"", L"", 0, 0),
        Prop(21, L"0", 21, L"7255,7256", L"", L"", 0, 0),
        Prop(23, L"1", 23, L"Type,a,b,c,d", L"1,1", L"", 0, 0),
        Prop(25, L"", 25, L"", L"", L"", 0, 0),
        Prop(26, L"", 26, L"Symbol", L"", L"", 0, 0),
        Prop(27, L"", 27, L"Profile", L"", L"", 0, 0),
        Prop(28, L"1,0.1000,1,C4278190080", 28, L"1,0,2", L"", L"", 0, 0),
        Prop(29, L"1,1", 29, L"", L"", L"", 0, 0),
        Prop(30, L"2", 30, L"Corner,a,b,c", L"", L"", 0, 0),
        Prop(33, L"2121", 33, L"Style,a,b,c,d", L"", L"", 0, 0),
        Prop(35, L"", 35, L"", L"", L"", 0, 0),
    };
}

class PanelEndToEndTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        host->ShowWindow(false);
    }
    void TearDown() override
    {
        InitUiMetrics(96);
        UiTest::TearDown();
    }
    // A left click at the middle of a window.
    void ClickMiddle(Wnd* wnd)
    {
        const Rect r = wnd->GetClientRect();
        input->Click(wnd, {r.Width() / 2, r.Height() / 2});
        PumpPostedMessages();
    }
};

} // namespace

TEST_F(PanelEndToEndTest, EveryRowTypesClicksAndPaintsAtBothDensities)
{
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        InitUiMetrics(dpi);
        LoadUiTheme(0, false);
        auto panel = std::make_unique<RulesPanel>();
        panel->width = ScalePx(300);
        ASSERT_TRUE(panel->CreatePopup(nullptr, {100, 50, 100 + panel->width, 50 + ScalePx(1200)}, kWndVisible));
        panel->Build(EveryRow());
        EXPECT_TRUE(panel->log.empty());

        // Typing a name, then Tab: one final report and the focus on the number's edit.
        auto* name = panel->Row<UIString>(4);
        ASSERT_NE(name, nullptr);
        name->edit->SetFocus();
        name->edit->SetWindowText(L"");
        input->Type(L"Patio");
        input->Key(VK_TAB, false);
        PumpPostedMessages();
        ASSERT_EQ(panel->commits.size(), 1u);
        EXPECT_EQ(panel->commits[0].id, 4);
        EXPECT_EQ(panel->commits[0].text, L"Patio");
        auto* width = panel->Row<UIFloat>(5);
        ASSERT_NE(width, nullptr);
        EXPECT_TRUE(width->edit->HasFocus());

        // Typing a number and Enter.
        width->edit->SetWindowText(L"7.5");
        input->Key(VK_RETURN, false);
        PumpPostedMessages();
        EXPECT_EQ(panel->commits.back().text, L"7.500000");
        EXPECT_FLOAT_EQ(width->slider->value, 75.0f);

        // A slider drag: live reports, then one final one.
        const size_t before = panel->log.size();
        const int y = width->slider->GetClientRect().Height() / 2;
        const int thumb = width->slider->ThumbPosition() + Slider::ThumbWidth() / 2;
        input->MoveTo(width->slider.get(), {thumb, y});
        input->Press(width->slider.get(), {thumb, y});
        input->MoveTo(width->slider.get(), {thumb - ScalePx(20), y});
        input->MoveTo(width->slider.get(), {thumb - ScalePx(30), y});
        input->Release(width->slider.get(), {thumb - ScalePx(30), y});
        PumpPostedMessages();
        ASSERT_GE(panel->log.size(), before + 2);
        EXPECT_FALSE(panel->log[before].isFinal);
        EXPECT_TRUE(panel->log.back().isFinal);
        EXPECT_EQ(panel->pending, -1);

        // Clicks: the check box, the second of three boxes, the right alignment.
        ClickMiddle(&panel->Row<UICheckbox>(12)->box);
        EXPECT_EQ(panel->commits.back().id, 12);
        EXPECT_EQ(panel->commits.back().text, L"0");
        ClickMiddle(&panel->Row<UITriCheck>(22)->boxes[1]);
        EXPECT_EQ(panel->commits.back().text, L"7");
        ClickMiddle(panel->Row<UITextAlign>(34)->toggles[2].get());
        EXPECT_EQ(panel->commits.back().text, L"2");
        EXPECT_TRUE(panel->Row<UITextAlign>(34)->toggles[2]->checked);
        EXPECT_FALSE(panel->Row<UITextAlign>(34)->toggles[0]->checked);
        EXPECT_TRUE(panel->fatal.empty());

        // Pixels: the collapsible group's frame, the divider's line, the lit swatch.
        UIGroup* framed = panel->groups[0];
        const DrawBitmap group = framed->Grab();
        EXPECT_TRUE(SameColor(group.Pixel(0, group.Height() - 10), UiColors().DivLineColor));
        auto* divider = panel->Row<UIDivider>(24);
        const DrawBitmap line = divider->Grab();
        EXPECT_EQ(line.Pixel(10, line.Height() / 2) & 0xFFFFFF, 0x828282u);
        auto* colour = panel->Row<UIColor>(16);
        input->MoveTo(&colour->swatch, {5, 5});
        AdvanceClock(100);
        const DrawBitmap lit = colour->swatch.Grab();
        EXPECT_TRUE(SameColor(lit.Pixel(1, lit.Height() / 2), Rgb(255, 255, 150)));
        input->MoveTo(panel.get(), {1, 1});
        AdvanceClock(200);
        PumpPostedMessages();
    }
}

TEST_F(PanelEndToEndTest, APanelOpenDuringASchemeSwitchPaintsAsOneMadeInTheNewScheme)
{
    // Every row of a panel made in one scheme, the scheme switched while it stands, against the
    // same panel made in the new scheme: the same pixels (labels, values, rows' grounds, fields,
    // swatch and thumbnail frames), all but a sliver of them. Before the switch the two panels
    // differ over most of their area (the grounds), which shows the comparison sees the scheme.
    const struct
    {
        int from, to;
    } cases[] = {{0, 2}, {2, 1}, {1, 0}, {1, 2}};
    const auto make = [](int scheme) {
        LoadUiTheme(scheme, false);
        auto panel = std::make_unique<RulesPanel>();
        panel->width = ScalePx(300);
        EXPECT_TRUE(panel->CreatePopup(nullptr, {100, 50, 100 + panel->width, 50 + ScalePx(1200)}, kWndVisible));
        panel->Build(EveryRow());
        return panel;
    };
    // The share of pixels more than 6 levels apart in any channel.
    const auto apart = [](const DrawBitmap& a, const DrawBitmap& b) {
        EXPECT_EQ(a.Width(), b.Width());
        EXPECT_EQ(a.Height(), b.Height());
        long differ = 0;
        const int w = std::min(a.Width(), b.Width()), h = std::min(a.Height(), b.Height());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t p = a.Pixel(x, y), q = b.Pixel(x, y);
                for (int shift : {0, 8, 16})
                    if (std::abs(int((p >> shift) & 255) - int((q >> shift) & 255)) > 6) {
                        ++differ;
                        break;
                    }
            }
        return w * h > 0 ? double(differ) / (double(w) * h) : 1.0;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        auto fresh = make(c.to);
        const DrawBitmap wanted = fresh->Grab();
        fresh.reset();
        auto open = make(c.from);
        EXPECT_GT(apart(open->Grab(), wanted), 0.5);
        LoadUiTheme(c.to, false);
        PumpPostedMessages();
        EXPECT_LT(apart(open->Grab(), wanted), 0.002);
    }
}
