#pragma once

// The feedback of work done in sections (the tiles of a print or a PDF): the section being made
// and the count, the time left once two sections have shown the pace, and a bar that only moves
// forward. On the work's own progress window the bar counts sections; on another one, percent.
#include <chrono>
#include <string>

class ProgressDlg;
class RenderProgress;

class SectionProgress
{
public:
    // own: the work's own window when run is it, else null.
    SectionProgress(RenderProgress* run, ProgressDlg* own, int sections);

    // The section (from 0) about to be made, with the text naming it; the time left follows it.
    void Start(int section, const std::wstring& text);
    // Every section made: the bar at its end.
    void Done();
    // Seconds left after the given number of sections, or below 0 while the pace is not known.
    double SecondsLeft(int section) const;

    using Clock = std::chrono::steady_clock;

private:
    void Show(int position);

    RenderProgress* m_run;
    ProgressDlg* m_own;
    int m_sections;
    int m_shown = -1;
    Clock::time_point m_started;
    Clock::time_point m_secondStarted;
};
