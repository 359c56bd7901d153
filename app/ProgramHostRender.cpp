// The renderer's questions, answered by the frame loop's clocks and the main frame.
#include "app/AppWin.h"
#include "app/FrameTiming.h"
#include "app/ProgramHost.h"

double ProgramHost::ProgramTime() { return ::ProgramTime; }

float ProgramHost::FrameStep() { return FrameDt; }

void ProgramHost::UpdateUi()
{
    if (AppWin* frame = AppWin::Current())
        frame->UpdateUi();
}
