#include "import/Overlay.h"

#include <algorithm>
#include <cmath>

void Overlay::SetSize(float width, float length)
{
    if (!std::isfinite(width))
        width = Width;
    if (!std::isfinite(length))
        length = Length;
    const float w = std::max(width, 1.0f);
    const float aspect = PictureAspect > 1e-5f && std::isfinite(PictureAspect) ? PictureAspect : 1.0f;
    const float l = ScaleEvenly ? w / aspect : std::max(length, 1.0f);
    if (w == Width && l == Length)
        return;
    Width = w;
    Length = l;
    MarkChanged(1);
}
