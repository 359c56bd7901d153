/*
 * Shows one line of prompt text in which "$" tokens have become icons with optional text around
 * them. SetText expands the tokens and stores the result, and OnPaint draws that stored text, so
 * the token table is consulted when the text is set and not at painting. ShowToolPrompt feeds the
 * host's current prompt through the same path.
 */
#include "ui/Helpbar.h"

#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "document/PathUtils.h"
#include "platform/window/WindowMessages.h"
#include "ui/ThemedDraw.h"
#include "ui/UiHost.h"
#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"

std::vector<HelpbarToken> MakeHelpbarTokens(std::span<const HelpbarTokenRow> rows)
{
    std::vector<HelpbarToken> tokens;
    for (const HelpbarTokenRow& row : rows) {
        HelpbarToken token;
        token.token = row.token;
        token.icon = row.icon;
        // A zero string id means no text on that side of the icon.
        if (row.before)
            token.before = LoadStr(row.before);
        if (row.after)
            token.after = LoadStr(row.after);
        token.length = static_cast<int>(token.token.size());
        tokens.push_back(std::move(token));
    }
    return tokens;
}

Helpbar::Helpbar(Wnd* frame, std::vector<HelpbarToken> tokens, HelpbarOptions options)
    : m_tokens(std::move(tokens)), m_options(std::move(options))
{
    // Recomputed here because ExpandTokens removes this many characters, whatever length the
    // caller's table carried.
    for (HelpbarToken& token : m_tokens)
        token.length = static_cast<int>(token.token.size());
    SetBackgroundColor(kNoBackground);
    // Without a frame no window is made; expanding and storing text still work.
    if (frame && !CreateChild(frame, Rect{}, 0, kWndVisible))
        TheUiHost().FatalError(L"Error creating help bar");
}

Helpbar::~Helpbar()
{
    DestroyWindow();
}

std::wstring Helpbar::ExpandTokens(const wchar_t* text) const
{
    std::wstring work = text ? text : L"";
    // The limit applies to the input alone; the expanded text may be longer.
    if (work.size() > kMaxInput)
        work.resize(kMaxInput);
    const std::wstring& macro = m_options.macro;
    // The search resumes behind the inserted text, so an expansion that contains the macro itself
    // is not expanded again.
    if (!macro.empty() && ContainsNoCase(work, macro)) {
        // Only the copies written as given are replaced; the expansion's own tokens expand below.
        for (size_t at = work.find(macro); at != std::wstring::npos;
             at = work.find(macro, at + m_options.macroExpansion.size()))
            work.replace(at, macro.size(), m_options.macroExpansion);
    }
    // Every pass starts over from the beginning: a replacement holds no "$", so the loop ends.
    for (;;) {
        const size_t dollar = work.find(L'$');
        if (dollar == std::wstring::npos)
            break;
        const HelpbarToken* match = nullptr;
        for (const HelpbarToken& row : m_tokens) {
            // The first matching row wins, so a longer token must precede its own prefix: with
            // "$L" listed before "$LB", the text "$LB" would match "$L" and leave the "B".
            if (EqualNoCase(std::wstring_view(work).substr(dollar, row.token.size()), row.token)) {
                match = &row;
                break;
            }
        }
        // An unknown "$" ends the expansion: it and everything after it stay as written.
        if (!match)
            break;
        std::wstring marker = match->before;
        marker += kIconMarker;
        marker += std::to_wstring(match->icon);
        marker += match->after;
        work.replace(dollar, static_cast<size_t>(match->length), marker);
    }
    return work;
}

void Helpbar::SetText(const wchar_t* text)
{
    std::wstring expanded = ExpandTokens(text);
    // Compares the expanded forms, so an unchanged prompt causes no repaint; a difference in case
    // alone counts as unchanged.
    if (EqualNoCase(expanded, m_text))
        return;
    m_text = std::move(expanded);
    if (HasWindow()) {
        Invalidate();
        // Paints at once instead of waiting for the next paint message.
        UpdateWindow();
    }
}

void Helpbar::ShowToolPrompt()
{
    std::wstring prompt;
    // A false result leaves the current text standing, whereas true with an empty prompt selects
    // the idle prompt, or clears the bar if there is none.
    if (!TheUiHost().ToolPrompt(prompt))
        return;
    SetText(prompt.empty() && !m_options.idlePrompt.empty() ? m_options.idlePrompt.c_str() : prompt.c_str());
}

bool Helpbar::OnCommand(int id, int code)
{
    // Passes the command on with its id and code, so the parent handles it as its own; the last
    // parameter is 0, not a window.
    if (Wnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND,
                            MakeWParam(static_cast<unsigned>(id), static_cast<unsigned>(code)), 0);
    return true;
}

void Helpbar::OnPaint(DrawContext& dc)
{
    const Rect client = GetClientRect();
    const UiThemeColors& colors = UiColors();
    dc.FillRect(client, colors.HelpbarBackColor);
    dc.SetFont(UiFont());
    const int middle = (client.top + client.bottom) / 2;
    // Centres one text line: in a client area 20 high with a BaseUnitY of 16, middle is 10 and top
    // is 2.
    const int top = middle - BaseUnitY() / 2;
    DrawTextWithIcons(dc, m_text, Point{client.left + BaseUnitX(), top}, middle,
                      colors.HelpbarTextColor, nullptr);
}
