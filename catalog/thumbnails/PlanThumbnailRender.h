#pragma once

// A plan object seen from straight above in an 800 x 800 square whose half side is the camera's
// height, on the background colour, shrunk to the thumbnail: made at once (Begin, Step until
// done, Finish) or a piece at a time between frames. The first steps compile the render's
// programs a piece at a time in a small render of the same kind, thrown away: on a software
// renderer that compile and the render's samples take seconds, which in one piece held the
// window.
#include "render/Device.h"
#include "render/LightingRecord.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"

#include <cstdint>
#include <memory>

class Object;
class RenderItems;
namespace texkit {
class ScratchImage;
}

class PlanThumbnailRender
{
public:
    PlanThumbnailRender();
    ~PlanThumbnailRender();
    PlanThumbnailRender(const PlanThumbnailRender&) = delete;
    PlanThumbnailRender& operator=(const PlanThumbnailRender&) = delete;

    // The object must outlive the render. False when there is no renderer: Finish then gives null.
    bool Begin(Object& object, float half, uint32_t background);
    // Renders for budgetMs (a piece at least); true once the render is complete.
    bool Step(int budgetMs);
    // The picture shrunk to side x side; null when the render failed or is not complete.
    std::unique_ptr<texkit::ScratchImage> Finish(int side);

private:
    std::unique_ptr<RenderItems> m_items;
    LightingRecord m_lighting;
    RenderTarget m_set;
    std::unique_ptr<RenderContext> m_context;
    SlicedRender m_slices;
    RenderTarget m_warmSet;
    std::unique_ptr<RenderContext> m_warmContext;
    SlicedRender m_warmSlices;
    int m_warmPiece = 0;
    uint32_t m_background = 0;
    bool m_begun = false;
};
