/*
 * Turns one poll of the two controllers into per-frame commands. Apply clears the previous
 * commands, finds the buttons newly pressed, reads the stick pushed further as a strafe, a walk or
 * a snap turn, and derives a height change from the triggers. Between polls it remembers the held
 * buttons, the last turn's direction and its time.
 */
#include "platform/vr/HeadsetInput.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kHeadsetInputDead = 0.00001f;

// The axis value of whichever stick is pushed further along it (the right one on a tie).
float HeadsetInputFurther(float left, float right) { return std::fabs(left) > std::fabs(right) ? left : right; }
} // namespace

void HeadsetInput::SetTurnDelta(float degrees)
{
    if (!std::isfinite(degrees))
        degrees = kDefaultTurnDegrees;
    turnStep = std::clamp(degrees, 1.0f, 180.0f) * 0.017453292f;
}

void HeadsetInput::Apply(const Controllers& state, bool strafeMode, double now)
{
    snapTurn = 0;
    stickStrafe = stickLift = stickForward = 0;
    vertical = 0;
    aPressed = bPressed = false;
    // The held buttons are kept over a failed poll, so one held throughout does not count as
    // pressed again.
    if (!state.ok)
        return;
    const bool a = (state.buttons & kButtonA) != 0, b = (state.buttons & kButtonB) != 0;
    aPressed = a && !aDown;
    bPressed = b && !bDown;
    aDown = a;
    bDown = b;

    const float y = HeadsetInputFurther(state.thumbLeft[1], state.thumbRight[1]);
    const float x = HeadsetInputFurther(state.thumbLeft[0], state.thumbRight[0]);
    if (std::fabs(x) > kHeadsetInputDead || std::fabs(y) > kHeadsetInputDead) {
        if (strafeMode) {
            stickStrafe = x;
            stickForward = y;
            // Leaving strafe mode thus also starts the 0.2 second pause before walking.
            lastTurnTime = now;
            turnState = 0;
        } else if (std::fabs(y) > std::fabs(x) && std::fabs(x) < 0.9f) {
            // Right after a turn the stick is often still off centre: no lurch forward.
            if (now - lastTurnTime > 0.2) {
                stickForward = y;
                turnState = 0;
            }
        } else if (std::fabs(x) >= 0.9f) {
            const int s = x < -kHeadsetInputDead ? -1 : (x > kHeadsetInputDead ? 1 : 0);
            // One push gives one turn: x = 0.95 on two polls running yields 1, then 0.
            if (s != turnState) {
                snapTurn = s;
                lastTurnTime = now;
                turnState = s;
            }
        } else {
            turnState = 0;
        }
    }
    // Only pressure beyond 0.4 counts, and the stronger pair wins: index 0.7 against grip 0.5
    // leaves 0.3 against 0.1, so vertical is 1. Equal pulls cancel out.
    const float index = std::max(std::max(state.indexTrigger[0], state.indexTrigger[1]) - 0.4f, 0.0f);
    const float grip = std::max(std::max(state.handTrigger[0], state.handTrigger[1]) - 0.4f, 0.0f);
    if (index > grip && index > kHeadsetInputDead)
        vertical = 1;
    else if (grip > index && grip > kHeadsetInputDead)
        vertical = -1;
}
