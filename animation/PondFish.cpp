/*
 * Keeps one pond's school of fish moving, fed and drawn. Update works through the fish by the
 * frame's step: each either carries on with what it is doing or, once its think time has come,
 * chooses between food and wandering; after that the fish are tested against one another. AddFood
 * stores pellets as handles, which have to be resolved before each use. The clips and the pellet
 * model sit in one record shared by the schools, whose count the constructor raises and the
 * destructor lowers. A new school is empty until Populate is called.
 */
#include "animation/PondFish.h"

#include "animation/AnimCtrl.h"
#include "animation/Fish.h"
#include "animation/FishFood.h"
#include "catalog/Anim.h"
#include "core/Random.h"
#include "core/Polyline.h"
#include "objects/ClassIds.h"
#include "objects/DesignHost.h"
#include "objects/ObjectTable.h"
#include "render/Model.h"
#include "render/RenderHost.h"
#include "settings/Settings.h"
#include "water/features/DisturbWaterAt.h"
#include "water/features/WaterList.h"
#include "water/features/Water.h"
#include "water/pools/Pond.h"

#include <array>
#include <cmath>

namespace {
// The clips and the pellet every school shares, and how many schools hold them.
struct PondFishShared
{
    std::array<ResourceRef, PondFish::kClipCount> clips;
    ResourceRef pellet;
    int schools = 0;
};

// Built on the first call and kept until the program ends; only the references inside it come and
// go.
PondFishShared& PondFishResources()
{
    static PondFishShared shared;
    return shared;
}

const wchar_t* const kPondFishClips[PondFish::kClipCount] = {L"fish_idle.bfa", L"fish_swim_slow.bfa",
                                                              L"fish_swim_fast.bfa", L"fish_eat.bfa"};
const wchar_t* const kPondFishModels[8] = {L"fish_gold.bfm",  L"fish_hi.bfm",     L"fish_ki.bfm",
                                           L"fish_kohaku.bfm", L"fish_shiro.bfm",  L"fish_taisho.bfm",
                                           L"fish_tancho.bfm", L"fish_white.bfm"};
} // namespace

// Wraps the index into 0..7, negatives included: -1 % 8 is -1, plus 8 is 7, the last name; 9 gives
// 1.
const wchar_t* PondFish::FishModelName(int index) { return kPondFishModels[((index % 8) + 8) % 8]; }

PondFish::PondFish(Pond& pond) : pond(&pond)
{
    PondFishShared& shared = PondFishResources();
    if (shared.schools++ == 0) {
        DesignHost& host = TheDesignHost();
        for (int i = 0; i < kClipCount; ++i)
            shared.clips[size_t(i)].Reset(
                static_cast<Resource*>(host.LoadAnim(std::wstring(kClipFolder) + kPondFishClips[i])));
        shared.pellet.Reset(host.LoadModelCopy(std::wstring(kFishFolder) + L"fish_food.bfm"));
    }
}

PondFish::~PondFish()
{
    // The fish go while the clips are still held. Left to the member's own destruction, they would
    // go after this body, when the last school has already released the clips.
    fish.clear();
    PondFishShared& shared = PondFishResources();
    if (--shared.schools == 0) {
        for (ResourceRef& clip : shared.clips)
            clip.Reset(nullptr);
        shared.pellet.Reset(nullptr);
    }
}

Anim* PondFish::SharedClip(int clip)
{
    if (clip < 0 || clip >= kClipCount)
        return nullptr;
    return static_cast<Anim*>(PondFishResources().clips[size_t(clip)].Get());
}

Model* PondFish::SharedPellet() { return static_cast<Model*>(PondFishResources().pellet.Get()); }

void PondFish::Populate()
{
    const int amount = DesignSettings().WildlifeAmt;
    const int count = amount == 1 ? 2 : amount == 2 ? 4 : amount == 3 ? 6 : 0;
    for (int i = 0; i < count; ++i) {
        auto made = std::make_unique<Fish>(*this, *pond);
        // The index is the number of fish kept so far, so after a failed Init the next try gets
        // the same index.
        if (made->Init(int(fish.size())))
            fish.push_back(std::move(made));
    }
}

void PondFish::Update()
{
    const float now = TheRenderHost().SimulationTime(), step = TheRenderHost().FrameStep();
    const std::vector<Vec3>& outline = pond->GetShape()->poly.points;
    // With fewer than three outline points no place counts as inside, so a fish leaves at its next
    // think.
    const bool closed = outline.size() >= 3;
    // The index moves on only when the fish stays: erase shifts the next fish into slot i, and
    // stepping on would skip it.
    for (size_t i = 0; i < fish.size();) {
        Fish& f = *fish[i];
        if (f.controller)
            f.controller->Update();
        // A belly-up fish no longer thinks or leaves, but the collision pass below still includes
        // it.
        if (f.bellyUp) {
            f.Advance(0);
            ++i;
            continue;
        }
        f.appetite = std::min(f.appetite + 0.01f * step, 1.0f);
        // Eating lasts while the controller has time left; otherwise the fish drops through to the
        // think test in this same update.
        if (f.eating) {
            if (!f.controller || f.controller->GetRemainingTime() <= 0)
                f.eating = false;
            else {
                f.Swim(false);
                ++i;
                continue;
            }
        }
        if (now <= f.nextThinkTime) {
            f.Swim(false);
            ++i;
            continue;
        }
        f.nextThinkTime = now + 0.25f;
        if (!f.SeekFood()) {
            f.chasing = false;
            f.targetHeading = f.heading;
            if (now >= f.nextWanderTime) {
                f.nextWanderTime = now + 3 + 3 * RandomUnit();
                f.targetSpeed = f.targetSpeed > 0 ? 0.0f : 6.0f;
            }
        }
        // A fish that swam out of the pond's outline leaves the school.
        if (closed && PointInPolygonXZ(outline, {f.position.x, f.position.z})) {
            f.Swim(true);
            ++i;
        } else {
            fish.erase(fish.begin() + ptrdiff_t(i));
        }
    }
    if (now >= nextCollisionCheck) {
        nextCollisionCheck = now + 0.1f;
        bool any = false;
        // Collide stands left of the || so that it runs for each pair even after a hit; 6 fish
        // make 15 pairs.
        for (size_t a = 0; a < fish.size(); ++a)
            for (size_t b = a + 1; b < fish.size(); ++b)
                any = Fish::Collide(*fish[a], *fish[b]) || any;
        // After a hit the next update checks again instead of waiting out the 0.1.
        if (any)
            nextCollisionCheck = now;
    }
}

void PondFish::AddFood(FishFood* pellet)
{
    if (!pellet)
        return;
    // A full list gives up one slot before the push, so it stays at kMaxFood. A pellet that no
    // longer resolves or is inactive goes first; only without one does the earliest expiry decide.
    // Until a slot is chosen, drop equals food.size().
    if (food.size() >= size_t(kMaxFood)) {
        size_t drop = food.size();
        float earliest = 3.4e38f;
        for (size_t i = 0; i < food.size() && drop == food.size(); ++i) {
            auto* held = static_cast<FishFood*>(ObjectTable::ResolveHandle(food[i], ClassIds::FishFood));
            if (!held || !held->active)
                drop = i;
        }
        if (drop == food.size())
            for (size_t i = 0; i < food.size(); ++i) {
                auto* held = static_cast<FishFood*>(ObjectTable::ResolveHandle(food[i], ClassIds::FishFood));
                if (held && held->expiryTime < earliest)
                    earliest = held->expiryTime, drop = i;
            }
        if (drop < food.size()) {
            if (auto* held = static_cast<FishFood*>(ObjectTable::ResolveHandle(food[drop], ClassIds::FishFood)))
                held->SetActive(0);
            food.erase(food.begin() + ptrdiff_t(drop));
        }
    }
    food.push_back(pellet->Handle());
    // The pond's own water when the surface under the pellet does not answer the pick.
    if (!DisturbWaterAt(pellet->position, 0.01f, 0.1f) && !pond->water.elements.empty())
        pond->water.elements.front()->AddDisturbance(pond, pellet->position, 0, TheRenderHost().SimulationTime(), 0.01f, 0.1f, false);
}

void PondFish::Draw()
{
    for (const auto& f : fish)
        if (Model* model = f->GetModel())
            model->Draw(nullptr);
}
