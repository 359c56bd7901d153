#pragma once

#include "hardscape/regions/Region.h"
#include "objects/ControlClass.h"

// Registered under its fixed class id from the start; the rest of its behaviour and default
// table arrive with its subsystem. The size is what the resize tools set.
class Overlay : public Region
{
    SODWICK_CONTROL_CLASS(Overlay, Region)
public:
    explicit Overlay(const ObjectHandle& handle) : Region(handle) {}

    // Overlays are pictures laid on the lot: their outline is the picture's frame.
    bool CanRoundCorners() const override { return false; }
    bool CanBevelCorners() const override { return false; }
    bool CanOffsetShape() const override { return false; }

    // Keeps the width at least 1 and the length at least 1, or, scaling evenly, the width over
    // the picture's aspect; marks the overlay changed only when the size differs.
    void SetSize(float width, float length);

    float Width = 100;
    float Length = 100;
    bool ScaleEvenly = true;
    bool UseDrawingSize = false;
    // The picture's width over its length; 1 until a picture is known.
    float PictureAspect = 1;
};
