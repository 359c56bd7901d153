/*
 * Remembers the context current at construction and restores it at scope end. AtSize gives its
 * temporary context to the scope, which must outlive every use of the returned pointer.
 */
#include "render/ScopedRenderContext.h"

#include "render/RenderContext.h"

ScopedRenderContext::ScopedRenderContext(RenderContext* owned)
    : m_owned(owned), m_saved(RenderContext::Current())
{
}

ScopedRenderContext::~ScopedRenderContext()
{
    if (m_owned && m_owned != m_saved) {
        // Restored before the delete, so the current context is never a freed one.
        RenderContext::Activate(m_saved);
        delete m_owned;
    }
}

RenderContext* ScopedRenderContext::AtSize(const int32_t size[2], ScopedRenderContext& scope)
{
    RenderContext* current = RenderContext::Current();
    if (current && current->size[0] == size[0] && current->size[1] == size[1])
        return current;
    auto* temporary = new RenderContext(current ? current->viewKind : 2, size);
    if (current)
        temporary->purpose = current->purpose;
    scope.m_owned = temporary;
    RenderContext::Activate(temporary);
    return temporary;
}
