#pragma once

#include <cstdint>

struct RenderContext;

// A context owned for one pass: the context current before is kept, and at scope end, when the
// two differ, activated again and the owned one deleted.
class ScopedRenderContext
{
public:
    // Takes ownership of `owned`; null keeps the current context for the pass.
    explicit ScopedRenderContext(RenderContext* owned);
    // The current context when it has the given size; otherwise a temporary one of that size
    // with the current view kind and purpose and a default camera, made current.
    static RenderContext* AtSize(const int32_t size[2], ScopedRenderContext& scope);
    ~ScopedRenderContext();
    ScopedRenderContext(const ScopedRenderContext&) = delete;
    ScopedRenderContext& operator=(const ScopedRenderContext&) = delete;

    RenderContext* Get() const { return m_owned ? m_owned : m_saved; }

private:
    RenderContext* m_owned;
    RenderContext* m_saved;
};
