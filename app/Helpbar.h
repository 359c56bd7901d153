#pragma once

// The one-line hint strip along the bottom of the main frame: the current tool's prompt, the
// help line of the menu item under the mouse and short status texts. Texts carry tokens
// ("$LCLICK", "$CTRL", ...) that are drawn as mouse icons and key caps.
#include "app/HelpbarToken.h"
#include "platform/window/Wnd.h"

#include <string>
#include <vector>

class Helpbar : public Wnd
{
public:
    // Makes the window as a child of the frame; failure is fatal ("Error creating help bar").
    explicit Helpbar(Wnd* frame);
    ~Helpbar() override;

    // Null counts as empty. Repaints only when the expanded text differs (ignoring case).
    void SetText(const wchar_t* text);
    // The current tool's prompt; nothing while no design exists.
    void ShowToolPrompt();
    // The text on screen, tokens already expanded.
    const std::wstring& Text() const { return m_text; }
    const std::vector<HelpbarToken>& Tokens() const { return m_tokens; }
    // The text with its tokens replaced by the drawing markers, as SetText stores it.
    std::wstring ExpandTokens(const wchar_t* text) const;

    // The longest text SetText takes; longer ones are cut before expansion.
    static constexpr size_t kMaxInput = 1022;

protected:
    bool OnCommand(int id, int code) override;
    void OnPaint(DrawContext& dc) override;

private:
    std::wstring m_text;
    std::vector<HelpbarToken> m_tokens;
};
