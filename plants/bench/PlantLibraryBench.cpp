// The plant filter over 100,000 plant records beside a bare case-blind search of the same names,
// and Select Plants over a design of 10,000 plants beside the listing of those plants alone.
#include "app/App.h"
#include "core/TextUtil.h"
#include "document/Scene.h"
#include "objects/ObjectTable.h"
#include "platform/window/DialogSeams.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowHandle.h"
#include "platform/window/WindowMessages.h"
#include "plants/CollectPlants.h"
#include "plants/Plant.h"
#include "plants/PlantFilter.h"
#include "plants/PlantSearchDlg.h"
#include "settings/Settings.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// The field order matters: Records fills them by position in a braced list.
struct Record
{
    std::wstring common, botanical, zones, category;
};

// Names repeat every 8 records and categories every 4, with the index added to the name: "Japanese
// Maple0", "Boxwood1". The maples are names 0 and 4, so 25,000 of 100,000 records hold "maple",
// and they are all in "Trees".
std::vector<Record> Records(size_t count)
{
    static const wchar_t* const kNames[] = {L"Japanese Maple", L"Boxwood", L"Red Oak", L"Fern", L"Sugar Maple",
                                            L"Juniper", L"Hosta", L"Lavender"};
    static const wchar_t* const kCategories[] = {L"Trees", L"Shrubs", L"Perennials", L"Annuals"};
    std::vector<Record> records;
    records.reserve(count);
    for (size_t i = 0; i < count; ++i)
        records.push_back({kNames[i % 8] + std::to_wstring(i), L"Acer palmatum", L"3,4,5,6,7,8",
                           kCategories[i % 4]});
    return records;
}

void BM_MatchesOver100000Records(benchmark::State& state)
{
    Settings settings;
    // A reference into the settings, not a copy, so the filter is used in place and lasts only as
    // long as they do.
    PlantFilter& filter = settings.PlantSearchOptions;
    filter.CommonText = L"maple";
    filter.ZoneFlags[0] = false;
    filter.TypeFlags[0] = false;
    // Called after the flags have been written directly into their arrays, and before the first
    // match.
    filter.UpdateAllFlags();
    const std::vector<Record> records = Records(100000);
    for (auto _ : state) {
        size_t passing = 0;
        for (const Record& r : records)
            passing += filter.Matches(r.common, r.botanical, r.zones, r.category);
        // The count is handed to the library so that the compiler cannot drop the matching as
        // unused work.
        benchmark::DoNotOptimize(passing);
    }
    state.counters["records"] = double(records.size());
}

// The floor for the filter's figure: the same records and the same word, but one search of the
// common name and no other test. It finds the 25,000 maples, as the search ignores case.
void BM_BareSearchOver100000Names(benchmark::State& state)
{
    const std::vector<Record> records = Records(100000);
    for (auto _ : state) {
        size_t passing = 0;
        for (const Record& r : records)
            passing += StrStrNoCase(r.common.c_str(), L"maple") != nullptr;
        benchmark::DoNotOptimize(passing);
    }
    state.counters["records"] = double(records.size());
}

// A design of 10,000 plants, every eighth a maple.
class PlantDesign
{
public:
    PlantDesign()
    {
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        for (int i = 0; i < 10000; ++i) {
            auto* plant = static_cast<Plant*>(App::CreateControl(ClassIds::Plant));
            // The remainder is 0 for plants 0, 8, 16 and so on, which makes 1,250 maples and 8,750
            // boxwoods.
            plant->CustCommon = i % 8 ? L"Boxwood" : L"Japanese Maple";
            scene->AddObject(plant);
        }
    }
    // The scene stops being the program's current one before it is destroyed; objects still queued
    // for deletion go last.
    ~PlantDesign()
    {
        App::SetScene(nullptr);
        App::DestroyControl(scene);
        ObjectTable::DeletePendingControls();
    }
    Scene* scene = nullptr;
};

void BM_SelectPlants10000(benchmark::State& state)
{
    // The select dialog is made each time, answered at once.
    if (!StartWindowSystem()) {
        // SkipWithError only marks the run as failed, so the return is needed to keep the dialog
        // from being tried without a window system.
        state.SkipWithError("no window system");
        return;
    }
    Settings settings;
    PlantDesign design;
    // The search word goes in through the settings because the dialog is answered with nothing
    // typed into it.
    settings.PlantSearchOptions.CommonText = L"maple";
    // The hook sends the OK command to the dialog, so a pass does not wait for a user.
    SetModalHook([](Dialog& d) { d.SendMessage(WM_COMMAND, MakeWParam(IDOK, 0), 0); });
    for (auto _ : state) {
        // Each pass starts with nothing selected, so it does the full work of selecting; the
        // clearing is timed with it.
        design.scene->ClearSelection();
        design.scene->SelectPlants();
    }
    // The hook outlives this function unless it is emptied, and would go on answering dialogs
    // shown later.
    SetModalHook({});
    std::vector<Object*> selected;
    design.scene->GetSelectedObjects(selected, false);
    // A check on the result as much as a figure: 1,250 when just the maples are selected.
    state.counters["selected"] = double(selected.size());
    StopWindowSystem();
}

// The floor for Select Plants: the same design is listed with no dialog, no name test and no
// selection. Both vectors start empty in each pass, so their growth is timed.
void BM_CollectPlants10000(benchmark::State& state)
{
    Settings settings;
    PlantDesign design;
    for (auto _ : state) {
        std::vector<Plant*> plants;
        std::vector<Object*> owners;
        CollectPlants(design.scene, plants, owners, true, false);
        benchmark::DoNotOptimize(plants.data());
    }
}

} // namespace

// With no fixed count the library picks one and may call the function several times, making the
// records or the design again each time, outside the timed loop.
BENCHMARK(BM_MatchesOver100000Records)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSearchOver100000Names)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectPlants10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollectPlants10000)->Unit(benchmark::kMillisecond);
