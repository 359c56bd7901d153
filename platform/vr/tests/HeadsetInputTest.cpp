// The walkthrough's controller rules: one snap turn per push, no lurch forward right after a
// turn, strafing that never turns, triggers that raise and lower, buttons that count once.
#include "platform/vr/HeadsetInput.h"
#include "platform/vr/HeadsetSession.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

HeadsetInput::Controllers HeadsetInputStick(float x, float y)
{
    HeadsetInput::Controllers c;
    c.ok = true;
    c.thumbRight[0] = x;
    c.thumbRight[1] = y;
    return c;
}

} // namespace

TEST(HeadsetInput, AFullPushSidewaysTurnsOncePerPush)
{
    HeadsetInput input;
    input.SetTurnDelta(30);
    EXPECT_NEAR(input.turnStep, 0.5235988f, 1e-6f);
    double t = 10;
    int turns = 0;
    for (int i = 0; i < 10; ++i, t += 0.011) {
        input.Apply(HeadsetInputStick(1.0f, 0), false, t);
        turns += input.snapTurn;
    }
    EXPECT_EQ(turns, 1);
    // Back below 0.9, then pushed again: a second turn.
    input.Apply(HeadsetInputStick(0.5f, 0), false, t += 0.011);
    EXPECT_EQ(input.snapTurn, 0);
    input.Apply(HeadsetInputStick(1.0f, 0), false, t += 0.011);
    EXPECT_EQ(input.snapTurn, 1);
    // To the left: a turn the other way.
    input.Apply(HeadsetInputStick(-1.0f, 0), false, t += 0.011);
    EXPECT_EQ(input.snapTurn, -1);
}

TEST(HeadsetInput, ForwardWaitsAFifthOfASecondAfterATurn)
{
    HeadsetInput input;
    input.Apply(HeadsetInputStick(1.0f, 0), false, 5.0);
    ASSERT_EQ(input.snapTurn, 1);
    input.Apply(HeadsetInputStick(0, 0.8f), false, 5.1);
    EXPECT_EQ(input.stickForward, 0);
    input.Apply(HeadsetInputStick(0, 0.8f), false, 5.25);
    EXPECT_FLOAT_EQ(input.stickForward, 0.8f);
}

TEST(HeadsetInput, StrafingMovesBothWaysAndNeverTurns)
{
    HeadsetInput input;
    input.Apply(HeadsetInputStick(1.0f, 0.3f), true, 1.0);
    EXPECT_FLOAT_EQ(input.stickStrafe, 1.0f);
    EXPECT_FLOAT_EQ(input.stickForward, 0.3f);
    EXPECT_EQ(input.snapTurn, 0);
    EXPECT_EQ(input.stickLift, 0);
}

TEST(HeadsetInput, TheSticksAndTriggersPushedFurtherCount)
{
    struct Case
    {
        float index[2], grip[2];
        float vertical;
    };
    // Each trigger counts above 0.4: index 0.9 gives 0.5 against grip 0.2's nothing.
    const Case cases[] = {{{0.9f, 0}, {0.2f, 0}, 1}, {{0, 0}, {0, 0.9f}, -1}, {{0.9f, 0}, {0, 0.9f}, 0},
                          {{0.3f, 0.3f}, {0, 0}, 0}};
    for (const Case& c : cases) {
        HeadsetInput input;
        HeadsetInput::Controllers state = HeadsetInputStick(0, 0);
        state.indexTrigger[0] = c.index[0], state.indexTrigger[1] = c.index[1];
        state.handTrigger[0] = c.grip[0], state.handTrigger[1] = c.grip[1];
        input.Apply(state, false, 1);
        EXPECT_EQ(input.vertical, c.vertical) << c.index[0] << " " << c.grip[1];
    }
    // The left stick pushed further forward than the right one moves.
    HeadsetInput input;
    HeadsetInput::Controllers state = HeadsetInputStick(0, 0.2f);
    state.thumbLeft[1] = -0.6f;
    input.Apply(state, false, 1);
    EXPECT_FLOAT_EQ(input.stickForward, -0.6f);
}

TEST(HeadsetInput, AButtonHeldCountsOnceAndAFailedReadRests)
{
    HeadsetInput input;
    HeadsetInput::Controllers state = HeadsetInputStick(0, 0);
    state.buttons = HeadsetInput::kButtonA;
    input.Apply(state, false, 1);
    EXPECT_TRUE(input.aPressed);
    input.Apply(state, false, 1.01);
    EXPECT_FALSE(input.aPressed);

    HeadsetInput::Controllers failed = HeadsetInputStick(1.0f, 0.8f);
    failed.indexTrigger[0] = 1;
    failed.buttons = HeadsetInput::kButtonB;
    failed.ok = false;
    input.Apply(failed, true, 2);
    EXPECT_EQ(input.snapTurn, 0);
    EXPECT_EQ(input.stickStrafe, 0);
    EXPECT_EQ(input.stickForward, 0);
    EXPECT_EQ(input.vertical, 0);
    EXPECT_FALSE(input.bPressed);
}

TEST(HeadsetInput, ATurnStepFromTheOptionsAlwaysTurns)
{
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        float degrees, radians;
    } cases[] = {{30, 0.5235988f}, {0, 0.017453292f}, {-5, 0.017453292f}, {1e9f, 3.1415927f},
                 {std::nanf(""), 0.5235988f}, {inf, 0.5235988f}, {45, 0.7853982f}};
    for (const auto& c : cases) {
        HeadsetInput input;
        input.SetTurnDelta(c.degrees);
        EXPECT_NEAR(input.turnStep, c.radians, 1e-6f) << c.degrees;
    }
}

TEST(HeadsetSession, TheRuntimesEyeMathsInTheRenderersFrame)
{
    // A quarter turn about y, (0, sin 45, 0, cos 45): z is negated only, so the left-handed
    // rotation is the same quarter turn about y (the y axis is shared by both frames).
    const float h = std::sqrt(0.5f);
    const HeadsetSession::Matrix r = HeadsetSession::EyeRotation(0, h, 0, h);
    // +x goes to -z for a positive turn about +y in a right-handed frame: row 0 = (0, 0, -1).
    EXPECT_NEAR(r.m[0], 0, 1e-6f);
    EXPECT_NEAR(r.m[2], -1, 1e-6f);
    EXPECT_NEAR(r.m[8], 1, 1e-6f);
    EXPECT_NEAR(r.m[5], 1, 1e-6f);
    // A quarter turn about z: (0, 0, h, h) becomes (0, 0, -h, h), the turn the other way:
    // +x goes to -y.
    const HeadsetSession::Matrix z = HeadsetSession::EyeRotation(0, 0, h, h);
    EXPECT_NEAR(z.m[0], 0, 1e-6f);
    EXPECT_NEAR(z.m[1], -1, 1e-6f);

    const float metres[3] = {0.032f, 1.0f, -0.5f};
    float inches[3];
    HeadsetSession::EyeOffsetInches(metres, inches);
    EXPECT_NEAR(inches[0], -1.2598426f, 1e-5f);
    EXPECT_NEAR(inches[1], -39.37008f, 1e-4f);
    EXPECT_NEAR(inches[2], -19.68504f, 1e-4f);

    // The largest of the four tangents: 2 atan(1.2).
    EXPECT_NEAR(HeadsetSession::FieldOfView(1.0f, 0.9f, 1.2f, 0.8f), 2 * std::atan(1.2f), 1e-6f);
}
