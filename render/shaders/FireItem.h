#pragma once

// One fire's flame in the transparent list: its constants and its flip-book picture.
#include "core/ResourceRef.h"
#include "render/shaders/FireParms.h"
#include "render/shaders/ShaderItem.h"

class Texture;

class FireItem final : public ShaderItem
{
public:
    void Reset() override { picture.Reset(); }
    // The fire's draw: depth-stencil choice 1, blend choice 4 (premultiplied), keyed by its
    // distance from the eye; the picture is held while queued.
    void Set(Texture* flipBook, float eyeDistance);

    FireParms parms;
    ResourceRef picture;
};
