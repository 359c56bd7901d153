/*
 * Runs one plan render as a queued job: the first step places the object and begins the render,
 * later steps draw it, and the last saves the picture and reads it back into m_result.
 */
#include "catalog/thumbnails/PlanPreviewJob.h"

#include "catalog/thumbnails/PreviewMgr.h"
#include "objects/Object.h"
#include "objects/ObjectTable.h"
#include "platform/texkit/TexImage.h"

PlanPreviewJob::PlanPreviewJob(const std::wstring& path, PlanPreviewPlacer place) : m_path(path), m_place(place) {}

PlanPreviewJob::~PlanPreviewJob()
{
    // The render's items were built on a pointer to the object, so they go before its deletion is
    // queued.
    m_render.reset();
    if (m_object.object)
        ObjectTable::QueueControlDeletion(m_object.object);
}

bool PlanPreviewJob::Step(int budgetMs)
{
    if (m_done)
        return true;
    if (!m_render) {
        // The first piece reads and places the object and sets its render up.
        if (m_place)
            m_object = m_place(m_path);
        m_render = std::make_unique<PlanThumbnailRender>();
        // A failed start finishes the job with m_result still null.
        if (!m_object.object || !m_render->Begin(*m_object.object, m_object.half, m_object.background)) {
            m_done = true;
            return true;
        }
        return false;
    }
    if (!m_render->Step(budgetMs))
        return false;
    const std::unique_ptr<texkit::ScratchImage> picture = m_render->Finish(kThumbSide);
    const std::wstring cache = ThumbnailWritePath(GetPreviewImagePath(m_path));
    if (picture)
        m_result = SaveAndLoad(*picture, cache, cache.empty(), true, kThumbSide);
    m_render.reset();
    m_done = true;
    return true;
}
