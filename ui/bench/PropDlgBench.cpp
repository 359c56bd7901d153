// A selection panel over 1,000 objects of 60 rows: one step of a slider drag (every object set
// live, the rows refreshed) and one gather of the merged rows, each beside its floor: the bare
// Object::SetProperty on every object, and the bare Object::GetProps of every object.
#include "app/App.h"
#include "document/PathUtils.h"
#include "objects/Object.h"
#include "objects/properties/PropList.h"
#include "platform/window/WindowHandle.h"
#include "ui/PropDlg.h"
#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"

#include "ui/bench/OffscreenUi.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Four benchmarks work on one shared selection of a thousand objects, built at the first call of
// Objects() and kept until the program ends. Two go through a PropDlg shown in a frame, by
// OnControl and GatherProps; the other two call the same objects directly and make no window.
// Values written by one benchmark stay in the objects for the next.
constexpr int kObjectCount = 1000;
constexpr int kRowsPerObject = 60;

// Sixty rows: a title, a group and numbers and check boxes taking turns.
class SixtyRows : public Object
{
public:
    SixtyRows() : Object(App::AllocHandle()) { App::AdoptControl(this); }
    void GetProps(PropList& props) const override
    {
        props.Set(Prop(1, 0, L"Bench"));
        props.Set(Prop(2, L"Rows", 1, L"", L"", L"", 0, 0));
        // Starting at 2 leaves room for the title and the group, so the total is 2 + 58 = 60 rows
        // with ids 102 to 159. Odd ids are boxes and even ones numbers: 104 is a number kept in
        // values[4].
        for (int i = 2; i < kRowsPerObject; ++i) {
            const int id = 100 + i;
            if (i % 2)
                props.Set(Prop::MakeChoice(id, values[i] > 0.5f ? 1 : 0, L"Box"));
            else
                props.Set(Prop::MakeFloat(id, 0, values[i], 2, 0, 100, L"Width"));
        }
    }
    void SetProperty(int id, const std::wstring& value) override
    {
        // Ids outside 100 to 159 are ignored. Text that is no number is stored as 0, which is what
        // wcstof returns for it.
        if (id >= 100 && id < 100 + kRowsPerObject)
            values[id - 100] = std::wcstof(value.c_str(), nullptr);
    }
    void GetProperty(int id, std::wstring& value) const override
    {
        value = id >= 100 && id < 100 + kRowsPerObject ? std::to_wstring(values[id - 100]) : std::wstring();
    }
    float values[kRowsPerObject] = {};
};


struct Selection
{
    // Each object has its own allocation, so the plain pointers in list stay good when this vector
    // grows.
    std::vector<std::unique_ptr<SixtyRows>> objects;
    std::vector<Object*> list;
    Selection()
    {
        for (int i = 0; i < kObjectCount; ++i) {
            objects.push_back(std::make_unique<SixtyRows>());
            list.push_back(objects.back().get());
        }
    }
};

Selection& Objects()
{
    static Selection selection;
    return selection;
}

// A frame holding a selection panel over the thousand objects.
struct ShownPanel
{
    // Declared before the panel so that it is destroyed after it: the panel is created inside this
    // frame.
    Wnd frame;
    PropDlg panel;
    ShownPanel()
    {
        frame.CreatePopup(nullptr, {0, 0, 400, 600}, 0);
        panel.InitForSelection(Objects().list);
        panel.Create(&frame);
    }
};

void BM_PanelDragStep(benchmark::State& state)
{
    if (!SetUpOffscreenUi()) {
        state.SkipWithError("no window system");
        return;
    }
    ShownPanel shown;
    PropDlg& panel = shown.panel;
    int step = 0;
    // The text runs 1, 2, up to 99, then 0 and round again, so no step repeats the value of the
    // one before.
    for (auto _ : state)
        panel.OnControl(104, std::to_wstring(++step % 100), false);
    // The one call with true comes after the loop and is not timed.
    panel.OnControl(104, L"1", true);
}
BENCHMARK(BM_PanelDragStep)->Unit(benchmark::kMillisecond);

void BM_BareSetProperty(benchmark::State& state)
{
    int step = 0;
    for (auto _ : state) {
        // Formatted once per step, as in the panel's drag, and then parsed by each of the thousand
        // objects.
        const std::wstring text = std::to_wstring(++step % 100);
        for (Object* object : Objects().list)
            object->SetProperty(104, text);
    }
}
BENCHMARK(BM_BareSetProperty)->Unit(benchmark::kMillisecond);

void BM_PanelGather(benchmark::State& state)
{
    if (!SetUpOffscreenUi()) {
        state.SkipWithError("no window system");
        return;
    }
    ShownPanel shown;
    for (auto _ : state)
        shown.panel.GatherProps();
}
BENCHMARK(BM_PanelGather)->Unit(benchmark::kMillisecond);

void BM_BareGetProps(benchmark::State& state)
{
    PropList rows;
    for (auto _ : state)
        for (Object* object : Objects().list) {
            // Emptied before each object, so that every GetProps starts from a list without rows;
            // one iteration sets 60,000 of them.
            rows.clear();
            object->GetProps(rows);
            benchmark::DoNotOptimize(rows.size());
        }
}
BENCHMARK(BM_BareGetProps)->Unit(benchmark::kMillisecond);

} // namespace
