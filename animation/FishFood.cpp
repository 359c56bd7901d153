/*
 * Moves a thrown pellet through the air under gravity, then keeps it floating on the pond where it
 * comes down. Step chooses between the two by the flying flag, which Fly clears only on reaching a
 * pond, after storing that pond's handle. Landing also hands the pellet to the pond's fish. Every
 * ending goes through SetActive(0), and Step then answers false so that its caller can retire the
 * effect.
 */
#include "animation/FishFood.h"

#include "animation/PondFish.h"
#include "core/Mat4.h"
#include "core/PickQuery.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "render/Model.h"
#include "render/Part.h"
#include "render/RenderHost.h"
#include "terrain/Terrain.h"
#include "water/features/Water.h"
#include "water/pools/Pond.h"

#include <cmath>

FishFood::FishFood(const ObjectHandle& handle) : Effect(handle)
{
    if (Model* copy = TheDesignHost().LoadModelCopy(std::wstring(PondFish::kFishFolder) + L"fish_food.bfm"))
        model.Reset(copy);
}

FishFood::~FishFood() = default;

Model* FishFood::GetModel() const { return static_cast<Model*>(model.Get()); }

void FishFood::PlaceModel()
{
    Model* shown = GetModel();
    if (!shown || !shown->Root())
        return;
    Mat4 m = kIdentityMatrix;
    Mat4Translate(m, position.x, position.y, position.z);
    shown->Root()->local = m;
    shown->MarkChanged();
}

void FishFood::Draw()
{
    if (active)
        if (Model* shown = GetModel())
            shown->Draw(nullptr);
}

bool FishFood::Step()
{
    if (flying) {
        Fly();
        return active != 0;
    }
    const float now = TheRenderHost().SimulationTime();
    if (now > expiryTime) {
        SetActive(0);
        return false;
    }
    // The pond is looked up again from its handle on each step, so a changed water height lifts or
    // lowers the pellet. When the lookup fails, the pellet stays where it was until it expires.
    if (auto* on = static_cast<Pond*>(Object::FromHandle(pond)); on && on->IsKindOf(Pond::kClassId)) {
        position.y = on->waterHeight + 0.25f;
        PlaceModel();
    }
    return active != 0;
}

void FishFood::Fly()
{
    const float step = TheRenderHost().FrameStep(), now = TheRenderHost().SimulationTime();
    velocity.y -= kGravity * step;
    const float speed = Length(velocity);
    // Below 16 units a second the pellet ends. The negated test also catches a speed that is not a
    // number, and it keeps the division by speed below away from zero.
    if (!(speed >= 16)) {
        SetActive(0);
        return;
    }
    const Vec3 old = position;
    position = position + velocity * step;
    // The ray starts 0.1 unit behind the old position, so a surface lying exactly at that position
    // is still crossed.
    const Vec3 back = velocity * (0.1f / speed);
    PickQuery query;
    PickQuery::Init(query, old - back, position, 0x9000au, nullptr, nullptr, nullptr, 4);
    if (Scene* scene = TheDesignHost().OpenDesign())
        scene->PickRay(query);
    if (query.Hit && query.HitSub == 5) {
        Object* hit = query.HitObject;
        if (hit && hit->IsKindOf(Pond::kClassId)) {
            auto* landed = static_cast<Pond*>(hit);
            position = query.HitPoint;
            pond = landed->Handle();
            flying = false;
            // Flight itself has no expiry test; a pellet already out of time ends here, before the
            // fish hear of it.
            if (now > expiryTime) {
                SetActive(0);
                return;
            }
            position.y = landed->waterHeight + 0.25f;
            PlaceModel();
            if (landed->fish)
                landed->fish->AddFood(this);
            return;
        }
        // Other water takes the pellet with a ripple.
        if (hit && query.HitWater)
            static_cast<Water*>(query.HitWater)->AddDisturbance(hit, position, 0, now, 0.01f, 0.1f, false);
        SetActive(0);
        return;
    }
    if (query.Hit) {
        const Vec3& n = query.HitNormal;
        const float along = velocity.x * n.x + velocity.y * n.y + velocity.z * n.z;
        // Mirrors the velocity about the surface and keeps a quarter of it: (80, -40, 0) on level
        // ground becomes (20, 10, 0).
        velocity = (velocity - n * (2 * along)) * 0.25f;
        position = query.HitPoint + n;
    }
    const Terrain* terrain = Terrain::Current;
    if (terrain && position.y < terrain->GetGridHeightAt(position) - 12) {
        SetActive(0);
        return;
    }
    PlaceModel();
}
