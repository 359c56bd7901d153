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

class WideLineDraw
{
public:
    static int InputLayout(gpu::InputElement* elements);
    // Forgets what is bound, so that the next item binds everything.
    void Forget();
    // Constants into constants (vertex and pixel slot 1), the texture at pixel resource 0.
    void Draw(const AlphaWideLineItem& item, gpu::Buffer* constants);

private:
    AlphaWideLineParms m_bound;
    bool m_boundValid = false;
    gpu::TextureView* m_texture = nullptr;  // not owned: only compared
};
