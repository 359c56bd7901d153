/*
 * Moves one fish of a school through its pond. Init loads the model, finds a place with enough
 * water and sets the size. SeekFood and Collide set the wanted heading and speed, Swim eases the
 * actual values toward them, and Advance moves the fish and poses the model. Fish affect each
 * other through the school: its food list is shared, and ProbeAhead tests the other fish as
 * obstacles. Positions stay at one depth, since steering and pushing work only in plan.
 */
#include "animation/Fish.h"

#include "animation/AnimCtrl.h"
#include "animation/AnimInst.h"
#include "animation/FishFood.h"
#include "animation/PondFish.h"
#include "animation/PoseRoot.h"
#include "core/Mat4.h"
#include "core/PickQuery.h"
#include "core/Polyline.h"
#include "core/Random.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "objects/DesignHost.h"
#include "objects/ObjectTable.h"
#include "render/Model.h"
#include "render/Part.h"
#include "render/RenderHost.h"
#include "water/pools/Pond.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kFishPi = 3.14159265f;
float FishNow() { return TheRenderHost().SimulationTime(); }
float FishStep() { return TheRenderHost().FrameStep(); }

// Steps toward the goal without passing it: from 5 toward 6 by 4 gives 6.
float FishToward(float value, float goal, float by)
{
    return value < goal ? std::min(value + by, goal) : std::max(value - by, goal);
}

// Pick filter for the probes: it refuses plants, so fish can swim through them.
bool FishLeavesPlants(const PickQuery&, Object* object) { return !object || !object->IsKindOf(ClassIds::Plant); }
} // namespace

Fish::Fish(PondFish& school, Pond& pond) : school(&school), pond(&pond)
{
    const float now = FishNow();
    heading = targetHeading = RandomUnit() * 2 * kFishPi;
    nextThinkTime = now + RandomUnit();
    nextWanderTime = now + 3 * RandomUnit();
    // Two seconds back, so the wait in SeekFood after an avoided obstacle is already over for a
    // new fish.
    lastAvoidTime = now - 2;
}

Fish::~Fish() = default;

Model* Fish::GetModel() const { return static_cast<Model*>(model.Get()); }

// False means this fish cannot be used. That can come after the model and controller are already
// set, as when no place is found or the pond is too small for this index.
bool Fish::Init(int index)
{
    const float now = FishNow();
    Model* made = TheDesignHost().LoadModelCopy(std::wstring(PondFish::kFishFolder) +
                                                PondFish::FishModelName(RandomInt(32767) % 8));
    if (!made || !made->Root())
        return false;
    model.Reset(made);
    controller = std::make_unique<AnimCtrl>(made);
    bellyUp = pond->WaterEffectInUse() == 5;
    boxPart = made->Root()->FindByName(L"nocol_BoundBox");
    // Hidden here and shown by ProbeAhead only for the moment of a pick.
    if (boxPart)
        boxPart->flags &= ~uint32_t(Part::Visible);
    if (Part* body = made->Root()->FindByName(L"nocol_Body"))
        body->flags |= Part::NotPickable;
    const Box3 box = made->GetBounds();
    if (Box3IsEmpty(box))
        return false;
    sizeX = box.maxX - box.minX;
    sizeY = box.maxY - box.minY;
    sizeZ = box.maxZ - box.minZ;
    // Uses the unscaled height, as the scale is chosen later. With water at 0 and a height of 4
    // the fish swims at -3.
    position.y = pond->waterHeight - sizeY / 2 - 1;

    const std::vector<Vec3>& outline = pond->GetShape()->poly.points;
    const Box3 bounds = pond->bounds;
    Scene* scene = TheDesignHost().OpenDesign();
    bool placed = false;
    // Tries random points in the bounding box until one lies inside the outline over deep enough
    // water. An outline of fewer than three points gets no try and fails.
    for (int attempt = 0; attempt < 100 && !placed && outline.size() >= 3; ++attempt) {
        const float x = bounds.minX + RandomUnit() * (bounds.maxX - bounds.minX);
        const float z = bounds.minZ + RandomUnit() * (bounds.maxZ - bounds.minZ);
        if (!PointInPolygonXZ(outline, {x, z}))
            continue;
        PickQuery query;
        // A ray straight down finds the ground; when it hits nothing, the ground counts as 0.
        PickQuery::Init(query, {x, 7200, z}, {x, -7200, z}, 0x10000u, nullptr, nullptr, nullptr, 2);
        if (scene)
            scene->PickRay(query);
        const float ground = query.Hit ? query.HitPoint.y : 0.0f;
        // More than a full body height must lie below the position: at -3 with a height of 4, the
        // ground must be lower than -7.
        if (position.y - ground > sizeY) {
            position.x = x;
            position.z = z;
            placed = true;
        }
    }
    if (!placed)
        return false;

    // The smaller plan extent of the outline says how many fish and how large.
    float minX = 3.4e38f, maxX = -3.4e38f, minZ = 3.4e38f, maxZ = -3.4e38f;
    for (const Vec3& p : outline)
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
    const float e = std::min(maxX - minX, maxZ - minZ);
    float low = 0.6f, high = 1.0f;
    // Below 36 there is no fish, and the negated test also turns away NaN. Below 60 indices 0 and
    // 1 are let in, below 180 up to 3, and from there on this function sets no limit.
    if (!(e >= 36))
        return false;
    if (e < 60) {
        if (index > 1)
            return false;
        low = 0.4f, high = 0.6f;
    } else if (e < 180) {
        if (index > 3)
            return false;
        const float t = (e - 60) / 120;
        // Blends between the small and the full range: an extent of 120 gives scales from 0.5 to
        // 0.8.
        low = 0.4f + 0.2f * t, high = 0.6f + 0.4f * t;
    }
    scale = low + (high - low) * RandomUnit();
    // The sizes used for probing and collisions shrink to no less than half, even when the model
    // is drawn at 0.4.
    const float grow = std::max(scale, 0.5f);
    sizeX *= grow, sizeY *= grow, sizeZ *= grow;
    // Small fish change speed faster.
    slowAcceleration = 4 + 4 * (1 - scale) / 2;
    // At scale 1 the two rates are 4 and 15; at 0.5 they are 5 and 18.75.
    fastAcceleration = 15 + 15 * (1 - scale) / 2;
    speed = targetSpeed = 6;
    heading = targetHeading = RandomUnit() * 2 * kFishPi;
    nextThinkTime = now + RandomUnit();
    nextWanderTime = now + 3 * RandomUnit();
    return true;
}

void Fish::PlayClip(int clip, bool loop)
{
    if (!controller)
        return;
    Anim* wanted = PondFish::SharedClip(clip);
    if (!wanted)
        return;
    const AnimInst* current = controller->Current();
    // A looping clip may be replaced at once, but one that plays once runs to its end first. A
    // request made meanwhile is dropped, not queued.
    const bool free = !current || current->loop || controller->GetRemainingTime() <= 0;
    if (free && !controller->IsPlaying(wanted))
        controller->Play(wanted, loop, 0.2f, 0);
}

// Steers toward the nearest pellet and eats it when close. True means this call has set the
// targets, false that they were left alone.
bool Fish::SeekFood()
{
    const float now = FishNow();
    if (avoiding || now - lastAvoidTime < 2 || appetite < 0.25f)
        return false;
    FishFood* nearest = nullptr;
    float best = 3.4e38f;
    std::vector<ObjectHandle>& food = school->food;
    for (size_t i = 0; i < food.size();) {
        auto* pellet = static_cast<FishFood*>(ObjectTable::ResolveHandle(food[i], ClassIds::FishFood));
        if (!pellet || !pellet->active) {
            // Pellets that are gone or inactive leave the school's shared list here. The index
            // stays, because the next handle has moved into this place.
            food.erase(food.begin() + ptrdiff_t(i));
            continue;
        }
        ++i;
        if (pellet->eaten)
            continue;
        const float dx = pellet->position.x - position.x, dz = pellet->position.z - position.z;
        if (dx * dx + dz * dz < best)
            best = dx * dx + dz * dz, nearest = pellet;
    }
    if (!nearest)
        return false;
    Vec3 to = {nearest->position.x - position.x, 0, nearest->position.z - position.z};
    const float distance = std::sqrt(to.x * to.x + to.z * to.z);
    if (distance > 1e-6f)
        to = {to.x / distance, 0, to.z / distance};
    const float angle = std::acos(std::clamp(forward.x * to.x + forward.z * to.z, -1.0f, 1.0f));
    // Which side of the vertical plane along the forward direction the pellet lies on.
    const float across = forward.z * (nearest->position.x - position.x) - forward.x * (nearest->position.z - position.z);
    const float side = std::fabs(across) < 1e-5f ? 0.0f : (across > 0 ? 1.0f : -1.0f);
    // The arc cosine gives only the size of the turn, and the side gives its sign. Heading 0 faces
    // +z, so a pellet toward +x gives side 1 and a target of a quarter turn.
    targetHeading = WrapAnglePi(heading) + side * angle;
    chasing = true;
    nextThinkTime = now;
    // More than 15 degrees off, the fish brakes and turns first.
    if (std::fabs(heading - targetHeading) >= kFishPi / 12) {
        targetSpeed = 0;
    } else if (distance <= 9) {
        eating = true;
        PlayClip(PondFish::kEat, false);
        // Marked at once so that no other fish goes for the same pellet.
        nearest->eaten = true;
        // Each pellet costs 0.1: from 0.3 a fish may eat once more, and at 0.2 it is below the
        // limit of 0.25.
        appetite = std::max(appetite - 0.1f, 0.0f);
        nearest->SetActive(0);
    } else {
        targetSpeed = 12;
    }
    return true;
}

// Distance to the first obstacle within two body lengths in the given direction, or 9999999 when
// the way is free.
float Fish::ProbeAhead(float angleOffset)
{
    const float a = heading + angleOffset;
    const Vec3 ahead = {position.x + std::sin(a) * 2 * sizeZ, position.y, position.z + std::cos(a) * 2 * sizeZ};
    float nearest = 9999999.0f;
    if (Scene* scene = TheDesignHost().OpenDesign()) {
        PickQuery query;
        PickQuery::Init(query, position, ahead, 0x90000u, FishLeavesPlants, nullptr, nullptr, 3);
        scene->PickRay(query);
        if (query.Hit)
            nearest = std::min(nearest, query.HitDist);
    }
    for (const auto& other : school->fish) {
        if (other.get() == this || !other->boxPart || !other->GetModel())
            continue;
        // The box must be visible for the pick and hidden again straight after, or it would be
        // drawn.
        other->boxPart->flags |= Part::Visible;
        PickQuery query;
        PickQuery::Init(query, position, ahead, 0x80000u, nullptr, nullptr, nullptr, 3);
        other->GetModel()->Pick(query, nullptr, 0);
        other->boxPart->flags &= ~uint32_t(Part::Visible);
        if (query.Hit)
            nearest = std::min(nearest, query.HitDist);
    }
    return nearest;
}

void Fish::Swim(bool checkObstacles)
{
    const float now = FishNow(), step = FishStep();
    // Avoiding works on copies, so the wanted heading and speed are still there once the way is
    // clear.
    float b = targetHeading, c = targetSpeed;
    if (checkObstacles) {
        const bool hit = ProbeAhead(0) < 9999999.0f;
        if (hit) {
            // The freer side is chosen only at the first hit and kept until the way is clear, so
            // the fish does not waver between the two. A tie turns it the positive way.
            if (!avoiding)
                avoidTurn = ProbeAhead(-kFishPi / 4) > ProbeAhead(kFishPi / 4) ? -kFishPi / 4 : kFishPi / 4;
            b = heading + avoidTurn;
            lastAvoidTime = now;
            chasing = false;
            c = 0;
        }
        avoiding = hit;
        const int clip = c > 6 ? PondFish::kFastSwim : c > 0 ? PondFish::kSlowSwim
                                                             : b != heading ? PondFish::kFastSwim : PondFish::kIdle;
        PlayClip(clip, true);
    } else if (avoiding) {
        // Calls without a probe carry on the turn that the last probe began.
        b = heading + avoidTurn;
        c = 0;
    }
    speed = FishToward(speed, c, (c > 6 ? fastAcceleration : slowAcceleration) * step);
    // Turns by at most 45 degrees per second.
    heading = FishToward(heading, b, kFishPi / 4 * step);
    Advance(speed * step);
}

void Fish::Advance(float distance)
{
    const float now = FishNow();
    // The order matters: scale, roll and lift come first, then the heading, and the position last.
    // The forward direction is read before the move, and subtracting the transformed origin leaves
    // only direction.
    Mat4 m = kIdentityMatrix;
    if (scale != 1)
        Mat4Scale(m, scale, scale, scale);
    if (bellyUp) {
        Mat4RotateZ(m, kFishPi);
        // The lift bobs between 0.5 and 0.7 of the height, plus 1: from 3 to 3.8 for a height of
        // 4.
        const float lift = (std::sin((now + position.x) * 2.4f) * 0.5f + 0.5f) * 0.2f * sizeY + 0.5f * sizeY + 1;
        Mat4Translate(m, 0, lift, 0);
    }
    Mat4RotateY(m, heading);
    Vec3 ahead = {0, 0, 1};
    Mat4TransformPoints(m, &ahead, 1);
    Vec3 origin = {0, 0, 0};
    Mat4TransformPoints(m, &origin, 1);
    forward = {ahead.x - origin.x, 0, ahead.z - origin.z};
    const float length = std::sqrt(forward.x * forward.x + forward.z * forward.z);
    forward = length > 1e-6f ? Vec3{forward.x / length, 0, forward.z / length} : Vec3{0, 0, 1};
    position = position + forward * distance;
    Mat4Translate(m, position.x, position.y, position.z);
    PoseModelRoot(GetModel(), m);
}

// Pushes two overlapping fish apart in plan; fish 1 or more apart in height pass each other.
bool Fish::Collide(Fish& a, Fish& b)
{
    if (std::fabs(a.position.y - b.position.y) >= 1)
        return false;
    const float dx = b.position.x - a.position.x, dz = b.position.z - a.position.z;
    const float r = std::sqrt(dx * dx + dz * dz);
    const float o = 0.4f * std::max(a.sizeX, a.sizeZ) + 0.4f * std::max(b.sizeX, b.sizeZ);
    if (!(r < o))
        return false;
    // Two fish on the same spot have no direction between them, so they part along x.
    const Vec3 away = r > 1e-6f ? Vec3{dx / r, 0, dz / r} : Vec3{1, 0, 0};
    // Each takes half the overlap: 4 apart with a reach of 6, both move by 1.
    const float push = (o - r) / 2;
    a.position = a.position - away * push;
    b.position = b.position + away * push;
    // A distance of 0 only poses the model at its corrected position.
    a.Advance(0);
    b.Advance(0);
    const float now = FishNow();
    a.targetSpeed = b.targetSpeed = 6;
    // Wandering waits at least three seconds, with a separate random share for each fish so they
    // do not turn together.
    a.nextWanderTime = now + 3 + 3 * RandomUnit();
    b.nextWanderTime = now + 3 + 3 * RandomUnit();
    return true;
}
