#pragma once

// The material editor's values for one material slot, as whole numbers the dialog's sliders and
// edits show: picture, scale, angle, offsets and the render settings. A value on which the
// selected objects disagree is -1 ("mixed"), a picture on which they disagree is none.
#include "core/ResourceRef.h"

#include <array>
#include <string>

struct Material;
class Texture;

struct MaterialEdit
{
    enum Field { kScale, kAngle, kOffsetX, kOffsetY, kUseDefault, kMetallic, kSmoothness, kTransparency, kGlow,
                 kFieldCount };
    static constexpr int kMixed = -1;
    // Each field's range in the dialog.
    static constexpr std::array<int, kFieldCount> kMin = {1, 0, 0, 0, 0, 0, 0, 0, 0};
    static constexpr std::array<int, kFieldCount> kMax = {500, 359, 100, 100, 1, 100, 100, 99, 100};
    static int Clamp(int field, int value);

    // All fields from the model's material and what the object shows instead.
    void FromMaterials(const Material& source, const Material& replacement);
    // Changes the material (normally a copy of the slot's replacement) by the fields that are
    // not mixed.
    void ApplyTo(const Material& source, Material& material) const;
    // No mixed field and no mixed picture.
    bool IsComplete() const;
    // Where this differs from other, the field becomes mixed (the picture none).
    void MergeWith(const MaterialEdit& other);

    Texture* GetTexture() const;
    void SetTexture(Texture* texture);
    std::wstring TextureName() const;

    // The copy-and-paste text: the picture's name, 9 and the nine values ("?" between).
    std::wstring CopyText() const;
    // A pasted text: exactly 11 pieces with a second piece of 9 give the name and the values that
    // are not -1 (each limited to its field's range); any other text with "?" gives the name
    // before the first "?"; a text without "?" is the name. Answers the picture's name.
    std::wstring PasteText(const std::wstring& text);

    ResourceRef texture;
    // The objects show different pictures (the texture is then none).
    bool textureMixed = false;
    std::array<int, kFieldCount> values{1, 0, 0, 0, 1, 0, 0, 0, 0};
};
