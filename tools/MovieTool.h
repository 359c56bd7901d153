#pragma once

// Tool 0, current while a walkthrough records a movie: the recording owns the camera, so every
// mouse and key event is swallowed, Esc included, and the tool never leaves by itself.
#include "tools/Tool.h"

class MovieTool : public Tool
{
public:
    MovieTool() : Tool(0) {}

    bool Activate() override { return true; }
    void Deactivate() override {}
    void Update() override {}
    void DrawOverlay(int) override {}
    int GetPromptId() const override { return 0; }
    int GetHelpTopicId() const override { return 0; }
    bool ReturnToSelectOnCancel() const override { return false; }
    bool OnMouseMove(int, int) override { return true; }
    bool OnLButtonDown(int, int) override { return true; }
    bool OnLButtonUp(int, int) override { return true; }
    bool OnMButtonDown(int, int) override { return true; }
    bool OnMButtonUp(int, int) override { return true; }
    bool OnRButtonDown(int, int) override { return true; }
    bool OnRButtonUp(int, int) override { return true; }
    bool OnMouseWheel(int) override { return true; }
    bool OnKeyUp(int) override { return true; }
    bool OnKeyDown(int) override { return true; }
};
