#pragma once

// MakeModelPreview's render, cache file and read-back made a piece at a time: a high-detail
// plant's four seasons or a model's one render, then the picture written as the item's cache
// file (or a temporary file) and read back.
#include "catalog/thumbnails/ModelThumbnailRender.h"
#include "catalog/thumbnails/PlantSeasonsRender.h"
#include "catalog/thumbnails/PreviewJob.h"
#include "core/ResourceRef.h"

#include <memory>
#include <string>

class Model;

class ModelPreviewJob final : public PreviewJob
{
public:
    // The model to render must outlive the job; without one, a private copy of the path's is
    // rendered (with privateCopy, one loaded before the render begins, so that an edited file
    // is read). Nothing is loaded or rendered before the first step.
    ModelPreviewJob(const std::wstring& path, Model* model, bool privateCopy = false);
    ModelPreviewJob(const std::wstring& path, bool privateCopy) : ModelPreviewJob(path, nullptr, privateCopy) {}
    ~ModelPreviewJob() override;

    bool Step(int budgetMs) override;
    DrawBitmap Result() override { return m_result; }

private:
    void Begin();
    void Save(const texkit::ScratchImage& picture);

    std::wstring m_path;
    Model* m_model = nullptr;
    bool m_privateCopy = false;
    bool m_begun = false;
    ResourceRef m_held;
    ResourceRef m_white;
    std::unique_ptr<PlantSeasonsRender> m_seasons;
    std::unique_ptr<ModelThumbnailRender> m_render;
    DrawBitmap m_result;
    bool m_done = false;
};
