#pragma once

#include "objects/ObjectHandle.h"

#include <vector>

class Wnd;

// The program's sound device with its listener, and the mute state of the design's sounds as a
// whole. The program starts muted; walkthrough, dialogs and the pause button mute and unmute.
class SoundMgr
{
public:
    // Opens the device and sets the listener up; a failure is logged and leaves the program
    // without sound until it ends.
    static void Create(Wnd* window);
    static void Destroy();
    // Unless already muted: every sound of the effects is silenced; muted after.
    static void MuteAll(const std::vector<ObjectHandle>& effects);
    // When muted: every silenced sound gets its volume back; not muted after.
    static void UnmuteAll(const std::vector<ObjectHandle>& effects);
    static bool IsMuted() { return s_muted; }

private:
    static inline bool s_muted = false;
};
