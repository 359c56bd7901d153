#pragma once

// What the walkthrough asks of the headset's two hand controllers each frame: a snap turn, a
// stick movement, a height change and the buttons that went down. Fed with the controllers'
// raw state, so that the rules hold whatever runtime supplies it.
#include <cstdint>

class HeadsetInput
{
public:
    // The controllers' state as one poll reads it; ok is false when the runtime gave none.
    struct Controllers
    {
        bool ok = false;
        float thumbLeft[2] = {0, 0}; // x, y
        float thumbRight[2] = {0, 0};
        float indexTrigger[2] = {0, 0}; // left, right
        float handTrigger[2] = {0, 0};
        uint32_t buttons = 0;
    };
    static constexpr uint32_t kButtonA = 0x1, kButtonB = 0x2;
    static constexpr float kDefaultTurnDegrees = 30.0f;

    // The snap-turn step in degrees as the options give it: a value that is not a number or
    // infinite gives the default, the rest is held to 1..180 so a turn always turns.
    void SetTurnDelta(float degrees);
    // One poll at time now (seconds). strafeMode: the stick moves sideways instead of turning.
    void Apply(const Controllers& state, bool strafeMode, double now);

    int snapTurn = 0;
    int turnState = 0;
    float stickStrafe = 0, stickLift = 0, stickForward = 0;
    float vertical = 0;
    float turnStep = kDefaultTurnDegrees * 0.017453292f;
    double lastTurnTime = -1e9;
    bool aPressed = false, bPressed = false;
    bool aDown = false, bDown = false;
};
