#pragma once

// The sun marker: a small quad where the sun's disc stands, tested against the depth of the
// drawn design without writing anything; its occlusion query tells the lens flare how much of
// the sun is in view.
#include "render/shaders/ScreenPassShader.h"
#include "render/shaders/ShaderItem.h"

struct SunQueryParms
{
    float position[3]; // view space
    float size;
};
static_assert(sizeof(SunQueryParms) == 16);

class SunQueryItem final : public ShaderItem
{
public:
    void Reset() override { query = nullptr; }

    gpu::Query* query = nullptr; // the asker's
    float distance = 0;
    float size = 0;
};

class RenderContext;

class SunQueryShader final : public ScreenPassShader
{
public:
    explicit SunQueryShader(const ShaderSlot& row) : ScreenPassShader(row) { m_quadLayout = true; }
    void Draw() override;
    bool IsInPass() const override;
    ShaderItem* CreateItem() override { return new SunQueryItem; }

    // Queues one marker for this frame; only the first queued one is drawn.
    virtual void AddQuery(gpu::Query* query, float distance, float size);

    // The marker of an item in the view's space.
    static SunQueryParms ParmsFor(const RenderContext& context, float distance, float size);
};
