#pragma once

// The one-line hint strip along the bottom of a main window: the current tool's prompt, the
// help line of the menu item under the mouse and short status texts. Texts carry tokens
// ("$LCLICK", "$CTRL", ...) that are drawn as mouse icons and key caps; each program hands in
// its own token table.
#include "platform/window/Wnd.h"
#include "ui/HelpbarToken.h"

#include <string>
#include <vector>

// What differs between the programs' help bars besides the tokens.
struct HelpbarOptions
{
    // A macro expanded before the tokens: when the text holds macro in any letter case, each
    // copy of it written as given is replaced by the expansion. Empty: none.
    std::wstring macro;
    std::wstring macroExpansion;
    // Shown in place of an empty prompt (no tool active); empty: nothing in its place.
    std::wstring idlePrompt;
};

class Helpbar : public Wnd
{
public:
    // Makes the window as a child of the frame; failure is fatal ("Error creating help bar").
    Helpbar(Wnd* frame, std::vector<HelpbarToken> tokens, HelpbarOptions options = {});
    ~Helpbar() override;

    // Null counts as empty. Repaints only when the expanded text differs (ignoring case).
    void SetText(const wchar_t* text);
    // The current tool's prompt (UiHost::ToolPrompt).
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
    HelpbarOptions m_options;
};
