/*
 * Makes a plan symbol's thumbnail over repeated Step calls: the first only sets up, later ones
 * draw, and the one that completes the drawing also stores the picture for Result.
 */
#include "catalog/thumbnails/SymbolPreviewJob.h"

#include "catalog/thumbnails/PreviewMgr.h"
#include "catalog/thumbnails/ThumbnailRenderers.h"
#include "objects/ObjectTable.h"
#include "plan/objects/CadSymbol.h"
#include "platform/texkit/TexImage.h"

SymbolPreviewJob::SymbolPreviewJob(const std::wstring& path) : m_path(path) {}

SymbolPreviewJob::~SymbolPreviewJob()
{
    // The render was begun on the symbol, so it goes before the symbol is queued for deletion.
    m_render.reset();
    if (m_symbol)
        ObjectTable::QueueControlDeletion(m_symbol);
}

bool SymbolPreviewJob::Step(int budgetMs)
{
    if (m_done)
        return true;
    if (!m_render) {
        // The first piece reads and places the symbol and sets its render up.
        float half = 0;
        m_symbol = PreviewSymbol(m_path, half);
        m_render = std::make_unique<PlanThumbnailRender>();
        if (!m_symbol || !m_render->Begin(*m_symbol, half, 0)) {
            // A failed set-up also ends the job, leaving the result null.
            m_done = true;
            return true;
        }
        return false;
    }
    if (!m_render->Step(budgetMs))
        return false;
    const std::unique_ptr<texkit::ScratchImage> picture = m_render->Finish(kThumbSide);
    const std::wstring cache = ThumbnailWritePath(GetPreviewImagePath(m_path));
    // Only an item without a cache path goes through a temporary file; an unwritable cache file
    // gives a null result.
    if (picture)
        m_result = SaveAndLoad(*picture, cache, cache.empty(), true, kThumbSide);
    m_render.reset();
    m_done = true;
    return true;
}
