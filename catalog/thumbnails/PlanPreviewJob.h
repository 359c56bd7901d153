#pragma once

// MakeShapePreview's and MakeSymbolPreview's make a piece at a time: the plan object read and
// placed, its plan render drawn in pieces between frames, then written as the item's cache file
// and read back. A property panel that shows a plant's symbol asks for it on the tool's first
// use, a library page for every shape it shows, and at once each took seconds of the window on a
// software renderer.
#include "catalog/thumbnails/PlanThumbnailRender.h"
#include "catalog/thumbnails/PreviewJob.h"
#include "catalog/thumbnails/ThumbnailRenderers.h"

#include <memory>
#include <string>

class PlanPreviewJob final : public PreviewJob
{
public:
    // The object comes from place (PreviewShape, PreviewSymbol); nothing is read or rendered
    // before the first step.
    PlanPreviewJob(const std::wstring& path, PlanPreviewPlacer place);
    ~PlanPreviewJob() override;

    bool Step(int budgetMs) override;
    DrawBitmap Result() override { return m_result; }

private:
    std::wstring m_path;
    PlanPreviewPlacer m_place = nullptr;
    PlanPreviewObject m_object;
    std::unique_ptr<PlanThumbnailRender> m_render;
    DrawBitmap m_result;
    bool m_done = false;
};
