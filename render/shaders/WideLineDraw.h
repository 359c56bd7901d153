#pragma once

// Drawing of items of 20-byte vertices ("POSITION" f3, "UV" f2): wide-line strips, and plan
// fills as indexed triangle lists. Uploads an item's constants and binds its texture only when
// they differ from the item before.
#include "render/shaders/AlphaWideLineParms.h"

namespace gpu {
class Buffer;
class TextureView;
struct InputElement;
}
class AlphaWideLineItem;
class Shader;
namespace gpu {
enum class Topology : uint32_t;
}

class WideLineDraw
{
public:
    static int InputLayout(gpu::InputElement* elements);
    // The shader's layout, programs, depth-stencil (with the reference) and blend states, the
    // topology, no culling (a ribbon faces the way its line runs) and sampler 0; forgets what
    // was bound.
    void Begin(const Shader& shader, gpu::Topology topology, uint32_t stencilRef);
    // Forgets what is bound, so that the next item binds everything.
    void Forget();
    // Constants into constants (vertex and pixel slot 1), the texture (or, without one, the
    // fallback) at pixel resource 0.
    void Draw(const AlphaWideLineItem& item, gpu::Buffer* constants, gpu::TextureView* fallback = nullptr);

private:
    AlphaWideLineParms m_bound;
    bool m_boundValid = false;
    gpu::TextureView* m_texture = nullptr;  // not owned: only compared
};
