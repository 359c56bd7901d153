/*
 * Flies one butterfly about the design. Init measures the flight box, loads the model and clip and
 * picks a random start; Step counts down a short delay and then runs FlyStep each frame. FlyStep
 * moves along the current yaw and climb while easing both towards their targets, and Steer resets
 * those targets four times a second from the ground height, the box and chance. Init has to come
 * before the first Step, since the box, speed and position are set there.
 */
#include "animation/Butterfly.h"

#include "animation/AnimCtrl.h"
#include "animation/PoseRoot.h"
#include "catalog/Anim.h"
#include "core/Angles.h"
#include "core/PickQuery.h"
#include "core/Random.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/Object.h"
#include "render/View.h"
#include "render/RenderHost.h"
#include "settings/Settings.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kButterflyPi = 3.14159265f;

const wchar_t* const kButterflyModels[6] = {L"charaxes.bfm", L"ideopsis.bfm", L"loxolomia.bfm",
                                            L"monarch.bfm",  L"morpho.bfm",   L"tiger.bfm"};

// Height of the first thing a vertical ray meets at x, z; 0 over nothing.
float ButterflyGroundAt(float x, float z, uint32_t mask)
{
    PickQuery query;
    PickQuery::Init(query, {x, 7200, z}, {x, -7200, z}, mask, nullptr, nullptr, nullptr, 2);
    if (Scene* scene = TheDesignHost().OpenDesign())
        scene->PickRay(query);
    return query.Hit ? query.HitPoint.y : 0.0f;
}
} // namespace

// Wraps out-of-range indexes, negative ones included: -1 gives 5 and 6 gives 0.
const wchar_t* Butterfly::ModelName(int index) { return kButterflyModels[((index % 6) + 6) % 6]; }

Butterfly::Butterfly(const ObjectHandle& handle) : Effect(handle), startDelay(RandomUnit()) {}

Butterfly::~Butterfly()
{
    // The controller was built on the model, so it goes before the model reference is dropped.
    controller.reset();
    flyingClip.Reset(nullptr);
    model.Reset(nullptr);
}

Model* Butterfly::GetModel() const { return static_cast<Model*>(model.Get()); }

void Butterfly::ComputeFlightBox()
{
    // A starting box that keeps some room to fly even in an empty design.
    flightBox = {0, 0, 0, 1200, 120, 1200};
    const View* view = View::Current();
    const bool perspective = !view || !view->IsPlan();
    if (Scene* scene = TheDesignHost().OpenDesign()) {
        ObjectListLock lock(&scene->GetObjectList());
        for (Object* o : scene->Objects()) {
            const Box3 b = o->GetBounds3D();
            if (Box3IsEmpty(b))
                continue;
            // Terrain stretches the box in height only; its width and depth would otherwise swamp
            // those of the objects.
            if (o->IsTerrain()) {
                flightBox.minY = std::min(flightBox.minY, b.minY);
                flightBox.maxY = std::max(flightBox.maxY, b.maxY);
                continue;
            }
            const bool shown = perspective ? (o->HasState(Object::StatePerspective) &&
                                              (o->AdvFlags & Object::AdvRenderPerspective))
                                           : (o->AdvFlags & Object::AdvRenderPlan) != 0;
            if (!shown)
                continue;
            Box3Extend(flightBox, Box3Min(b));
            Box3Extend(flightBox, Box3Max(b));
        }
    }
    float width = 0, length = 0;
    ComputeLotSize(DesignSettings(), width, length);
    // Sideways the box is cut to the lot, so an object reaching x -50 still leaves minX at 0.
    // Height is not cut.
    flightBox.minX = std::max(flightBox.minX, 0.0f);
    flightBox.minZ = std::max(flightBox.minZ, 0.0f);
    flightBox.maxX = std::min(flightBox.maxX, width);
    flightBox.maxZ = std::min(flightBox.maxZ, length);
}

void Butterfly::Init()
{
    ComputeFlightBox();
    DesignHost& host = TheDesignHost();
    if (Model* made = host.LoadModelCopy(std::wstring(kFolder) + ModelName(RandomInt(32767) % 6))) {
        model.Reset(made);
        controller = std::make_unique<AnimCtrl>(made);
    }
    flyingClip.Reset(static_cast<Resource*>(host.LoadAnim(kClip)));
    const Vec3 centre = Box3Center(flightBox);
    const float qx = (flightBox.maxX - flightBox.minX) / 4, qz = (flightBox.maxZ - flightBox.minZ) / 4;
    // Starts in the middle half of the box: with x from 0 to 1200, qx is 300 and x falls between
    // 300 and 900.
    position.x = centre.x - qx + 2 * qx * RandomUnit();
    position.z = centre.z - qz + 2 * qz * RandomUnit();
    position.y = ButterflyGroundAt(position.x, position.z, 0x90008u) + 12 + 60 * RandomUnit();
    yaw = targetYaw = RandomUnit() * 4 * kButterflyPi - 2 * kButterflyPi;
    speed = 24 + 24 * RandomUnit();
    // Gives an upward start of 12 to 24 per second.
    climb = targetClimb = (0.75f + 0.25f * RandomUnit()) * 48 - 24;
}

bool Butterfly::Step()
{
    if (startDelay > 0) {
        startDelay -= TheRenderHost().FrameStep();
        // The clip and the flight start together, in the frame that takes the delay below zero.
        if (startDelay < 0) {
            startDelay = 0;
            state = 1;
            if (controller && flyingClip.Get())
                controller->Play(static_cast<Anim*>(flyingClip.Get()), true, 0.2f, 0);
        }
    }
    if (state == 1)
        FlyStep();
    return active != 0;
}

void Butterfly::FlyStep()
{
    const float step = TheRenderHost().FrameStep(), now = TheRenderHost().SimulationTime();
    if (controller)
        controller->Update();
    Mat4 r = kIdentityMatrix;
    Mat4RotateY(r, yaw);
    Vec3 v = {0, climb, speed};
    Vec3 origin = {0, 0, 0};
    Mat4TransformPoints(r, &v, 1);
    Mat4TransformPoints(r, &origin, 1);
    // Subtracting the transformed origin leaves a pure direction, free of any translation in the
    // matrix.
    velocity = v - origin;
    position = position + velocity * step;
    // Share of the remaining difference closed this frame: a step of 0.05 s closes a tenth. The
    // cap of one half keeps a long frame from overshooting the target.
    const float k = std::min(2 * step, 0.5f);
    climb += (targetClimb - climb) * k;
    yaw = WrapAnglePi(AngleLerp(yaw, targetYaw, k));
    Mat4Translate(r, position.x, position.y, position.z);
    PoseModelRoot(GetModel(), r);
    if (now >= nextSteerTime)
        Steer();
}

void Butterfly::Steer()
{
    const float now = TheRenderHost().SimulationTime();
    // Looks ahead by a quarter second, the same span as the pause until the next Steer.
    const Vec3 a = position + velocity * 0.25f;
    const float clearance = a.y - ButterflyGroundAt(a.x, a.z, 0x90000u);
    if (clearance < 0) {
        // Inside something tall: its top is the ground here, so turn back.
        yaw = targetYaw = yaw + kButterflyPi + (RandomUnit() * kButterflyPi / 6 - kButterflyPi / 12);
        // Holds back the next random wander so that it does not undo the turn at once.
        nextWanderTime += 2;
    }
    if (a.x < flightBox.minX || a.x > flightBox.maxX || a.z < flightBox.minZ || a.z > flightBox.maxZ)
        yaw = targetYaw = HeadingAngle(Box3Center(flightBox) - a) + kButterflyPi / 2;
    if (now >= nextWanderTime) {
        // One bit of the draw chooses between a turn of 90 to 270 degrees, eased in by FlyStep,
        // and a reversal of the climb.
        if (RandomInt(32767) & 16)
            targetYaw = targetYaw + kButterflyPi + (RandomUnit() * kButterflyPi - kButterflyPi / 2);
        else
            targetClimb = -climb;
        nextWanderTime = now + 2 + 4 * RandomUnit();
    }
    // Comes after the wander so that the height limits win over a random climb: too low sets 18 to
    // 24 up, too high the same range down.
    if (clearance < 12 || a.y < flightBox.minY)
        targetClimb = 24 * (0.75f + 0.25f * RandomUnit());
    else if (a.y >= flightBox.maxY)
        targetClimb = -24 * (0.75f + 0.25f * RandomUnit());
    nextSteerTime = now + 0.25f;
}

void Butterfly::Draw()
{
    if (active && startDelay <= 0)
        if (Model* shown = GetModel())
            shown->Draw(nullptr);
}
