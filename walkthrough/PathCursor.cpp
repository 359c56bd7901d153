/*
 * Moves a camera along the player's sampled eye and target lines and turns its state into a pose.
 * Step first settles the focus and hour for the current clock, then holds, cuts or walks on, and
 * last softens the turn of the view; Pose only reads what Step left behind. The segments and
 * viewpoints belong to the player and must be filled before the first step. The two walk states go
 * with the current segment, so they are reset before the cursor evaluates a new one.
 */
#include "walkthrough/PathCursor.h"

#include "core/Vec3.h"
#include "walkthrough/PathPlayer.h"
#include "walkthrough/RoamCam.h"

#include <algorithm>
#include <cmath>

namespace {

// Quintic ease for inputs from 0 to 1: 0 gives 0, 0.5 gives 0.5 and 1 gives 1, with no slope at
// either end, so a glide starts and stops without a jerk. Outside that range it runs away, hence
// Clamp01 at the callers.
float Smooth(float u) { return u * u * u * (u * (6 * u - 15) + 10); }

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

} // namespace

void PathCursor::ResetWalk()
{
    eyeWalk = {0, 0};
    targetWalk = {0, 0};
}

void PathCursor::Evaluate(Vec3& eyeOut, Vec3& targetOut)
{
    const PathSegment& s = player->segments[size_t(segment)];
    PolylineWalk(s.eyes, distance, eyeOut, eyeWalk, false);
    // The target line has its own length, so it is walked by the same fraction as the eye line: 50
    // along an eye line of 200 gives 25 along a target line of 100. eyeLength must not be 0.
    PolylineWalk(s.targets, distance * s.targetLength / s.eyeLength, targetOut, targetWalk, false);
}

CameraPose PathCursor::Pose() const
{
    CameraPose pose;
    pose.eye = eye;
    pose.target = target;
    pose.segment = segment;
    pose.hour = hour;
    // Focus values hold -1 until the first full step, which must not reach the pose.
    pose.focusStart = std::max(focus[0], 0.0f);
    pose.focusRange = std::max(focus[1], 0.0f);
    pose.blur = std::max(focus[2], 0.0f);
    return pose;
}

int PathCursor::Step(float dt)
{
    const std::vector<PathSegment>& segments = player->segments;
    const std::vector<CurvePoint>& views = player->viewpoints;
    if (segments.empty() || views.empty())
        return 0;
    const int count = int(segments.size());
    const int begun = segment;
    clock += dt;
    bool first = false;
    // A start of 0 means not yet started. A first step with dt 0 leaves it at 0, so the following
    // step counts as first too and also takes its view unsmoothed.
    if (segmentStart == 0) {
        segmentStart = clock;
        first = true;
    }
    const int next = segment + 1 < count ? segment + 1 : 0;
    const CurvePoint& V = views[size_t(std::min(segment, int(views.size()) - 1))];
    const bool endOfOpen = !player->closed && next == 0;
    // The last segment of an open path wraps to next 0 but still leads to the last viewpoint: with
    // 3 viewpoints and 2 segments, segment 1 runs towards viewpoint 2, not 0.
    const CurvePoint& W = endOfOpen ? views.back() : views[size_t(std::min(next, int(views.size()) - 1))];
    const float hold = V.data[RoamCam::kHoldTime];
    const float goal = std::max(V.data[RoamCam::kSpeed] * 12.0f, 1.0f);
    const float hourV = PathPlayer::HourOf(V), hourW = PathPlayer::HourOf(W);
    const int transition = int(V.data[RoamCam::kTransition]);
    const bool accelerate = V.data[RoamCam::kAccelerate] > 0.00001f;
    const bool decelerate = W.data[RoamCam::kDecelerate] > 0.00001f;
    const float holdW = W.data[RoamCam::kHoldTime];

    // With both ends of the glide equal, the first focus stands at once instead of gliding in from
    // -1.
    if (focus[0] == -1) {
        PathPlayer::FocusOf(V, focusFrom);
        std::copy(focusFrom, focusFrom + 3, focusTo);
        std::copy(focusFrom, focusFrom + 3, focus);
        focusGlideStart = clock;
    }
    {
        // The glide takes two seconds: one second after entering a segment, focus is halfway.
        const float s = Smooth(Clamp01((clock - focusGlideStart) * 0.5f));
        for (int i = 0; i < 3; ++i)
            focus[i] = focusFrom[i] + (focusTo[i] - focusFrom[i]) * s;
    }
    if (hourV >= 0) {
        if (!hourSet)
            hourFrom = hourV;
        hourTo = hourV;
        hourSet = true;
        // Takes the short way round the clock: from 23 to 1 the goal becomes 25, from 1 to 23 it
        // becomes -1. hourTo is read afresh in each step, so the shift does not add up.
        if (hourTo - hourFrom > 12)
            hourTo -= 24;
        else if (hourFrom - hourTo > 12)
            hourTo += 24;
    }
    if (hourSet) {
        const float g = Clamp01((clock - hourGlideStart) / 3.0f);
        float h = hourFrom + (hourTo - hourFrom) * Smooth(g);
        while (h < 0)
            h += 24;
        // A tiny negative hour plus 24 can round to exactly 24, which this loop brings back to 0.
        while (h >= 24)
            h -= 24;
        hour = std::min(h, 23.999f);
    }

    Vec3 newEye = eye, newTarget = target;
    int cut = 0;
    bool entered = false;
    bool reset = false;
    const PathSegment& seg = segments[size_t(segment)];
    // A step of dt 0 places the camera without moving it. Staying also zeroes the speed, so an
    // accelerating start begins from rest.
    const bool stay = dt == 0 || (hold > 0 && clock - segmentStart < hold);
    if (stay) {
        speed = 0;
        ResetWalk();
        Evaluate(newEye, newTarget);
    } else {
        bool enter = false;
        float carried = distance;
        // A transition leaves the segment as soon as its hold is over, without walking the rest of
        // it.
        if (transition != 0) {
            cut = transition;
            ++cutCount;
            if (hourW >= 0) {
                hour = hourFrom = hourTo = hourW;
                hourSet = true;
            }
            enter = true;
        } else {
            float stepSpeed;
            const float rest = seg.eyeLength - distance;
            if (decelerate && (holdW > 0 || endOfOpen) && rest < 24.0f) {
                // Brakes over the last 24 units in proportion to what is left: at speed 60 with 12
                // left it moves at 30. speed itself stays unchanged as the base, and the floor of
                // 1 makes sure the end is reached.
                stepSpeed = std::max(rest / 24.0f * speed, 1.0f);
            } else {
                if (accelerate)
                    speed = speed < goal ? std::min(speed + 96.0f * dt, goal) : std::max(speed - 96.0f * dt, goal);
                else
                    speed = goal;
                speed = std::max(speed, 1.0f);
                stepSpeed = speed;
            }
            distance += stepSpeed * dt;
            if (distance < seg.eyeLength) {
                Evaluate(newEye, newTarget);
            } else {
                // The overshoot goes into the next segment so that joints cost no time: 103 on a
                // length of 100 starts the next one at 3.
                carried = distance - seg.eyeLength;
                enter = true;
            }
        }
        if (enter) {
            ResetWalk();
            segmentStart = clock;
            distance = carried;
            segment = next;
            float wFocus[3];
            PathPlayer::FocusOf(W, wFocus);
            std::copy(wFocus, wFocus + 3, focusTo);
            if (cut) {
                std::copy(wFocus, wFocus + 3, focusFrom);
                std::copy(wFocus, wFocus + 3, focus);
            } else {
                // Starts from the focus shown now, which may be halfway through an earlier glide,
                // so nothing jumps.
                std::copy(focus, focus + 3, focusFrom);
            }
            focusGlideStart = hourGlideStart = clock;
            hourFrom = hour;
            entered = true;
            Evaluate(newEye, newTarget);
        }
    }
    if (dt > 0 && segment == 0 && next == 0) {
        if (player->closed) {
            // Once round stays round: a path of one segment that only cuts or blends back to its
            // viewpoint comes round in the look-ahead cursor, which the main one then becomes, and
            // whose next step, entering nothing, must not start the film over.
            if (entered)
                finished = true;
        } else if (entered || distance >= segments[size_t(begun)].eyeLength) {
            // The end of an open path puts the cursor back at the first viewpoint, with its hour
            // and focus and no glide.
            finished = true;
            const CurvePoint& v0 = views.front();
            hour = hourFrom = hourTo = PathPlayer::HourOf(v0);
            hourSet = hourTo >= 0;
            PathPlayer::FocusOf(v0, focusFrom);
            std::copy(focusFrom, focusFrom + 3, focusTo);
            std::copy(focusFrom, focusFrom + 3, focus);
            speed = 0;
            distance = 0;
            ResetWalk();
            Evaluate(newEye, newTarget);
            reset = true;
        }
    }
    // Turns the view a tenth of the way towards the new direction per step. After a cut or a
    // return to the start, the old direction belongs to another place, so the new view is taken
    // whole.
    if (!first && !cut && !reset) {
        Vec3 oldDir = target - eye, newDir = newTarget - newEye;
        Vec3Normalize(oldDir);
        Vec3Normalize(newDir);
        Vec3 blended = oldDir + (newDir - oldDir) * 0.1f;
        Vec3 dir = oldDir;
        if (Length(blended) >= 0.01f) {
            Vec3Normalize(blended);
            dir = blended;
        }
        eye = newEye;
        target = newEye + dir;
    } else {
        eye = newEye;
        target = newTarget;
    }
    return cut;
}
