#include "catalog/thumbnails/ModelPreviewJob.h"

#include "catalog/thumbnails/PreviewMgr.h"
#include "core/ImageFiles.h"
#include "core/TextCompare.h"
#include "document/FileUtils.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "objects/DesignHost.h"
#include "platform/texkit/TexImage.h"
#include "plants/PlantInstance.h"
#include "render/Model.h"

ModelPreviewJob::ModelPreviewJob(const std::wstring& path, Model* model, bool privateCopy)
    : m_path(path), m_model(model), m_privateCopy(privateCopy)
{
}

void ModelPreviewJob::Begin()
{
    m_begun = true;
    const std::wstring& path = m_path;
    Model* model = m_model;
    if (m_privateCopy && !model) {
        m_held.Reset(TheDesignHost().LoadModelCopy(path));
        model = static_cast<Model*>(m_held.Get());
    }
    // A high-detail plant is no model file: its picture is the tree grown from it, a cell a season.
    if (IsHighDetailPlant(path)) {
        m_seasons = std::make_unique<PlantSeasonsRender>(path);
        return;
    }
    // Doors and windows are drawn from a picture that the building tints: plain white here.
    if (ContainsNoCase(path, L"building\\window") || ContainsNoCase(path, L"building\\door")) {
        m_white.Reset(TheDesignHost().LoadModelCopy(path));
        if (auto* copy = static_cast<Model*>(m_white.Get())) {
            copy->SetSingleMeshColor(0xFFFFFFFFu);
            model = copy;
        }
    }
    m_render = std::make_unique<ModelThumbnailRender>();
    if (!m_render->Begin(path, model, 0.2f, 800, 200, 2, 32)) {
        m_render.reset();
        m_done = true;
    }
}

ModelPreviewJob::~ModelPreviewJob()
{
    // The renders draw the models the references hold.
    m_render.reset();
    m_seasons.reset();
}

bool ModelPreviewJob::Step(int budgetMs)
{
    if (!m_begun) {
        // The set-up (a model read, framed, its targets made) is the first piece.
        Begin();
        return m_done;
    }
    if (m_done)
        return true;
    std::unique_ptr<texkit::ScratchImage> picture;
    if (m_seasons) {
        if (!m_seasons->Step(budgetMs))
            return false;
        picture = m_seasons->Finish();
        m_seasons.reset();
    } else {
        if (!m_render->Step(budgetMs))
            return false;
        picture = m_render->Finish();
        m_render.reset();
    }
    m_done = true;
    if (picture)
        Save(*picture);
    return true;
}

void ModelPreviewJob::Save(const texkit::ScratchImage& picture)
{
    const std::wstring cache = ThumbnailWritePath(GetPreviewImagePath(m_path));
    // The cache folder is made only for a picture to keep in it.
    if (!cache.empty())
        CreateFolderTree(GetFolderOfPath(cache), true); // the user cache is ".cache"
    const bool toCache = !cache.empty() && SuperFileMgr::Get().CanWrite(cache);
    const std::wstring file = toCache ? cache : MakeTempFileName(L".tmp");
    if (file.empty() || !SaveDdsFile(file, picture, 0, 0, true)) {
        if (!toCache && !file.empty())
            RemoveFile(file);
        return;
    }
    m_result = LoadPreviewBitmap(file);
    if (!toCache)
        RemoveFile(file);
}
