#pragma once

// The program's rich tooltip: a title with the command's shortcut, a body of simple HTML and,
// for commands with a help topic, a footer link that opens the topic. One ToolTip serves the
// controls (tools) of one owner: they register with AddTool or AddToolByCommand and pass their
// mouse messages to RelayEvent (from PreTranslateMessage). Resting the mouse on a tool shows
// its tip after a short delay; leaving it, or pressing a button, hides it. A click on the footer
// link sends kHelpLinkMessage to the owner with the help topic as lParam.
#include "platform/window/Wnd.h"

#include <memory>
#include <string>
#include <vector>

class ToolTip : public Wnd
{
public:
    static constexpr unsigned kHelpLinkMessage = 1031;
    static constexpr int kShowDelayMs = 500;

    struct Tool
    {
        Wnd* window = nullptr;
        int helpTopic = 0; // the tool id
        std::wstring title;
        std::wstring body;
        std::wstring footer; // empty without a help topic
        Color textColor = 0;
        bool passThrough = false; // stored for the caller
    };

    // Makes the tip window; without one ("Error creating tooltip." is logged) tools are still
    // kept but nothing shows.
    explicit ToolTip(Wnd* owner);
    ~ToolTip() override;

    // Registers the command's tooltip for the window; a command without an entry or with an
    // empty body logs "ToolTip text is missing for <id>" and registers nothing.
    void AddToolByCommand(int commandId, Wnd* window, bool passThrough);
    void AddCommandTool(int commandId, Wnd* window, bool passThrough) { AddToolByCommand(commandId, window, passThrough); }
    void AddTool(int helpTopic, const std::wstring& title, const std::wstring& body, Wnd* window, bool passThrough);
    // Drops the tools of the window (its anchor went away or was hidden).
    void RemoveTool(Wnd* window);
    // Mouse messages of the tools' windows; answers true when the tip consumed the message.
    bool RelayEvent(const WndMessage& message);

    // Shows the window's tip at once below-right of the screen point, or hides the tip.
    void Show(Wnd* window, Point screen);
    void Hide();
    const Tool* Shown() const { return m_shown; }
    const std::vector<Tool>& Tools() const { return m_tools; }
    Wnd* Owner() const { return m_owner; }
    // The width of a tip: 212 px at 96 DPI, scaled.
    static int TipWidth();

protected:
    void OnPaint(DrawContext& dc) override;
    void OnTimer(int id) override;
    void OnLButtonDown(unsigned flags, Point point) override;

private:
    const Tool* FindTool(Wnd* window) const;
    int Layout(const Tool& tool, Rect* footerRect) const;

    Wnd* m_owner = nullptr;
    std::vector<Tool> m_tools;
    const Tool* m_shown = nullptr;
    Wnd* m_pending = nullptr;
    Rect m_footerRect;
};

// Gives the window the command's rich tooltip (made on first need in `tip`, owned by the window)
// when the tooltip table has a body for it; answers the command's help topic (0 without one).
int AttachCommandTip(std::unique_ptr<ToolTip>& tip, Wnd* window, int commandId);

// A plain one-line tooltip (thumbnails, previews): white with black text in the dialog font.
class SmallToolTip : public Wnd
{
public:
    bool Create(Wnd* parent);
    void Show(const std::wstring& text, Point screen);
    void Hide() { ShowWindow(false); }

protected:
    void OnPaint(DrawContext& dc) override;
};
