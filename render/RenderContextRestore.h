#pragma once

struct RenderContext;

// Holds the context that was current when a nested render began and activates it again at
// scope end, which uploads its constants once more.
class RenderContextRestore
{
public:
    RenderContextRestore();
    explicit RenderContextRestore(RenderContext* context) : m_context(context) {}
    ~RenderContextRestore();
    RenderContextRestore(const RenderContextRestore&) = delete;
    RenderContextRestore& operator=(const RenderContextRestore&) = delete;

private:
    RenderContext* m_context;
};
