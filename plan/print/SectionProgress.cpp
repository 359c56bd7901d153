#include "plan/print/SectionProgress.h"

#include "core/Measure.h"
#include "render/RenderProgress.h"
#include "ui/ProgressDlg.h"

#include <algorithm>

SectionProgress::SectionProgress(RenderProgress* run, ProgressDlg* own, int sections)
    : m_run(run), m_own(own), m_sections(std::max(sections, 1)), m_started(Clock::now()), m_secondStarted(m_started)
{
}

double SectionProgress::SecondsLeft(int section) const
{
    // The first section pays for what the work sets up once (programs, pictures): the pace is
    // taken from the second one on.
    if (section < 2)
        return -1;
    const double spent = std::chrono::duration<double>(Clock::now() - m_secondStarted).count();
    const double each = spent / double(section - 1);
    return each * double(m_sections - section);
}

void SectionProgress::Start(int section, const std::wstring& text)
{
    if (section == 1)
        m_secondStarted = Clock::now();
    std::wstring shown = text;
    const double left = SecondsLeft(section);
    if (left >= 0)
        shown += L" " + FormatTimeRemaining(float(left));
    if (m_run)
        m_run->SetText(shown);
    Show(section);
}

void SectionProgress::Done() { Show(m_sections); }

void SectionProgress::Show(int position)
{
    // Forward only, whatever the caller reports.
    if (position <= m_shown)
        return;
    m_shown = std::min(position, m_sections);
    if (m_own)
        m_own->Bar().SetPos(m_shown);
    else if (m_run)
        m_run->SetPos(int(int64_t(m_shown) * 100 / m_sections));
}
