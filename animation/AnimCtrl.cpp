/*
 * Plays clips on a model with at most two instances alive: the current one and the one fading in.
 * Play fills those slots, Advance samples both, has ApplyPose write the blend into the parts, and
 * then retires what has finished. The instances hold pointers to the model's parts, so the model
 * reference must outlive them.
 */
#include "animation/AnimCtrl.h"

#include "animation/AnimInst.h"
#include "catalog/Anim.h"
#include "core/FrameTiming.h"
#include "core/Mat4.h"
#include "core/TextCompare.h"
#include "render/Model.h"
#include "render/Part.h"

#include <algorithm>

namespace {
constexpr float kMinBlend = 1e-5f;
constexpr float kMatrixTolerance = 1e-5f;

float Now() { return float(SimTime); }
} // namespace

AnimCtrl::AnimCtrl(Model* model) : m_model(model) {}

AnimCtrl::~AnimCtrl()
{
    m_next.reset();
    m_current.reset();
}

Model* AnimCtrl::GetModel() const { return static_cast<Model*>(m_model.Get()); }

void AnimCtrl::Play(Anim* clip, bool loop, float blend, float offset)
{
    Model* model = GetModel();
    if (!clip || !model)
        return;
    auto instance = std::make_unique<AnimInst>(clip, Now() - offset, loop);
    instance->Bind(*model);
    // A clip without tracks is dropped here, and whatever was playing goes on undisturbed.
    if (clip->tracks.empty())
        return;
    // Clips blend track by track in list order: only equal track counts can.
    if (m_current && m_current->states.size() != instance->states.size())
        blend = 0;
    // A hard cut drops the current clip. If a fade was running, its incoming clip moves up and the
    // new one follows with a blend of nearly 0, so it takes over at a following update.
    if (blend < kMinBlend) {
        m_current = std::move(m_next);
    }
    if (!m_current) {
        m_current = std::move(instance);
        Advance();
        return;
    }
    if (m_next)
        m_current = std::move(m_next);
    m_next = std::move(instance);
    blendStart = Now();
    // The fade can't outlast the clip it leaves: with 0.2 s remaining, a blend of 0.5 s is cut to
    // 0.2 s.
    blendDuration = std::min(blend, m_current->GetRemainingTime());
}

bool AnimCtrl::Update() { return Advance(); }

bool AnimCtrl::Advance()
{
    if (!m_current)
        return false;
    const bool playing = m_current->Update();
    const bool nextFinished = !(m_next && m_next->Update());
    bool currentFinished = !playing;
    if (m_next && Now() >= blendStart + blendDuration)
        currentFinished = true;
    // The pose is written before anything is retired, so a clip that ends in this update still
    // leaves its last pose on the parts.
    ApplyPose();
    if (nextFinished)
        m_next.reset();
    if (currentFinished) {
        m_current = std::move(m_next);
        blendStart = 0;
    }
    return m_current != nullptr;
}

void AnimCtrl::ApplyPose()
{
    if (!m_current)
        return;
    float w = 0;
    const AnimInst* other = nullptr;
    if (m_next) {
        blendDuration = std::max(blendDuration, 0.001f);
        w = std::clamp((Now() - blendStart) / blendDuration, 0.0f, 1.0f);
        // Counts can differ when Play moved a fading clip up before adding the new one; the
        // current pose then stands unblended.
        if (m_next->states.size() == m_current->states.size())
            other = m_next.get();
    }
    for (size_t k = 0; k < m_current->states.size(); ++k) {
        const AnimTrackState& state = m_current->states[k];
        if (!state.part)
            continue;
        Vec3 position = state.position, scale = state.scale;
        Quaternion rotation = state.rotation;
        if (other) {
            const AnimTrackState& o = other->states[k];
            position = LerpKeys(position, o.position, w);
            scale = LerpKeys(scale, o.scale, w);
            state.rotation.Slerp(rotation, o.rotation, w);
        }
        Mat4 m;
        rotation.ToMatrix(m);
        // A mirrored track negates the whole 3x3 part, which turns the rotation into a reflection.
        // This comes before scale and position, so neither changes sign.
        if (state.mirrored)
            for (int row = 0; row < 3; ++row)
                for (int col = 0; col < 3; ++col)
                    m.m[row * 4 + col] = -m.m[row * 4 + col];
        if (scale.x != 1 || scale.y != 1 || scale.z != 1)
            Mat4Scale(m, scale.x, scale.y, scale.z);
        m.m[12] = position.x;
        m.m[13] = position.y;
        m.m[14] = position.z;
        Part* part = state.part;
        // A part that has not moved leaves the model's matrices and bounds valid, which spares
        // their recalculation.
        if (!Mat4NearlyEqual(m, part->local, kMatrixTolerance)) {
            part->local = m;
            if (part->owner)
                part->owner->flags |= Model::MatricesStale | Model::BoundsStale;
        }
    }
}

float AnimCtrl::GetRemainingTime() const
{
    const AnimInst* newest = m_next ? m_next.get() : m_current.get();
    return newest ? newest->GetRemainingTime() : 0.0f;
}

bool AnimCtrl::IsPlaying(const Anim* clip) const
{
    if (!clip || clip->name.empty())
        return m_current || m_next;
    // Names decide, not pointers: another Anim with the same name in other letter case counts as
    // playing.
    for (const AnimInst* inst : {m_current.get(), m_next.get()})
        if (inst && inst->GetClip() && EqualNoCase(inst->GetClip()->name, clip->name))
            return true;
    return false;
}

void AnimCtrl::ClearInstances()
{
    m_current.reset();
    m_next.reset();
}
