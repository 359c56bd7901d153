#pragma once

// A walker along a camera path's segments: where it stands, how fast it goes, the hour and
// focus it glides through. Copied whole when a blend hands the film to the look-ahead.
#include "core/Polyline.h"
#include "walkthrough/CameraPose.h"

class PathPlayer;

class PathCursor
{
public:
    explicit PathCursor(const PathPlayer& owner) : player(&owner) {}
    // One step of dt seconds; the kind of a cut made in this step, else 0.
    int Step(float dt);
    CameraPose Pose() const;

    const PathPlayer* player;
    float clock = 0;
    int segment = 0;
    float segmentStart = 0;
    float speed = 0;
    float distance = 0;
    PolylineWalkState eyeWalk{0, 0};
    PolylineWalkState targetWalk{0, 0};
    float hour = 0;
    float hourFrom = 0, hourTo = 0;
    // Whether hour-to holds an hour: gliding back through midnight makes -1 a real one.
    bool hourSet = false;
    float hourGlideStart = 0;
    Vec3 eye{0, 0, 0};
    Vec3 target{0, 0, 1};
    float focus[3] = {-1, -1, -1};
    float focusFrom[3] = {0, 0, 0};
    float focusTo[3] = {0, 0, 0};
    float focusGlideStart = 0;
    bool finished = false;
    int cutCount = 1;

private:
    void Evaluate(Vec3& eyeOut, Vec3& targetOut);
    void ResetWalk();
};
