// The interface state pass over a large selection, beside a bare walk over the same objects:
// the pass is meant to be cheap enough to run after every change.
#include "app/App.h"
#include "app/AppWin.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "objects/Object.h"
#include "platform/window/WindowHandle.h"
#include "render/View.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kObjects = 10000;

// The shared fixture: a window system, a view, a scene and a main frame with 10,000 selected
// objects.
struct Design
{
    Design()
    {
        // Comes first, ahead of the view and the frame window that are created below.
        StartWindowSystem();
        view = std::make_unique<View>();
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        frame = std::make_unique<AppWin>();
        frame->CreatePopup(nullptr, Rect{0, 0, 1280, 1000});
        frame->InitMenus();
        for (int i = 0; i < kObjects; ++i) {
            // Odd numbers become regions and even ones rocks, 5,000 of each, so the pass meets a
            // mixed selection. Each object joins the scene's list before it is selected.
            auto* object = static_cast<Object*>(App::CreateControl(i % 2 ? ClassIds::Region : ClassIds::Rock));
            scene->GetObjectList().Add(object, false);
            object->Select(true);
        }
    }
    // Members are destroyed in reverse order, so the frame goes before the view.
    std::unique_ptr<View> view;
    Scene* scene = nullptr;
    std::unique_ptr<AppWin> frame;
};

Design& TheDesign()
{
    // Created on the first call, which both benchmarks make outside their timed loops.
    static Design design;
    return design;
}

void UpdateUiWithLargeSelection(benchmark::State& state)
{
    Design& design = TheDesign();
    for (auto _ : state)
        design.frame->UpdateUi();
}
BENCHMARK(UpdateUiWithLargeSelection)->Unit(benchmark::kMicrosecond);

void BareWalkOverSelection(benchmark::State& state)
{
    Design& design = TheDesign();
    for (auto _ : state) {
        int selected = 0;
        ObjectList& list = design.scene->GetObjectList();
        // Taken anew in each iteration and held until its end, so the baseline includes the cost
        // of locking the list.
        ObjectListLock lock(&list);
        for (const Object* object : list.UpdateOrder())
            selected += object->IsSelected() ? 1 : 0;
        benchmark::DoNotOptimize(selected);
    }
}
BENCHMARK(BareWalkOverSelection)->Unit(benchmark::kMicrosecond);

} // namespace
