#pragma once

// What an embedded document's queued quad is drawn from: where its rectangle lies and how it
// turns (the inputs of the document's texture, which writes the quad's constants from them) and
// how it blends (key value, opacity).
#include "core/Vec3.h"

struct EmbedParms
{
    Vec3 position = {0, 0, 0};
    float width = 0, depth = 0;
    float angle = 0; // about the vertical, radians
    bool mirrorX = false, mirrorY = false;
    // Keeps the current picture while the user drags the object.
    bool hold = false;
    float opacity = 1.0f;
    float keyValue = 10.0f;
};
