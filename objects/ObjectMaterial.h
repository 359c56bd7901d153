#pragma once

#include <string>
#include <utility>

class Texture;

// An object's material slot. So far the texture reference that names the material in the
// project material list and the three render parameters; size, angle, offset and the texture
// matrix arrive with the objects that edit them.
struct ObjectMaterial
{
    ObjectMaterial() = default;
    explicit ObjectMaterial(std::wstring picture) : texture(std::move(picture)) {}

    // A picture path, or a "*" value describing a solid colour or a gradient.
    std::wstring texture;
    // The parameter map the picture's information names; none stands for the default white
    // texture. Not owned.
    const Texture* secondMap = nullptr;
    // Percent, 0..100.
    float Metallic = 0, Smoothness = 40, Glow = 0;
    // Use the default render parameters (or the second map's) instead of the three above.
    bool defaultRender = true;

    // Metallic, smoothness and glow as fractions.
    static const float DefaultRenderParams[3];
    // The three render parameters as fractions: the material's own without default render;
    // with it the defaults, or (1, 1, 1) when the second map carries the values.
    void GetRenderParams(float params[3]) const;
};
