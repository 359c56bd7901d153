#include "render/SceneRenderer.h"

bool SceneRenderer::InFrustum(const Box3& b) const
{
    if (Box3IsEmpty(b))
        return false;
    return b.minX <= frustum.maxX && frustum.minX <= b.maxX && b.minY <= frustum.maxY &&
           frustum.minY <= b.maxY && b.minZ <= frustum.maxZ && frustum.minZ <= b.maxZ;
}

void SceneRenderer::Draw(Call call, const Control* control)
{
    records.push_back({call, control, 0, dimming > 0, {}});
}

void SceneRenderer::DrawCaption(const std::wstring& text, float /*x*/, float /*y*/, float /*height*/)
{
    records.push_back({Call::Caption, nullptr, 0, false, text});
}

void SceneRenderer::DrawLines(const LineVertex* /*vertices*/, int count)
{
    records.push_back({Call::Lines, nullptr, count, false, {}});
}

SceneRenderer& GetSceneRenderer()
{
    static SceneRenderer renderer;
    return renderer;
}
