#pragma once

// One stage of a longer piece of work, shown in the work's own progress window: the stage's
// percentages move that window's one bar forward inside the stage's share of it (never back,
// however often an inner render starts its count again), and the work's own text stays unless
// the stage's texts are asked for. Cancel and the window's turns go straight through.
#include "render/RenderProgress.h"

#include <functional>

class StageProgress final : public RenderProgress
{
public:
    // The stage's 0..100 land on from..to of the outer bar; from > to leaves the bar alone.
    StageProgress(RenderProgress* outer, int from, int to, bool passTexts);

    bool IsCancelled() const override;
    void SetText(const std::wstring& text) override;
    void SetPos(int percent) override;
    bool Continue() override;

    // The furthest the stage has reported, 0..100 (-1 before its first report).
    int Reached() const { return m_reached; }

    // Called before each turn of the outer window (the work refreshes its own text there).
    std::function<void()> onTurn;

private:
    RenderProgress* m_outer;
    int m_from, m_to;
    bool m_passTexts;
    int m_shown = -1;
    int m_reached = -1;
};
