/*
 * Turns a curve of viewpoints into the poses of a film at a fixed rate. The constructor cuts the
 * curve into segments and sends the lookAhead cursor about a second in front of main.
 * SamplePathPoses then steps both together; a cut met by lookAhead opens a transition, and when
 * that ends main becomes a copy of lookAhead, which runs ahead again. Both cursors point back at
 * their player, so the player must stay at its address while they are in use.
 */
#include "walkthrough/PathPlayer.h"

#include "core/Log.h"
#include "core/MathConst.h"
#include "shape/Curve.h"
#include "walkthrough/RoamCam.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSamplesPerSpan = 64;

Vec3 Bezier(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, float t)
{
    const float u = 1 - t;
    return a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t);
}

// Sixty-four samples per span from the start of each span: per-span lists that the segments join.
std::vector<std::vector<Vec3>> SampleSpans(const Curve& curve)
{
    std::vector<std::vector<Vec3>> spans;
    const int n = int(curve.points.size());
    // Four points give 4 spans when closed and 3 when open. An open curve without points gives -1,
    // and the loop does not run.
    const int count = curve.closed ? n : n - 1;
    for (int s = 0; s < count; ++s) {
        Vec3 c1, c2;
        curve.SpanControls(s, c1, c2);
        const Vec3& a = curve.points[size_t(s)].position;
        const Vec3& d = curve.points[size_t((s + 1) % n)].position;
        std::vector<Vec3> samples;
        samples.reserve(kSamplesPerSpan);
        // k / 64 stops short of 1, so a span lacks its end point. The constructor adds it from the
        // start of the next span, which avoids doubled points at the joints.
        for (int k = 0; k < kSamplesPerSpan; ++k)
            samples.push_back(Bezier(a, c1, c2, d, float(k) / kSamplesPerSpan));
        spans.push_back(std::move(samples));
    }
    return spans;
}

float LengthOf(const std::vector<Vec3>& line)
{
    float total = 0;
    for (size_t i = 1; i < line.size(); ++i)
        total += Length(line[i] - line[i - 1]);
    // The floor of 1 keeps the length usable as a divisor when all the points coincide.
    return std::max(total, 1.0f);
}

} // namespace

float PathPlayer::HourOf(const CurvePoint& viewpoint)
{
    // The hour is stored plus one: 0 gives -1 for none, 1 gives midnight and 13 gives noon.
    return std::round(viewpoint.data[RoamCam::kTimeOfDay]) - 1.0f;
}

void PathPlayer::FocusOf(const CurvePoint& v, float out[3])
{
    const bool on = v.data[RoamCam::kDepthOfField] > 0.00001f;
    out[0] = on ? v.data[RoamCam::kFocusStart] : 0.0f;
    out[1] = on ? v.data[RoamCam::kFocusRange] : 0.0f;
    // Blur is stored in percent: 40 gives 0.4.
    out[2] = on ? v.data[RoamCam::kBlur] / 100.0f : 0.0f;
}

PathPlayer::PathPlayer(const Curve& worldCurve, float designHour) : main(*this), lookAhead(*this)
{
    viewpoints = worldCurve.points;
    closed = worldCurve.closed;
    const int n = int(viewpoints.size());
    if (n == 0)
        return;
    if (viewpoints[0].data[RoamCam::kTimeOfDay] == 0)
        viewpoints[0].data[RoamCam::kTimeOfDay] = designHour + 1;
    std::vector<std::vector<Vec3>> eyeSpans, targetSpans;
    Vec3 lastTarget;
    SamplePathCurves(worldCurve, eyeSpans, targetSpans, lastTarget);
    const int count = int(eyeSpans.size());
    for (int i = 0; i < count; ++i) {
        PathSegment s;
        s.eyes = eyeSpans[size_t(i)];
        s.targets = targetSpans[size_t(i)];
        if (closed || i + 1 < count) {
            // With its closing point a segment has 65 points. On a closed path the last segment
            // ends at the start of the first.
            s.eyes.push_back(eyeSpans[size_t((i + 1) % count)].front());
            s.targets.push_back(targetSpans[size_t((i + 1) % count)].front());
        } else {
            // The end of an open path is where its last span arrives.
            s.eyes.push_back(worldCurve.points.back().position);
            s.targets.push_back(lastTarget);
        }
        s.eyeLength = LengthOf(s.eyes);
        s.targetLength = LengthOf(s.targets);
        segments.push_back(std::move(s));
    }
    // An open path has no span that starts at its last viewpoint, so a hold there needs a segment
    // of its own, standing still on two equal points. With 3 viewpoints, segments 0 and 1 travel
    // and segment 2 holds.
    if (!closed && n >= 2 && viewpoints.back().data[RoamCam::kHoldTime] > 0) {
        PathSegment s;
        s.eyes = {segments.back().eyes.back(), segments.back().eyes.back()};
        s.targets = {segments.back().targets.back(), segments.back().targets.back()};
        segments.push_back(std::move(s));
    }
    // A single viewpoint on an open curve gives no spans. initialised then stays false, and
    // SamplePathPoses makes a still picture instead.
    if (segments.empty())
        return;
    initialised = true;
    // A step of 0 sets both cursors at the start without moving them.
    main.Step(0);
    lookAhead.Step(0);
    // Sixty steps of 1/59 second make about 1.017 seconds, slightly more than the one second a
    // transition lasts.
    for (int i = 0; i < 60; ++i)
        lookAhead.Step(1.0f / 59.0f);
}

void SamplePathCurves(const Curve& worldCurve, std::vector<std::vector<Vec3>>& eyeSpans,
                      std::vector<std::vector<Vec3>>& targetSpans, Vec3& lastTarget)
{
    eyeSpans = SampleSpans(worldCurve);
    // The camera looks at a second curve that runs 10 inches ahead of each viewpoint along its
    // view direction, so the direction turns smoothly along each span.
    Curve targets = worldCurve;
    for (CurvePoint& p : targets.points) {
        const float h = -p.data[RoamCam::kDirection] * (kPi / 180.0f);
        const float pitch = p.data[RoamCam::kAngle] * (kPi / 180.0f);
        // Direction 0 and angle 0 look along +z, giving (0, 0, 10); an angle of 90 gives (0, -10,
        // 0).
        const Vec3 offset{10 * std::cos(pitch) * std::sin(h), -10 * std::sin(pitch), 10 * std::cos(pitch) * std::cos(h)};
        p.position = p.position + offset;
        // The handles move by the same offset as the point, so they keep their place relative to
        // it.
        p.inHandle = p.inHandle + offset;
        p.outHandle = p.outHandle + offset;
    }
    targetSpans = SampleSpans(targets);
    lastTarget = targets.points.empty() ? Vec3{0, 0, 0} : targets.points.back().position;
}

bool SamplePathPoses(const Curve& worldCurve, float designHour, float rate, size_t maxPoses,
                     std::vector<CameraPose>& poses, std::vector<std::unique_ptr<TransitionFrame>>& transitions)
{
    poses.clear();
    transitions.clear();
    // Written as a negation so that a NaN rate is caught too. Such input gives empty lists and
    // still counts as success.
    if (!(rate > 0) || !std::isfinite(rate) || worldCurve.points.empty())
        return true;
    PathPlayer player(worldCurve, designHour);
    if (!player.initialised) {
        // A lone viewpoint is a still picture: one pose standing there, looking its way.
        PathSegment still;
        const CurvePoint& v = player.viewpoints.front();
        const float h = -v.data[RoamCam::kDirection] * (kPi / 180.0f);
        const float p = v.data[RoamCam::kAngle] * (kPi / 180.0f);
        CameraPose pose;
        pose.eye = v.position;
        pose.target = v.position + Vec3{10 * std::cos(p) * std::sin(h), -10 * std::sin(p), 10 * std::cos(p) * std::cos(h)};
        pose.hour = std::max(PathPlayer::HourOf(v), 0.0f);
        // FocusOf writes three floats from focusStart on, so focusStart, focusRange and blur must
        // stay adjacent and in this order in the pose.
        PathPlayer::FocusOf(v, &pose.focusStart);
        poses.push_back(pose);
        transitions.push_back(nullptr);
        return true;
    }
    const float dt = 1.0f / rate;
    while (!player.main.finished) {
        if (poses.size() >= maxPoses) {
            Log("Camera path film cut at %zu frames", maxPoses);
            return false;
        }
        poses.push_back(player.main.Pose());
        // Kinds from 2 up show both views during the transition. The other frames get a null
        // entry, so that transitions stays as long as poses.
        if (player.kind >= 2) {
            auto frame = std::make_unique<TransitionFrame>();
            static_cast<CameraPose&>(*frame) = player.lookAhead.Pose();
            frame->kind = player.kind;
            frame->progress = std::clamp((player.elapsed - player.start) / std::max(player.duration - player.start, 0.1f),
                                         0.0f, 1.0f);
            transitions.push_back(std::move(frame));
        } else {
            transitions.push_back(nullptr);
        }
        bool ended = false;
        if (player.duration > 0) {
            if (player.kind == 1) {
                // Kind 1 is a plain cut: main takes the place of lookAhead on the next pass, with
                // no mixed frame. kind stays at 1, but the duration of 0 set below keeps it from
                // ending again.
                ended = true;
            } else {
                player.elapsed += dt;
                if (player.elapsed >= player.duration) {
                    player.kind = 0;
                    ended = true;
                }
            }
        }
        if (ended) {
            player.elapsed = player.duration = 0;
            // Copies the whole cursor, including its clock, glides and finished flag, so the film
            // goes on exactly from the incoming view.
            player.main = player.lookAhead;
            for (int i = 0; i < 60; ++i)
                player.lookAhead.Step(1.0f / 59.0f);
        }
        player.main.Step(dt);
        const int cut = player.lookAhead.Step(dt);
        // A cut met while a transition is still running replaces it and starts again from 0.
        if (cut && player.lookAhead.cutCount != player.lastCutCount) {
            player.kind = cut;
            player.start = player.elapsed = 0;
            player.duration = 1;
            player.lastCutCount = player.lookAhead.cutCount;
        }
    }
    return true;
}
