#pragma once

// The strip over the perspective view: environment settings, graphics settings and the pause
// button, and "Animation Paused" at its right end while the pause count is above 0 (an open
// dialog counts as a pause).
#include "platform/draw/DrawFont.h"
#include "platform/window/Wnd.h"
#include "ui/Button.h"

#include <string>

class PerspToolbar : public Wnd
{
public:
    static constexpr int kId = 3;
    static constexpr int kEnvironmentId = 2;
    static constexpr int kGraphicsId = 1;
    static constexpr int kPauseId = 3;
    static constexpr int kRunningIcon = 20;
    static constexpr int kPausedIcon = 19;

    explicit PerspToolbar(Wnd* parent);
    ~PerspToolbar() override;

    void UpdateDialogState();
    // UpdateDialogState of every toolbar that exists (the main window's).
    static void UpdateAll();
    void OnGraphicsSettings();
    void OnPauseResume();
    // The pause command: a count above 0 goes down by one (the design's sounds come back when
    // it reaches 0 in a walkthrough), else up by one (muted when it becomes 1 in a walkthrough);
    // then every toolbar and the main frame show the new state.
    static void PauseOrResume();

    Button& EnvironmentButton() { return m_environment; }
    Button& GraphicsButton() { return m_graphics; }
    Button& PauseButton() { return m_pause; }
    bool Paused() const { return m_paused; }
    const std::wstring& PausedText() const { return m_pausedText; }
    // The paused text's width in the font it is painted in, measured when the toolbar was made:
    // the frame leaves that much beside the buttons.
    int PausedTextWidth() const { return m_pausedSize.x; }

protected:
    void OnSize(int cx, int cy) override;
    void OnPaint(DrawContext& dc) override;
    bool OnCommand(int id, int code) override;

private:
    Button m_environment;
    Button m_graphics;
    Button m_pause;
    DrawFont m_pausedFont;
    std::wstring m_pausedText;
    Point m_pausedSize;
    bool m_paused = false;
};
