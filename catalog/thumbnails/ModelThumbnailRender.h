#pragma once

// RenderModelThumbnail made a piece at a time: Begin frames the model and makes its render
// context and target set, each Step draws samples of the render for a while, Finish crops,
// shrinks and sharpens the picture. The first steps compile the render's programs a piece at a
// time, in a small render of the same kind thrown away: on a software renderer the compile is
// most of the first sample, seconds in one piece. A thumbnail made in steps, with other renders between them,
// is the one made at once.
#include "core/ResourceRef.h"
#include "render/Device.h"
#include "render/LightingRecord.h"
#include "render/ModelItems.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"

#include <cstdint>
#include <memory>
#include <string>

class Model;
namespace texkit {
class ScratchImage;
}

class ModelThumbnailRender
{
public:
    ModelThumbnailRender();
    ~ModelThumbnailRender();
    ModelThumbnailRender(const ModelThumbnailRender&) = delete;
    ModelThumbnailRender& operator=(const ModelThumbnailRender&) = delete;

    // The arguments of RenderModelThumbnail; the model (when given) must outlive the render.
    // False when there is nothing to render (no renderer, no model, an empty one): Finish then
    // gives null.
    bool Begin(const std::wstring& path, Model* model, float factor, int renderSize, int outputSize, int sharpenIndex,
               uint32_t purpose);
    // Renders for budgetMs (a sample at least); true once the render is complete.
    bool Step(int budgetMs);
    // The picture of RenderModelThumbnail; null when the render failed or is not complete.
    std::unique_ptr<texkit::ScratchImage> Finish();

private:
    ResourceRef m_held;
    std::unique_ptr<Model> m_instance;
    std::unique_ptr<ModelItems> m_items;
    LightingRecord m_lighting;
    RenderTarget m_set;
    std::unique_ptr<RenderContext> m_context;
    SlicedRender m_slices;
    RenderTarget m_warmSet;
    std::unique_ptr<RenderContext> m_warmContext;
    SlicedRender m_warmSlices;
    int m_warmPiece = 0;
    int m_viewport[4] = {0, 0, 0, 0};
    int32_t m_crop[4] = {0, 0, 0, 0};
    int32_t m_size[2] = {0, 0};
    int m_outputSize = 0;
    int m_sharpenIndex = 0;
    uint32_t m_purpose = 0;
    bool m_begun = false;
};
