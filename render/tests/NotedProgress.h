#pragma once

// A progress window that notes what it is told (texts, bar positions, turns) and cancels when
// the test says so.
#include "render/RenderProgress.h"

#include <string>
#include <vector>

struct NotedProgress final : RenderProgress
{
    bool IsCancelled() const override { return cancelled; }
    void SetText(const std::wstring& text) override { texts.push_back(text); }
    void SetPos(int percent) override { positions.push_back(percent); }
    bool Continue() override
    {
        ++turns;
        return !cancelled;
    }
    bool cancelled = false;
    int turns = 0;
    std::vector<std::wstring> texts;
    std::vector<int> positions;
};
