// The landscape wizard's Finish (a new design, the lot, the house of the first style and the
// fence round it) beside what it cannot do without: reading the house and fence style files.
#include "app/App.h"
#include "core/FrameTiming.h"
#include "document/ObjectList.h"
#include "document/ObjectsFile.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "document/SuperFileMgr.h"
#include "import/LandscapeWizard.h"
#include "import/PlacementWin.h"
#include "objects/ClassIds.h"
#include "objects/tests/FakeDesignHost.h"
#include "settings/Settings.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// Times the wizard's last page against loading its style files alone. Each benchmark builds a
// LandscapeFinishBenchDesign, which installs the host, creates a scene and makes it the
// application's current one, so that the pages have a design to work on. The finish benchmark
// hands pages two to five to page six and page six to page seven, activates page six once, and
// repeats only OnWizardFinish.
struct LandscapeFinishBenchHost : FakeDesignHost
{
    Scene* OpenDesign() override { return App::GetScene(); }
    uint32_t FrameNumber() override { return FrameCount; }
};

struct LandscapeFinishBenchDesign
{
    // The members are constructed before this body runs, so the host is already installed and the
    // settings exist when the scene is created.
    LandscapeFinishBenchDesign()
    {
        // The styles come from the source tree, as the tests read them.
        if (const char* source = std::getenv("SODWICK_SOURCE_DIR"))
            SetProgramFolder(FromNativePath(source));
        SuperFileMgr::Create();
        App::InitDefaultFolders();
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        scene->NewDesign();
    }
    // This body runs before the members are destroyed, so the application lets go of the scene
    // while the host and the settings still exist.
    ~LandscapeFinishBenchDesign() { App::SetScene(nullptr); }
    LandscapeFinishBenchHost host;
    ScopedHost<DesignHost> hostGuard{host};
    Settings settings;
    Scene* scene = nullptr;
};

void BM_LandscapeWizardFinish(benchmark::State& state)
{
    LandscapeFinishBenchDesign d;
    LsWizPage2 lot;
    LsWizPage3 house;
    LsWizPage4 pond;
    pond.noPond = true;
    LsWizPage5 fence;
    LsWizPage6 places(&lot, &house, &pond, &fence);
    LsWizPage7 finish(&places);
    places.OnSetActive();
    // Without house polygons the loop would time a finish that has no house to build, so the run
    // ends as an error and gives no figure.
    if (places.placement->housePolygons.empty()) {
        state.SkipWithError("the house style did not load");
        return;
    }
    for (auto _ : state) {
        finish.OnWizardFinish();
        benchmark::DoNotOptimize(d.scene->GetObjectList().UpdateOrder().size());
    }
}
BENCHMARK(BM_LandscapeWizardFinish)->Unit(benchmark::kMillisecond);

void BM_LandscapeStylesLoadedAlone(benchmark::State& state)
{
    LandscapeFinishBenchDesign d;
    for (auto _ : state) {
        for (const wchar_t* style :
             {L"data\\building\\style\\house style1.sty", L"data\\deck_fence\\fence_style\\fence style1.sty"}) {
            ObjectList list;
            benchmark::DoNotOptimize(LoadObjectsFile(style, list, WindowHandle{}));
        }
    }
}
BENCHMARK(BM_LandscapeStylesLoadedAlone)->Unit(benchmark::kMillisecond);

} // namespace
