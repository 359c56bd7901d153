/*
 * Keeps the walkthrough's birds and the perches they land on. Models hand in landing places
 * through AddCandidate; CollectPerches tests these against the real surface and moves the good
 * ones into the perch list, after RefreshPerches has dropped perches whose model changed. Start
 * brings that list up to date and builds the birds, and Update then steps them by state. A perch
 * points at its bird with a raw pointer, so code that deletes birds or perches must cut that link
 * too.
 */
#include "animation/BirdFlock.h"

#include "animation/AnimCtrl.h"
#include "animation/Bird.h"
#include "animation/BirdPerch.h"
#include "core/PickQuery.h"
#include "core/Random.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/Object.h"
#include "render/Model.h"
#include "render/RenderHost.h"
#include "settings/Settings.h"

#include <cmath>

BirdFlock::BirdFlock() = default;
BirdFlock::~BirdFlock() { Clear(); }

int BirdFlock::BirdCount(int wildlifeAmount)
{
    switch (wildlifeAmount) {
    case 1: return 2;
    case 2: return 8;
    case 3: return 16;
    default: return 0;
    }
}

void BirdFlock::Start()
{
    // A stale perch calls Reset on its occupant, so this has to run while the old birds still
    // exist.
    RefreshPerches();
    Clear();
    for (auto& perch : perches) {
        perch->occupant = nullptr;
        // Makes the open-sky result of an earlier run count as unknown again.
        perch->directions = BirdPerch::kNotEvaluated;
    }
    const int count = BirdCount(DesignSettings().WildlifeAmt);
    const float now = TheRenderHost().SimulationTime();
    for (int i = 0; i < count; ++i) {
        auto bird = std::make_unique<Bird>(*this);
        bird->kind = RandomInt(32767) % 3;
        bird->state = Bird::kNew;
        bird->stateStart = now;
        bird->stateEnd = bird->nextClipChange = Bird::kNever;
        bird->sizeFactor = 1;
        bird->Load();
        birds.push_back(std::move(bird));
    }
}

void BirdFlock::Clear()
{
    birds.clear();
    for (auto& perch : perches)
        perch->occupant = nullptr;
}

void BirdFlock::Reset()
{
    Clear();
    lastRefresh = float(TheRenderHost().ProgramTime());
    perches.clear();
    candidates.clear();
}

void BirdFlock::Update()
{
    if (birds.empty()) {
        // Without birds there is nothing to step, so this branch just keeps the perches current,
        // on program time rather than simulation time.
        const float real = float(TheRenderHost().ProgramTime());
        if (real - lastRefresh > kRefreshSeconds) {
            RefreshPerches();
            lastRefresh = real;
        }
        return;
    }
    const float now = TheRenderHost().SimulationTime();
    for (auto& bird : birds) {
        if (bird->controller)
            bird->controller->Update();
        switch (bird->state) {
        case Bird::kWaiting:
            if (now >= bird->stateEnd)
                bird->Appear();
            break;
        case Bird::kArriving: bird->ArriveStep(); break;
        case Bird::kPerched: bird->PerchStep(); break;
        case Bird::kLeaving: bird->LeaveStep(); break;
        default: break;
        }
    }
}

void BirdFlock::RefreshPerches()
{
    for (size_t i = 0; i < perches.size();) {
        BirdPerch& perch = *perches[i];
        const Object* host = Object::FromHandle(perch.host);
        // hostStamp holds the host's RebuildFrame from when the perch was collected; a different
        // value means the model was rebuilt since.
        const bool stale = !host || int32_t(host->RebuildFrame) != perch.hostStamp || !host->HasState(Object::StateInList);
        if (!stale) {
            ++i;
            continue;
        }
        // The model moved or went: its bird waits for another perch.
        if (Bird* bird = perch.occupant)
            bird->Reset();
        // Read again after Reset, which may already have released the perch; what remains of the
        // link is cut from both ends.
        if (perch.occupant) {
            perch.occupant->perch = nullptr;
            perch.occupant = nullptr;
        }
        // No increment here: the next perch slides into slot i.
        perches.erase(perches.begin() + std::ptrdiff_t(i));
    }
    CollectPerches();
}

void BirdFlock::CollectPerches()
{
    Scene* scene = TheDesignHost().OpenDesign();
    for (auto& candidate : candidates) {
        Object* host = Object::FromHandle(candidate->host);
        if (!host)
            continue;
        candidate->hostStamp = int32_t(host->RebuildFrame);
        const Vec3 p = candidate->position;
        PickQuery query;
        PickQuery::Init(query, {p.x, 7200, p.z}, {p.x, -7200, p.z}, 0x90008u, nullptr, nullptr, nullptr, 2);
        host->IntersectRay(query);
        if (!query.Hit && scene) {
            PickQuery::Init(query, {p.x, 7200, p.z}, {p.x, -7200, p.z}, 0x90008u, nullptr, nullptr, nullptr, 2);
            scene->PickRay(query);
        }
        // A part floating over its surface is no place to land.
        if (!query.Hit || !(std::fabs(query.HitPoint.y - p.y) <= 12))
            continue;
        // The landing height is that of the surface hit. A part at y 100 over a surface at 90
        // gives a perch at 90; over a surface at 80 the gap of 20 exceeds 12 and the candidate is
        // dropped.
        candidate->position.y = query.HitPoint.y;
        const Vec3& q = candidate->position;
        // A candidate within 2 of an existing perch on all three axes counts as the same place.
        bool near = false;
        for (const auto& perch : perches)
            if (std::fabs(perch->position.x - q.x) <= 2 && std::fabs(perch->position.y - q.y) <= 2 &&
                std::fabs(perch->position.z - q.z) <= 2) {
                near = true;
                break;
            }
        if (!near)
            perches.push_back(std::move(candidate));
    }
    // Accepted entries are null after the move, and rejected ones are not tried again.
    candidates.clear();
}

void BirdFlock::AddCandidate(const Object& host, const Vec3& position)
{
    auto perch = std::make_unique<BirdPerch>();
    perch->host = host.Handle();
    perch->hostStamp = 0;
    perch->position = position;
    perch->baseAngle = RandomUnit() * 6.2831853f;
    perch->directions = BirdPerch::kNotEvaluated;
    candidates.push_back(std::move(perch));
}

void BirdFlock::Draw()
{
    for (const auto& bird : birds)
        if (bird->state != Bird::kWaiting)
            if (Model* shown = bird->GetModel())
                shown->Draw(nullptr);
}
