#pragma once

#include "objects/ObjectHandle.h"

#include <vector>

// Silences and restores the design's positioned sounds as a whole, for the time the design is
// not live.
class SoundMgr
{
public:
    // Unless already muted: every sound of the effects is silenced and marked; muted after.
    static void MuteAll(const std::vector<ObjectHandle>& effects);
    // When muted: every marked sound gets its volume back; not muted after.
    static void UnmuteAll(const std::vector<ObjectHandle>& effects);
    static bool IsMuted() { return s_muted; }

private:
    static inline bool s_muted = false;
};
