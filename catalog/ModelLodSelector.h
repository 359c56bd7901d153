#pragma once

// Chooses which of a model's three detail levels a draw shows: the finest near the camera,
// coarser ones farther away, cross-fading between two levels over three quarters of a second.
// Outside the draws the model always presents level 0. User-interface thread only.
#include "core/Vec3.h"

#include <cstdint>

// What the selector needs of its model: the bounds, and the parts of the three levels.
class ModelLodParts
{
public:
    virtual ~ModelLodParts() = default;
    virtual void GetLodBounds(Vec3* minimum, Vec3* maximum) const = 0;
    virtual bool IsLevelVisible(int level) const = 0;
    virtual void SetLevelVisible(int level, bool visible) = 0;
    // The fade value of the level part's meshes and those of its visible descendants.
    virtual void SetLevelMeshFade(int level, float fade) = 0;
};

// The render context as the selector sees it: its pass word, purpose, eye and parent.
struct ModelLodPass
{
    uint32_t passWord = 1;
    int purpose = 0;
    Vec3 eye{0, 0, 0};
    const ModelLodPass* parent = nullptr;
};

// The program's clock and frame counter at the draw, and whether an offline render (thumbnail,
// screenshot) is under way.
struct ModelLodTime
{
    float seconds = 0;
    int32_t frame = 0;
    bool offlineRender = false;
};

class ModelLodSelector
{
public:
    explicit ModelLodSelector(ModelLodParts* model) : m_model(model) {}

    void Apply(const ModelLodPass& pass, const ModelLodTime& time);
    // With the nearest context up the chain whose pass word has none of its top eight bits set.
    void ApplyForShadow(const ModelLodPass& pass, const ModelLodTime& time);
    void Restore();
    // The same three steps as the model's drawing brackets every draw with.
    void BeginDraw(const ModelLodPass& pass, const ModelLodTime& time);
    void BeginShadowDraw(const ModelLodPass& pass, const ModelLodTime& time);
    void EndDraw();

    // x = d / (10 s) clamped to 0..1, y = 3 (1 - (1 - x)^2), rounded half up, at most coarsest.
    int LevelForDistance(float size, float distance) const;
    void Update(const ModelLodPass& pass, const ModelLodTime& time);
    void UpdateFade(float seconds);
    void SetLevelFade(int level, float value);

    int Current() const { return m_current; }
    int Target() const { return m_target; }
    float Weight(int level) const { return m_weights[level]; }

private:
    struct Saved
    {
        int current, target;
        float distance, evaluated;
        int32_t frame;
        float weights[3];
    };

    ModelLodParts* m_model;
    int m_coarsest = 2;
    int m_current = 0;
    int m_target = 0;
    float m_fadeStart = 0;
    float m_weights[3] = {1, 1, 1};
    float m_evaluated = -9999999.0f;
    int32_t m_frame = -1;
    float m_distance = 9999999.0f;
    Saved m_saved{};
    bool m_hasSaved = false;
};

// The detail-level selector under the name the model's drawing gives it.
using ModelLod = ModelLodSelector;
