#pragma once

// MakeSymbolPreview made a piece at a time: the symbol read and placed, its plan render drawn
// in pieces between frames, then written as its cache file and read back. The property panel of
// a tool that shows a plant's symbol asks for it on the tool's first use, and at once that took
// seconds of the window on a software renderer.
#include "catalog/thumbnails/PlanThumbnailRender.h"
#include "catalog/thumbnails/PreviewJob.h"

#include <memory>
#include <string>

class CadSymbol;

class SymbolPreviewJob final : public PreviewJob
{
public:
    // Nothing is read or rendered before the first step.
    explicit SymbolPreviewJob(const std::wstring& path);
    ~SymbolPreviewJob() override;

    bool Step(int budgetMs) override;
    DrawBitmap Result() override { return m_result; }

private:
    std::wstring m_path;
    CadSymbol* m_symbol = nullptr;
    std::unique_ptr<PlanThumbnailRender> m_render;
    DrawBitmap m_result;
    bool m_done = false;
};
