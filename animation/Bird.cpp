/*
 * Flies a bird to a free perch, lets it idle there and flies it away again, on the simulation
 * clock. After Load, a visit runs from Appear through ArriveStep, PerchStep and LeaveStep, and
 * Reset returns the bird to waiting. BuildFlightPath lays out each flight and FlyStep advances
 * along it, so travelled, pathLength and cursor must always belong to the current flightPath. The
 * perch stays claimed through departure, because the outgoing path is built from it, and Reset
 * then releases it.
 */
#include "animation/Bird.h"

#include "animation/AnimCtrl.h"
#include "animation/AnimInst.h"
#include "animation/BirdFlock.h"
#include "animation/BirdPerch.h"
#include "animation/PoseRoot.h"
#include "catalog/Anim.h"
#include "core/Angles.h"
#include "core/Mat4.h"
#include "core/Vec3Distance.h"
#include "core/Random.h"
#include "objects/DesignHost.h"
#include "render/Model.h"
#include "render/RenderHost.h"
#include "render/View.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kBirdPi = 3.14159265f;
float BirdNow() { return TheRenderHost().SimulationTime(); }

// The flight out from a perch in the perch's frame; an arrival flies it backwards.
const Vec3 kBirdFlightTemplate[8] = {{0, 0, 0},      {0, 24, 12},    {0, 48, 36},    {0, 84, 96},
                                     {0, 204, 180},  {0, 324, 312},  {0, 396, 528},  {0, 564, 1236}};

// Moves an angle toward its goal by at most "by", landing exactly on it when the remaining
// difference is smaller. The signed difference from AngleDelta picks the turning direction.
float BirdTurnToward(float value, float goal, float by)
{
    const float delta = AngleDelta(value, goal);
    if (std::fabs(delta) <= by)
        return value + delta;
    return value + (delta > 0 ? by : -by);
}
} // namespace

Bird::Bird(BirdFlock& owner) : flock(&owner) {}

Bird::~Bird()
{
    // The perch holds a raw pointer back to this bird, so the claim must end before the bird does.
    // The controller goes next, ahead of the clips it plays and the model it was built on.
    ReleasePerch();
    controller.reset();
    for (ResourceRef& clip : clips)
        clip.Reset(nullptr);
    model.Reset(nullptr);
}

const wchar_t* Bird::KindTitle(int k)
{
    static const wchar_t* const kTitles[3] = {L"jay", L"robin", L"sparrow"};
    // The double remainder keeps the index in 0 to 2 for negative kinds too: -1 gives (-1 + 3) % 3
    // = 2, the sparrow.
    return kTitles[((k % 3) + 3) % 3];
}

float Bird::KindSize(int k)
{
    static const float kSizes[3] = {0.06f, 0.05f, 0.04f};
    return kSizes[((k % 3) + 3) % 3];
}

std::wstring Bird::ClipName(int slot, int k)
{
    switch (slot) {
    case kTakeOff: return L"bird_takeoff.bfa";
    case kFly: return std::wstring(KindTitle(k)) + L"_fly.bfa";
    case kGlide: return std::wstring(KindTitle(k)) + L"_glide.bfa";
    case kPrepLand: return L"bird_prepland.bfa";
    case kLand: return L"bird_land.bfa";
    // A slot without its own case is an idle clip, with its number clamped to 0 to 5; a 9 arriving
    // here would give bird_idle5.bfa.
    default: return L"bird_idle" + std::to_wstring(std::clamp(slot, 0, 5)) + L".bfa";
    }
}

Model* Bird::GetModel() const { return static_cast<Model*>(model.Get()); }

void Bird::Load()
{
    DesignHost& host = TheDesignHost();
    if (Model* made = host.LoadModelCopy(std::wstring(kFolder) + KindTitle(kind) + L".bfm")) {
        model.Reset(made);
        controller = std::make_unique<AnimCtrl>(made);
    }
    for (int slot = 0; slot < kClipCount; ++slot)
        clips[size_t(slot)].Reset(static_cast<Resource*>(host.LoadAnim(std::wstring(kFolder) + ClipName(slot, kind))));
    Reset();
}

void Bird::ReleasePerch()
{
    // Clears the occupant only if it is this bird, so another bird's claim survives. Calling this
    // without a perch does nothing.
    if (perch && perch->occupant == this)
        perch->occupant = nullptr;
    perch = nullptr;
}

void Bird::PlayClip(int slot, bool loop, float blend)
{
    if (controller && clips[size_t(slot)].Get())
        controller->Play(static_cast<Anim*>(clips[size_t(slot)].Get()), loop, blend, 0);
}

bool Bird::ClipPlaying(int slot) const
{
    return controller && clips[size_t(slot)].Get() &&
           controller->IsPlaying(static_cast<const Anim*>(clips[size_t(slot)].Get()));
}

float Bird::ClipRemaining() const { return controller ? controller->GetRemainingTime() : 0.0f; }

void Bird::Reset()
{
    // A bird already waiting keeps its current deadline, so repeated calls can't postpone its
    // return.
    if (state == kWaiting)
        return;
    const float now = BirdNow();
    ReleasePerch();
    stateStart = now;
    state = kWaiting;
    if (controller)
        controller->ClearInstances();
    // The wait is 10 plus a random share of 20; a RandomUnit of 0.5 gives 20.
    stateEnd = now + 10 + 20 * RandomUnit();
    flightPath.clear();
}

void Bird::Appear()
{
    landing = false;
    spooked = false;
    ReleasePerch();
    std::vector<std::unique_ptr<BirdPerch>>& perches = flock->perches;
    BirdPerch* chosen = nullptr;
    // Tries random perches at most 50 times, so a full or crowded flock can't stall the frame.
    // Failing to find one sends the bird back to waiting.
    for (int attempt = 0; attempt < 50 && !perches.empty() && !chosen; ++attempt) {
        BirdPerch* p = perches[size_t(RandomInt(int(perches.size()) - 1))].get();
        if (p->occupant)
            continue;
        bool crowded = false;
        // Compares with perches claimed by the other birds, including those still flying in or
        // out, so spacing is kept before a bird has even landed.
        for (const auto& other : flock->birds)
            if (other.get() != this && other->perch &&
                Vec3DistanceSq(other->perch->position, p->position) < BirdFlock::kPerchSpacingSq) {
                crowded = true;
                break;
            }
        if (crowded)
            continue;
        // The claim is made before the perch is evaluated, so a perch with no open direction has
        // to be released before the next attempt.
        p->occupant = this;
        perch = p;
        if (p->directions == BirdPerch::kNotEvaluated)
            p->Evaluate();
        if ((p->directions & 0xF) == 0) {
            ReleasePerch();
            continue;
        }
        chosen = p;
    }
    if (!chosen || IsSpooked()) {
        ReleasePerch();
        // Reset keeps a waiting bird as it is: give it a new wait.
        state = kArriving;
        Reset();
        return;
    }
    const float now = BirdNow();
    stateStart = now;
    state = kArriving;
    stateEnd = kNever;
    PlayClip(kFly, true, 0.5f);
    nextClipChange = now + 1 + 2 * RandomUnit();
    BuildFlightPath(true);
    // Takes the first step at once, so the bird is posed on its new path in the same call.
    ArriveStep();
}

void Bird::BuildFlightPath(bool arriving)
{
    std::vector<Vec3> points(kBirdFlightTemplate, kBirdFlightTemplate + 8);
    if (arriving)
        std::reverse(points.begin(), points.end());
    std::vector<float> open;
    // Each of the low four bits opens a direction a quarter turn further round: bits 0 and 2 allow
    // baseAngle and baseAngle plus half a turn.
    for (int k = 0; k < 4; ++k)
        if (perch && (perch->directions & (1u << k)))
            open.push_back(perch->baseAngle + k * kBirdPi / 2);
    if (open.empty())
        open.push_back(perch ? perch->baseAngle : 0.0f);
    float direction = open.front();
    // An arrival may come from any open direction at random, while a departure takes the one
    // closest to the current yaw and so needs the least turning.
    if (arriving) {
        direction = open[size_t(RandomInt(int(open.size()) - 1))];
    } else {
        float best = 1e30f;
        for (float a : open) {
            const float d = std::fabs(AngleDelta(yaw, a));
            if (d < best)
                best = d, direction = a;
        }
    }
    const float height = 0.75f + 0.5f * RandomUnit();
    const float across = 0.75f + 0.5f * RandomUnit();
    // The template's perch end is the origin, so scaling and turning leave it in place and the
    // translation puts it exactly on the perch.
    Mat4 m = kIdentityMatrix;
    Mat4Scale(m, across, height, 1);
    Mat4RotateY(m, direction);
    const Vec3 at = perch ? perch->position : position;
    Mat4Translate(m, at.x, at.y, at.z);
    Mat4TransformPoints(m, points.data(), int(points.size()));
    flightPath.clear();
    SplinePoints(points, nullptr, flightPath, false, nullptr, SplineKeepHeight, 32);
    if (flightPath.empty())
        flightPath = points;
    pathLength = PolylineLength(flightPath.data(), int(flightPath.size()), false);
    travelled = 0;
    cursor = {0, 0};
}

bool Bird::FlyStep(bool arriving)
{
    const float step = TheRenderHost().FrameStep();
    sizeFactor = 1;
    float speed = 105.6f;
    const bool landingPhase = arriving && travelled > pathLength - 14;
    if (arriving) {
        // Braking over the last 14 units falls from 105.6 to 1.76: with 7 left the speed is 51.92
        // + 1.76 = 53.68. The 1.76 floor matters because a speed proportional to the distance
        // alone would never reach the end. Take-off mirrors this over its first 18 units.
        if (landingPhase)
            speed = (pathLength - travelled) / 14 * 103.84f + 1.76f;
        // Grows out of the distance.
        if (travelled < pathLength / 4)
            sizeFactor = travelled / (pathLength / 4);
    } else {
        if (travelled < 18)
            speed = travelled / 18 * 103.84f + 1.76f;
        if (travelled > pathLength * 3 / 4)
            sizeFactor = (pathLength - travelled) / (pathLength / 4);
    }
    travelled = std::min(travelled + speed * step, pathLength);
    yaw = BirdTurnToward(yaw, targetYaw, kBirdPi * step);
    pitch = BirdTurnToward(pitch, targetPitch, kBirdPi * step);
    if (!flightPath.empty())
        PolylineWalk(flightPath, travelled, position, cursor, false);
    // Near the end a point 12 ahead would run past the path, so the bird levels out and keeps its
    // last target yaw.
    if (landingPhase || travelled > pathLength - 12) {
        targetPitch = 0;
    } else {
        // The look-ahead walks with a copy of the cursor, leaving the bird's own place on the path
        // untouched.
        PolylineWalkState ahead = cursor;
        Vec3 next = position;
        PolylineWalk(flightPath, travelled + 12, next, ahead, false);
        Vec3 d = next - position;
        targetYaw = HeadingAngle(d) + kBirdPi / 2;
        const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        const float ny = length > 0 ? d.y / length : 0;
        // Climbing gives a negative pitch: a slope of 0.5 becomes -30 degrees. The inner clamp
        // keeps rounding from pushing asin out of its domain, and the outer one limits the tilt to
        // 45 degrees either way.
        targetPitch = std::fabs(ny) < 1e-5f ? 0.0f : std::clamp(-std::asin(std::clamp(ny, -1.0f, 1.0f)), -kBirdPi / 4, kBirdPi / 4);
    }
    SetPose();
    return travelled < pathLength;
}

void Bird::SetPose()
{
    // The size factor is held at 0.1 or more, so a bird at the far end of its flight never gets a
    // zero scale.
    const float s = KindSize(kind) * std::clamp(sizeFactor, 0.1f, 1.0f);
    Mat4 m = kIdentityMatrix;
    Mat4Scale(m, s, s, s);
    Mat4RotateY(m, kBirdPi);
    Mat4RotateX(m, pitch);
    Mat4RotateY(m, yaw);
    Mat4Translate(m, position.x, position.y, position.z);
    PoseModelRoot(GetModel(), m);
}

void Bird::ArriveStep()
{
    const float now = BirdNow();
    const bool flying = FlyStep(true);
    if (flying) {
        if (now < nextClipChange && ClipRemaining() != 0) {
            // Within 14 units of the perch the landing preparation starts once, and kNever stops
            // the timer from replacing it with a flying clip.
            if (pathLength - travelled < 14 && !ClipPlaying(kPrepLand)) {
                PlayClip(kPrepLand, true, 1.0f);
                nextClipChange = kNever;
            }
            return;
        }
        int clip = kFly;
        // Gliding is considered only while descending, since a positive pitch points down, and
        // then depends on one random bit.
        if (pitch > 0 && !(RandomInt(32767) & 16) && !ClipPlaying(kGlide))
            clip = kGlide;
        PlayClip(clip, true, 0.5f);
        nextClipChange = now + 1 + 2 * RandomUnit();
        return;
    }
    // The first call after the path ends starts the landing clip. Later calls still go through
    // FlyStep, which holds the bird at the end because travelled is capped, until the clip runs
    // out. Without a controller the remaining time is 0, so the bird still becomes perched.
    if (!landing) {
        PlayClip(kLand, false, 0.5f);
        nextClipChange = kNever;
        landing = true;
        return;
    }
    if (ClipRemaining() == 0) {
        stateStart = now;
        state = kPerched;
        targetPitch = 0;
        stateEnd = now + 6 + 24 * RandomUnit();
        PlayClip(RandomInt(32767) % 6, false, 0.5f);
        nextClipChange = kNever;
        PerchStep();
    }
}

void Bird::PerchStep()
{
    const float now = BirdNow(), step = TheRenderHost().FrameStep();
    yaw = BirdTurnToward(yaw, targetYaw, kBirdPi * step);
    pitch = BirdTurnToward(pitch, targetPitch, kBirdPi * step);
    SetPose();
    // The next idle clip starts with half a unit of time left, matching its 0.5 blend.
    if (now >= nextClipChange || ClipRemaining() <= 0.5f) {
        PlayClip(RandomInt(32767) % 6, false, 0.5f);
        nextClipChange = kNever;
    }
    // Leaving starts when the stay runs out or the bird is spooked, whichever comes first. The
    // first departure step follows in the same call.
    if (now >= stateEnd || IsSpooked()) {
        stateStart = now;
        state = kLeaving;
        stateEnd = kNever;
        PlayClip(kTakeOff, false, 0.5f);
        nextClipChange = kNever;
        BuildFlightPath(false);
        LeaveStep();
    }
}

void Bird::LeaveStep()
{
    if (!FlyStep(false)) {
        Reset();
        return;
    }
    if (ClipRemaining() <= 0.5f) {
        PlayClip(kFly, true, 0.5f);
        nextClipChange = kNever;
    }
}

bool Bird::IsSpooked()
{
    // Once spooked, the bird stays so until Appear clears the flag, even if the viewer moves off
    // again.
    if (spooked)
        return true;
    const View* view = View::Current();
    if (!view)
        return false;
    const Vec3 eye = const_cast<View*>(view)->Record().eye;
    const float dx = eye.x - position.x, dz = eye.z - position.z;
    // An eye below 192 is measured on the ground plan alone, so a bird on a high perch still
    // reacts to a viewer beneath it. At 192 or above the height difference counts: an eye at 300
    // and a bird at 100 add 200 squared.
    const float dy = eye.y < 192 ? 0.0f : eye.y - position.y;
    if (dx * dx + dy * dy + dz * dz < BirdFlock::kSpookDistanceSq) {
        spooked = true;
        return true;
    }
    return false;
}
