/*
 * Maps a stage's own percentages onto its share of an outer progress bar and forwards texts,
 * cancelling and turns, doing without the outer object when it is null.
 */
#include "render/StageProgress.h"

#include <algorithm>

StageProgress::StageProgress(RenderProgress* outer, int from, int to, bool passTexts)
    : m_outer(outer), m_from(from), m_to(to), m_passTexts(passTexts)
{
}

bool StageProgress::IsCancelled() const { return m_outer && m_outer->IsCancelled(); }

void StageProgress::SetText(const std::wstring& text)
{
    if (m_outer && m_passTexts)
        m_outer->SetText(text);
}

void StageProgress::SetPos(int percent)
{
    // Recorded before the early return, so Reached also works without a bar to move.
    m_reached = std::max(m_reached, std::clamp(percent, 0, 100));
    if (!m_outer || m_from > m_to)
        return;
    // With a share of 20 to 60, 50 percent gives 20 + 40 * 50 / 100 = 40.
    const int at = m_from + int((long long)(m_to - m_from) * std::clamp(percent, 0, 100) / 100);
    // An inner count that starts again (the next sample's light, the next face) holds the bar.
    if (at <= m_shown)
        return;
    m_shown = at;
    m_outer->SetPos(at);
}

bool StageProgress::Continue()
{
    if (onTurn)
        onTurn();
    return m_outer ? m_outer->Continue() : !IsCancelled();
}
