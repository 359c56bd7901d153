/*
 * Pairs a saved context with its destructor, so early returns reactivate it too.
 */
#include "render/RenderContextRestore.h"

#include "render/RenderContext.h"

RenderContextRestore::RenderContextRestore() : m_context(RenderContext::Current())
{
}

RenderContextRestore::~RenderContextRestore()
{
    RenderContext::Activate(m_context);
}
