// Building and laying out a property panel of 200 rows, beside the floor of making and placing
// 200 plain child windows on the same window system (offscreen).
#include "document/PathUtils.h"
#include "objects/properties/Prop.h"
#include "platform/window/WindowHandle.h"
#include "platform/window/Wnd.h"
#include "ui/PropRow.h"
#include "ui/UIGroup.h"
#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"

#include "ui/bench/OffscreenUi.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

// Two timed loops, one over real property rows and one over bare child windows, give figures that
// can be compared. RowProp describes the rows once, before timing starts, and CreatePropRow turns
// each description into a control under a group that a BenchPanel hosts. Every iteration starts
// from an empty popup and tears it down again, so destruction is part of both figures.
constexpr int kRows = 200;

// The panel: the root of the rows, answering nothing.
class BenchPanel : public Wnd, public UIControl
{
public:
    // One object answers as the panel control, as its window and as the panel's window, so a row
    // reaches the same popup by whichever of the three it asks for.
    UIControl* GetPanel() override { return this; }
    Wnd* GetWnd() override { return this; }
    Wnd* GetPanelWnd() override { return this; }
    void Enable(bool) override {}
    bool IsEnabled() override { return true; }
    UiExtent Measure(int) override { return {}; }
    void OnControl(int, const std::wstring&, bool) override {}
    int RegisterFocusable(UIControl*) override { return 0; }
};


// Cheap and dear rows alike: numbers, check boxes, texts, lists, toggle sets, buttons, lines.
Prop RowProp(int i)
{
    const int id = 100 + i;
    // Over 200 rows each case comes up 25 times. For i = 9, 9 % 8 = 1 gives a check box row with
    // id 109. The ids run from 100 to 299, clear of the group's id 1.
    switch (i % 8) {
    case 0: return Prop(id, L"2", 4, L"0,2,0,10,0,10,Width", L"1", L"0", 0, 0);
    case 1: return Prop(id, L"1", 12, L"Visible", L"", L"", 0, 0);
    case 2: return Prop(id, L"Deck", 3, L"Name", L"", L"", 0, 0);
    case 3: return Prop(id, L"1", 13, L"Edge,Flat,Round,Pointed", L"", L"", 0, 0);
    case 4: return Prop(id, L"5", 22, L"Sides,Left,Top,Right", L"", L"", 0, 0);
    case 5: return Prop(id, L"2", 30, L"Corner,a,b,c", L"", L"", 0, 0);
    case 6: return Prop(id, L"Apply", 10, L"0,1", L"", L"", 0, 0);
    default: return Prop(id, L"", 24, L"", L"", L"", 0, 0);
    }
}

void BM_BuildAndLayOut200Rows(benchmark::State& state)
{
    if (!SetUpOffscreenUi()) {
        state.SkipWithError("no window system");
        return;
    }
    std::vector<Prop> props;
    for (int i = 0; i < kRows; ++i)
        props.push_back(RowProp(i));
    for (auto _ : state) {
        BenchPanel panel;
        panel.CreatePopup(nullptr, {0, 0, 300, 600}, 0);
        std::unique_ptr<UIControl> group(CreatePropRow(&panel, nullptr, Prop(1, L"Rows", 1, L"", L"", L"", 0, 0)));
        // The cast is unchecked: it holds only as long as CreatePropRow makes a UIGroup for the
        // Prop above.
        auto* rows = static_cast<UIGroup*>(group.get());
        std::vector<std::unique_ptr<UIControl>> owned;
        // owned keeps the rows alive, while the group is handed plain pointers to them.
        for (const Prop& prop : props) {
            owned.emplace_back(CreatePropRow(&panel, rows, prop));
            rows->AddChild(owned.back().get());
        }
        // The group is made as tall as its rows need at width 300, not cut to the popup's 600,
        // before the rows are placed in it.
        const UiExtent e = rows->Measure(300);
        rows->MoveWindow({0, 0, 300, e.height});
        rows->LayoutRows();
        benchmark::DoNotOptimize(e.height);
        // The rows go first, while the group and the panel they were made with still exist; the
        // group and then the panel follow at the end of the iteration.
        owned.clear();
    }
    state.SetLabel("200 rows of 8 kinds, measured and placed");
}
BENCHMARK(BM_BuildAndLayOut200Rows)->Unit(benchmark::kMillisecond);

// The floor: 200 plain child windows made and placed the same way.
void BM_Make200PlainChildWindows(benchmark::State& state)
{
    if (!SetUpOffscreenUi()) {
        state.SkipWithError("no window system");
        return;
    }
    for (auto _ : state) {
        Wnd parent;
        parent.CreatePopup(nullptr, {0, 0, 300, 600}, 0);
        std::vector<std::unique_ptr<Wnd>> children;
        for (int i = 0; i < kRows; ++i) {
            children.push_back(std::make_unique<Wnd>());
            children.back()->CreateChild(&parent, {0, 0, 0, 0}, 100 + i);
        }
        // Rows 20 high at a step of 24: the last starts at 199 * 24 = 4776, far below the popup's
        // 600, and is placed all the same.
        int y = 0;
        for (auto& child : children) {
            child->MoveWindow({6, y, 294, y + 20}, false);
            y += 24;
        }
        benchmark::DoNotOptimize(y);
    }
    state.SetLabel("floor: 200 plain child windows made and placed");
}
BENCHMARK(BM_Make200PlainChildWindows)->Unit(benchmark::kMillisecond);

} // namespace
