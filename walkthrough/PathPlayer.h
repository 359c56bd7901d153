#pragma once

// Lives for one sampling of a camera path: the path in world space cut into segments, the
// cursor that makes the film and the one that runs ahead to see transitions coming.
#include "shape/CurvePoint.h"
#include "walkthrough/CameraPose.h"
#include "walkthrough/PathCursor.h"

#include <memory>
#include <vector>

class Curve;

class PathPlayer
{
public:
    // designHour: the hour the first viewpoint takes when it uses the current time.
    PathPlayer(const Curve& worldCurve, float designHour);

    // The viewpoint's fixed hour, -1 when it has none.
    static float HourOf(const CurvePoint& viewpoint);
    static void FocusOf(const CurvePoint& viewpoint, float out[3]);

    std::vector<CurvePoint> viewpoints;
    std::vector<PathSegment> segments;
    bool initialised = false;
    bool closed = false;
    PathCursor main;
    PathCursor lookAhead;
    int kind = 0;
    float start = 0;
    float elapsed = 0;
    float duration = 0;
    int lastCutCount = 0;
};

// Sixty-four samples per span of the curve (world space) and of the curve of the points the
// viewpoints look at, 10 inches ahead; lastTarget: where the target curve ends.
void SamplePathCurves(const Curve& worldCurve, std::vector<std::vector<Vec3>>& eyeSpans,
                      std::vector<std::vector<Vec3>>& targetSpans, Vec3& lastTarget);

// The film of a curve at the rate: poses and, per pose, the incoming view of a blend or none.
// Stops at maxPoses; returns false when it had to.
bool SamplePathPoses(const Curve& worldCurve, float designHour, float rate, size_t maxPoses,
                     std::vector<CameraPose>& poses, std::vector<std::unique_ptr<TransitionFrame>>& transitions);
