// A stage of a longer piece of work reporting into the work's window: its percentages within
// the stage's share of the one bar, only forward; its texts shown or kept back; Cancel and the
// window's turns passed through.
#include "render/RenderProgress.h"
#include "render/StageProgress.h"
#include "render/tests/NotedProgress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using Window = NotedProgress;
} // namespace

TEST(StageProgressTest, TheStagesCountsLandOnItsShareOfTheBarOnlyForward)
{
    struct Case
    {
        int from, to;
        std::vector<int> reported;
        std::vector<int> shown;
    };
    const Case cases[] = {
        // A face of six: 3..100 twice (its samples, a light computed again) move it once.
        {16, 33, {3, 50, 100, 3, 50, 100}, {16, 24, 33}},
        // The first of 32 samples: a light of 0..100 within 0..3.
        {0, 3, {0, 37, 67, 100}, {0, 1, 2, 3}},
        // Out of range: clamped.
        {0, 100, {-5, 250}, {0, 100}},
        // from > to: the bar is the owner's (a movie's bar counts frames).
        {1, 0, {3, 50, 100}, {}},
    };
    for (const Case& c : cases) {
        Window window;
        StageProgress stage(&window, c.from, c.to, false);
        EXPECT_EQ(stage.Reached(), -1);
        for (int p : c.reported)
            stage.SetPos(p);
        EXPECT_EQ(window.positions, c.shown) << c.from << ".." << c.to;
        EXPECT_EQ(stage.Reached(), 100) << "the furthest the stage's own count came";
    }
}

TEST(StageProgressTest, TextsShowOnlyWhenAskedAndCancelAndTurnsPassThrough)
{
    Window window;
    StageProgress kept(&window, 0, 100, false), shown(&window, 0, 100, true);
    kept.SetText(L"Rendering: 3%");
    shown.SetText(L"Calculating global illumination: 5%");
    EXPECT_EQ(window.texts, std::vector<std::wstring>{L"Calculating global illumination: 5%"});

    int refreshed = 0;
    kept.onTurn = [&] { ++refreshed; };
    EXPECT_TRUE(kept.Continue());
    EXPECT_EQ(window.turns, 1);
    EXPECT_EQ(refreshed, 1);
    window.cancelled = true;
    EXPECT_TRUE(kept.IsCancelled());
    EXPECT_FALSE(shown.Continue());

    // Stages in stages (a movie's frame, its faces, their samples) reach the one window.
    Window outer;
    StageProgress frame(&outer, 1, 0, false);
    StageProgress face(&frame, 50, 66, false);
    face.SetPos(100);
    face.SetText(L"Rendering: 100%");
    EXPECT_TRUE(outer.positions.empty());
    EXPECT_TRUE(outer.texts.empty());
    EXPECT_TRUE(face.Continue());
    EXPECT_EQ(outer.turns, 1);
}
