/*
 * Picks one or two detail levels per draw and sets their visibility and fade on the model. A pass
 * whose word is exactly 1 advances the lasting choice, at most once per frame number; other passes
 * save that choice and force a fixed level for the one draw. Restore must therefore follow Apply
 * before the next draw: it puts level 0 back on the model and returns the saved choice.
 */
#include "catalog/ModelLodSelector.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kFadeHalf = 0.375f; // the new level fades in, then the old one out
constexpr float kJump = 120.0f;     // a distance change larger than this switches at once
constexpr float kMinSize = 120.0f;
} // namespace

int ModelLodSelector::LevelForDistance(float size, float distance) const
{
    // With size 120 and distance 300, x is 0.25 and y is 1.3125, which gives level 1. A negative
    // distance, with the eye close to or inside the bounds, gives level 0.
    const double x = std::clamp(double(distance) / (10.0 * double(size)), 0.0, 1.0);
    const double y = 3.0 * (1.0 - (1.0 - x) * (1.0 - x));
    return std::clamp(int(std::floor(y + 0.5)), 0, m_coarsest);
}

void ModelLodSelector::Update(const ModelLodPass& pass, const ModelLodTime& time)
{
    if (pass.passWord == 1) {
        if (m_frame == time.frame)
            return;
        m_frame = time.frame;
        Vec3 lo, hi;
        m_model->GetLodBounds(&lo, &hi);
        const float size = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z}) * 0.5f;
        // The minimum keeps small models from coarsening too near the camera, and keeps the
        // divisor in LevelForDistance above zero.
        const float s = std::max(size, kMinSize);
        const float cx = (lo.x + hi.x) * 0.5f - pass.eye.x, cy = (lo.y + hi.y) * 0.5f - pass.eye.y,
                    cz = (lo.z + hi.z) * 0.5f - pass.eye.z;
        const float d = std::sqrt(cx * cx + cy * cy + cz * cz) - s;
        const float delta = std::fabs(m_distance - d);
        m_distance = d;
        // The initial distance is huge, so a first update at ordinary distances lands here and
        // starts without a fade. A jump also ends a running fade; smaller moves leave its target
        // alone.
        if (delta > kJump) {
            m_current = m_target = LevelForDistance(s, d);
            m_weights[m_current] = 1;
            return;
        }
        if (m_current == m_target) {
            // While no fade runs a new level is looked for at most every tenth of a second.
            if (time.seconds - m_evaluated < 0.1f)
                return;
            m_target = LevelForDistance(s, d);
            if (m_target == m_current)
                return;
            m_fadeStart = time.seconds;
        }
        UpdateFade(time.seconds);
        return;
    }
    // The fade start is not saved because nothing in this branch changes it.
    m_saved = {m_current, m_target, m_distance, m_evaluated, m_frame, {m_weights[0], m_weights[1], m_weights[2]}};
    m_hasSaved = true;
    if (time.offlineRender || pass.purpose == 2 || pass.purpose == 3 || (pass.passWord & (0x20 | 0x400))) {
        m_current = m_target = 0;
        m_weights[0] = 1;
    } else {
        m_current = m_target = m_coarsest;
        m_weights[m_coarsest] = 1;
    }
}

void ModelLodSelector::UpdateFade(float seconds)
{
    const float t = seconds - m_fadeStart;
    // One of the two levels stays at full weight throughout. At 0.1875 seconds the new level is at
    // 0.5 over a full old one; at 0.5625 the old one is down to 0.5 under a full new one.
    if (t < kFadeHalf) {
        m_weights[m_current] = 1;
        m_weights[m_target] = t / kFadeHalf;
    } else if (t < 2 * kFadeHalf) {
        m_weights[m_current] = (2 * kFadeHalf - t) / kFadeHalf;
        m_weights[m_target] = 1;
    } else {
        m_current = m_target;
        m_weights[m_current] = 1;
        m_weights[(m_current + 1) % 3] = 0;
        m_weights[(m_current + 2) % 3] = 0;
        m_evaluated = 0;
    }
}

void ModelLodSelector::SetLevelFade(int level, float value)
{
    if (m_model->IsLevelVisible(level))
        m_model->SetLevelMeshFade(level, value);
}

void ModelLodSelector::Apply(const ModelLodPass& pass, const ModelLodTime& time)
{
    Update(pass, time);
    for (int level = 0; level < 3; ++level) {
        const bool shown = level == m_current || level == m_target;
        // Visibility has to be set before the fade, since SetLevelFade ignores a hidden level.
        m_model->SetLevelVisible(level, shown);
        if (shown)
            SetLevelFade(level, m_weights[level]);
    }
}

void ModelLodSelector::ApplyForShadow(const ModelLodPass& pass, const ModelLodTime& time)
{
    const ModelLodPass* view = &pass;
    // If the walk ends at a view with pass word 1 that was already updated this frame, Update
    // returns early and the shadow uses the same levels and weights as the view.
    while (view->parent && (view->passWord & 0xFF000000u))
        view = view->parent;
    Apply(*view, time);
}

void ModelLodSelector::Restore()
{
    m_model->SetLevelVisible(0, true);
    SetLevelFade(0, 1);
    m_model->SetLevelVisible(1, false);
    m_model->SetLevelVisible(2, false);
    // After a pass with word 1 nothing was saved, so the progress of its fade is kept.
    if (m_hasSaved) {
        m_current = m_saved.current;
        m_target = m_saved.target;
        m_distance = m_saved.distance;
        m_evaluated = m_saved.evaluated;
        m_frame = m_saved.frame;
        std::copy(m_saved.weights, m_saved.weights + 3, m_weights);
        m_hasSaved = false;
    }
}

void ModelLod::BeginDraw(const ModelLodPass& pass, const ModelLodTime& time) { Apply(pass, time); }

void ModelLod::BeginShadowDraw(const ModelLodPass& pass, const ModelLodTime& time) { ApplyForShadow(pass, time); }

void ModelLod::EndDraw() { Restore(); }
