#pragma once

#include <string>

// An object's material slot. So far the texture reference that names the material in the
// project material list; size, angle, offset, colour and the render values arrive with the
// objects that edit them.
struct ObjectMaterial
{
    // A picture path, or a "*" value describing a solid colour or a gradient.
    std::wstring texture;
};
