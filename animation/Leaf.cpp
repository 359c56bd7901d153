/*
 * Carries one leaf through waiting, falling, lying and finished. Init copies the model and rolls
 * the random motion, Step advances the state, and FallStep integrates the motion and tests the
 * path for a hit. UpdateTransform turns position and angles into the matrix of the model's root
 * part. The field stateTime holds the start of the fall while falling and the moment of landing
 * afterwards, so both time limits are measured from it.
 */
#include "animation/Leaf.h"

#include "core/Box3.h"
#include "core/FrameTiming.h"
#include "core/Mat4.h"
#include "core/PickQuery.h"
#include "core/Random.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "render/Model.h"
#include "render/Part.h"
#include "settings/Settings.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kDegrees = 0.017453292f;
constexpr float kFallLimit = 90.0f;
constexpr float kLongestFall = 8.0f;
constexpr float kLyingTime = 60.0f;
constexpr uint32_t kLeafPickMode = 0x7FFF0000u;
constexpr uint32_t kLeafPickFlags = 3;

float Uniform(float a, float b) { return a + RandomUnit() * (b - a); }

// The generator's raw 15-bit value.
int RawRandom() { return int(std::lround(RandomUnit() * 32767.0f)); }
} // namespace

Leaf::Leaf(const ObjectHandle& handle) : Effect(handle) { stateTime = float(SimTime); }

Leaf::~Leaf() = default;

// Multiplies the sideways velocity and acceleration rolled in Init. Amounts 0 and 2 halve them; 1
// and any unlisted amount leave them as they are.
float Leaf::WindFactor(int windAmount)
{
    switch (windAmount) {
    case 0:
    case 2:
        return 0.5f;
    case 3:
        return 1.5f;
    case 4:
        return 3.0f;
    default:
        return 1.0f;
    }
}

void Leaf::Init(Model* leafModel, const Vec3& start, const Vec3& leafScale)
{
    Box3 box = kEmptyBox3;
    if (leafModel)
        box = leafModel->GetBounds();
    Model* own = TheDesignHost().CreateModel(L"leaf");
    if (own && leafModel)
        own->CopyFrom(*leafModel);
    model.Reset(own);
    // An empty box would give a meaningless centre, so without usable bounds the centre and bottom
    // keep their zero defaults.
    if (!Box3IsEmpty(box)) {
        modelCentre = Box3Center(box);
        modelBottom = box.minY;
    }
    position = start;
    scale = leafScale;
    Position = position;
    angles.z = Uniform(-180, 180);
    angles.y = Uniform(-180, 180);
    angles.x = Uniform(-180, 180);
    velocity.z = Uniform(-48, 48);
    // The zero factor cancels the random part, so the leaf starts at exactly -300, though the call
    // still draws a number.
    velocity.y = -300 + 0 * RandomUnit();
    velocity.x = Uniform(-48, 48);
    acceleration.z = Uniform(-48, 48);
    acceleration.y = -(500 + 100 * RandomUnit());
    acceleration.x = Uniform(-48, 48);
    angularVelocity.z = Uniform(-720, 720);
    angularVelocity.y = Uniform(-720, 720);
    angularVelocity.x = Uniform(-720, 720);
    angularAcceleration.z = Uniform(-720, 720);
    angularAcceleration.y = Uniform(-720, 720);
    angularAcceleration.x = Uniform(-720, 720);
    // Wind acts on x and z only; the fall and the spin are the same in any wind.
    const float wind = WindFactor(DesignSettings().WindAmt);
    velocity.x *= wind;
    velocity.z *= wind;
    acceleration.x *= wind;
    acceleration.z *= wind;
    UpdateTransform();
}

bool Leaf::Step()
{
    if (state == Finished)
        return false;
    const Scene* scene = TheDesignHost().OpenDesign();
    // Stopping the walkthrough or switching falling leaves off finishes a leaf in whatever state
    // it is.
    if (!scene || !scene->walkthroughRunning || !DesignSettings().FallingLeavesEnabled) {
        state = Finished;
        return false;
    }
    const float t = float(SimTime), dt = SimDt;
    if (state == Waiting) {
        if (delay > 0)
            delay -= dt;
        // A leaf made without a delay starts at once rather than waiting for ever.
        if (delay <= 0) {
            stateTime = t;
            delay = 0;
            state = Falling;
            FallStep(t, dt);
        }
    } else if (state == Falling) {
        FallStep(t, dt);
    } else if (state == Landed && t - stateTime > kLyingTime) {
        state = Finished;
    }
    return state != Finished;
}

void Leaf::FallStep(float t, float dt)
{
    // A leaf that has met nothing within 8 seconds is dropped, which bounds the life of one
    // falling past the edge of the scene.
    if (t - stateTime > kLongestFall) {
        state = Finished;
        return;
    }
    velocity = velocity + acceleration * dt;
    const Vec3 previous = position;
    position = position + velocity * dt;
    Vec3 unit = velocity;
    Vec3Normalize(unit);
    PickQuery query;
    // The ray covers this step's whole path, so a fast leaf cannot pass through a thin surface
    // between two positions. It begins 0.1 unit early to catch a surface at the old position
    // itself.
    PickQuery::Init(query, previous - unit * 0.1f, position, kLeafPickFlags, nullptr, nullptr, nullptr,
                    int(kLeafPickMode));
    if (Scene* scene = TheDesignHost().OpenDesign())
        scene->PickRay(query);
    if (query.Hit) {
        // A hit that names an object ends the leaf; a hit without one is a landing.
        if (query.HitObject) {
            state = Finished;
            return;
        }
        position = query.HitPoint;
        stateTime = t;
        landedHeight = query.HitPoint.y;
        state = Landed;
        // Dropping the tilt about x and z lays the leaf level, while its turn about y stays as it
        // fell.
        angles.x = 0;
        angles.z = 0;
    } else {
        angularVelocity = angularVelocity + angularAcceleration * dt;
        angles = angles + angularVelocity * dt;
        // The limit is applied after the move, so the first step still uses the full starting
        // speed. With a step of 0.02 s and an acceleration of -500, the leaf moves 6.2 units at
        // -310, then continues at -90.
        velocity.y = std::max(velocity.y, -kFallLimit);
    }
    // Each of the four reversals comes about once in 51 steps, independently of the others. The
    // chance is per step, not per second, so a higher frame rate brings more frequent changes of
    // drift and spin.
    if (RawRandom() % 51 == 0)
        angularAcceleration.x = -angularAcceleration.x;
    if (RawRandom() % 51 == 0)
        angularAcceleration.z = -angularAcceleration.z;
    if (RawRandom() % 51 == 0)
        acceleration.x = -acceleration.x;
    if (RawRandom() % 51 == 0)
        acceleration.z = -acceleration.z;
    angularVelocity.x = std::clamp(angularVelocity.x, -360.0f, 360.0f);
    angularVelocity.y = std::clamp(angularVelocity.y, -360.0f, 360.0f);
    angularVelocity.z = std::clamp(angularVelocity.z, -360.0f, 360.0f);
    Position = position;
    UpdateTransform();
}

void Leaf::UpdateTransform()
{
    auto* own = static_cast<Model*>(model.Get());
    if (!own || !own->Root())
        return;
    Mat4 m = kIdentityMatrix;
    // The centre goes to the origin first, so that scaling and turning act about the middle of the
    // leaf. The last translation then puts it at the position, raised by the model's bottom plus
    // one unit.
    Mat4Translate(m, -modelCentre.x, -modelCentre.y, -modelCentre.z);
    Mat4Scale(m, scale.x, scale.y, scale.z);
    Mat4RotateX(m, angles.x * kDegrees);
    Mat4RotateY(m, angles.y * kDegrees);
    Mat4RotateZ(m, angles.z * kDegrees);
    Mat4Translate(m, position.x + modelCentre.x, position.y + modelBottom + 1, position.z + modelCentre.z);
    Part* root = own->Root();
    // A pose that differs nowhere by more than 0.00001 is not written, so the matrices and bounds
    // are not marked stale for nothing.
    bool differs = false;
    for (int i = 0; i < 16; ++i)
        if (std::fabs(m.m[i] - root->local.m[i]) > 0.00001f)
            differs = true;
    if (differs) {
        root->local = m;
        own->flags |= Model::MatricesStale | Model::BoundsStale;
    }
}

void Leaf::Draw()
{
    if (state == Waiting || state == Finished)
        return;
    if (auto* own = static_cast<Model*>(model.Get()))
        own->Draw(nullptr);
}
