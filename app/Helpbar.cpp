/*
 * Shows a one-line prompt in which "$" tokens become icons, key caps and words. The constructor
 * fills the token table from the string table; SetText expands a text through it, keeps the result
 * and repaints, and OnPaint draws what was kept. ShowToolPrompt feeds it the current tool's
 * prompt.
 */
#include "app/Helpbar.h"

#include "app/App.h"
#include "core/StringTable.h"
#include "platform/window/WindowMessages.h"
#include "tools/Tool.h"
#include "tools/ToolMgr.h"
#include "ui/ThemedDraw.h"
#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"

#include <cwctype>

namespace {

bool SameNoCase(std::wstring_view a, std::wstring_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::towlower(a[i]) != std::towlower(b[i]))
            return false;
    return true;
}

} // namespace

Helpbar::Helpbar(Wnd* frame)
{
    struct Row
    {
        const wchar_t* token;
        int icon;
        uint32_t before;
        uint32_t after;
    };
    // The last two columns are string ids for the words before and after the icon, 0 for none. A
    // key token holds kKeyCapMarker where others hold an icon number.
    static constexpr Row kRows[] = {
        {L"$BAR", 11, 0, 0},
        {L"$LCLICK", 9, 9674, 0},
        {L"$RCLICK", 10, 9674, 0},
        {L"$LDRAG", 9, 9675, 0},
        {L"$RDRAG", 10, 9675, 0},
        {L"$SHIFT", kKeyCapMarker, 0, 10550},
        {L"$CTRL", kKeyCapMarker, 0, 10551},
        {L"$ENTER", kKeyCapMarker, 0, 10552},
        {L"$F1", kKeyCapMarker, 0, 9676},
        {L"$PLUS", 16, 0, 0},
        {L"$BACK", kKeyCapMarker, 0, 10553},
        {L"$ESC", kKeyCapMarker, 0, 10554},
    };
    for (const Row& row : kRows) {
        HelpbarToken token;
        token.token = row.token;
        token.icon = row.icon;
        if (row.before)
            token.before = LoadStr(row.before);
        if (row.after)
            token.after = LoadStr(row.after);
        token.length = static_cast<int>(token.token.size());
        m_tokens.push_back(std::move(token));
    }
    // OnPaint fills the whole client area itself.
    SetBackgroundColor(kNoBackground);
    // Without a frame the bar has no window, yet it still expands tokens and keeps its text.
    if (frame && !CreateChild(frame, Rect{}, 0, kWndVisible))
        App::FatalError("Error creating help bar");
}

Helpbar::~Helpbar()
{
    DestroyWindow();
}

std::wstring Helpbar::ExpandTokens(const wchar_t* text) const
{
    std::wstring work = text ? text : L"";
    // The limit applies before expansion, so the result may be longer than kMaxInput.
    if (work.size() > kMaxInput)
        work.resize(kMaxInput);
    // Every pass starts over from the beginning: a replacement holds no "$", so the loop ends.
    for (;;) {
        const size_t dollar = work.find(L'$');
        if (dollar == std::wstring::npos)
            break;
        const HelpbarToken* match = nullptr;
        // The first matching row wins, so a token that begins another one would have to stand
        // after it; none does now.
        for (const HelpbarToken& row : m_tokens) {
            if (SameNoCase(std::wstring_view(work).substr(dollar, row.token.size()), row.token)) {
                match = &row;
                break;
            }
        }
        // An unknown "$" ends the expansion, since the next pass would find the same one again; it
        // and what follows stay as typed.
        if (!match)
            break;
        // "$LCLICK" becomes string 9674, kIconMarker and "9"; "$BAR" becomes just kIconMarker and
        // "11".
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
    // A text that differs only in case counts as unchanged, and repeating a prompt costs no
    // repaint.
    if (SameNoCase(expanded, m_text))
        return;
    m_text = std::move(expanded);
    if (HasWindow()) {
        Invalidate();
        UpdateWindow();
    }
}

void Helpbar::ShowToolPrompt()
{
    if (!App::GetScene())
        return;
    // Stays empty when there is no current tool, which clears the bar.
    std::wstring prompt;
    if (ToolMgr* tools = ToolMgr::Current())
        if (Tool* tool = tools->CurrentTool())
            tool->GetPromptText(prompt);
    SetText(prompt.c_str());
}

bool Helpbar::OnCommand(int id, int code)
{
    // The bar handles no command itself: id and code are packed again for the parent.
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
    // Centres a line of text: with a client height of 24 and a base unit of 16, middle is 12 and
    // top is 4.
    const int top = middle - BaseUnitY() / 2;
    DrawTextWithIcons(dc, m_text, Point{client.left + BaseUnitX(), top}, middle,
                      colors.HelpbarTextColor, nullptr);
}
