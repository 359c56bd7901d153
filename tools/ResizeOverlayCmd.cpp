/*
 * Works out the old and new sizes once, at construction, and lets Do and Undo write one set or the
 * other. Undo therefore brings back the stored sizes instead of dividing by the factor. Handles
 * that don't lead to an overlay are passed over.
 */
#include "tools/ResizeOverlayCmd.h"

#include "import/Overlay.h"

namespace {
Overlay* AsOverlay(const ObjectHandle& handle)
{
    Object* o = Object::FromHandle(handle);
    return o && o->IsKindOf(Overlay::kClassId) ? static_cast<Overlay*>(o) : nullptr;
}
} // namespace

ResizeOverlayCmd::ResizeOverlayCmd(Scene* scene, const HandleList& overlays, float typed,
                                   float measured)
    : Cmd(scene, 1813, 0)
{
    // Typed 120 over measured 60 gives 2, so 300 x 200 becomes 600 x 400.
    const float factor = measured < 1e-5f ? 1.0f : typed / measured;
    for (const ObjectHandle& h : overlays) {
        const Overlay* o = AsOverlay(h);
        if (!o)
            continue;
        m_overlays.push_back(h);
        m_oldSizes.emplace_back(o->Width, o->Length);
        m_newSizes.emplace_back(o->Width * factor, o->Length * factor);
        m_oldFlags.push_back(o->UseDrawingSize);
        m_newFlags.push_back(false);
    }
}

void ResizeOverlayCmd::Apply(const std::vector<std::pair<float, float>>& sizes, const std::vector<bool>& flags)
{
    // The lists run in step, so an overlay that is gone still keeps its index.
    for (size_t i = 0; i < m_overlays.size(); ++i)
        if (Overlay* o = AsOverlay(m_overlays[i])) {
            o->UseDrawingSize = flags[i];
            o->SetSize(sizes[i].first, sizes[i].second);
        }
}

void ResizeOverlayCmd::Do()
{
    BeginDo();
    Apply(m_newSizes, m_newFlags);
}

void ResizeOverlayCmd::Undo()
{
    EndUndo();
    Apply(m_oldSizes, m_oldFlags);
}
