#include "shape/ShapeViewState.h"

#include "core/ScreenScale.h"

#include <algorithm>

ShapeViewState& ShapeViewState::Current()
{
    static ShapeViewState state;
    return state;
}

float ShapeViewState::DisplayScale() { return std::max(1.0f, float(ScaleForDpi(96)) / 96.0f); }
