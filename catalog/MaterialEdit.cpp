/*
 * Translates between a render material's floats and the whole numbers a slider can show.
 * FromMaterials breaks the texture matrix into scale, offset and angle and turns the settings into
 * percentages; ApplyTo makes the return trip onto a material, testing for mixed values on the way.
 * In between, MergeWith folds the edits of several slots into one, and CopyText and PasteText
 * carry the values as text in the order of the Field enum.
 */
#include "catalog/MaterialEdit.h"

#include "core/Caption.h"
#include "core/Mat4.h"
#include "render/DefaultTextures.h"
#include "render/Material.h"
#include "render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <vector>

namespace {
constexpr float kFullTurn = 6.2831855f;

// Halves away from zero, as the dialog has always rounded.
int Round(double v) { return int(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5)); }
bool Near(float a, float b) { return std::fabs(a - b) <= 1e-5f; }

UvMatrix RowsOf(const Material& m)
{
    UvMatrix uv;
    std::copy_n(m.UVMat0, 4, uv.u);
    std::copy_n(m.UVMat1, 4, uv.v);
    return uv;
}
} // namespace

int MaterialEdit::Clamp(int field, int value)
{
    return std::clamp(value, kMin[size_t(field)], kMax[size_t(field)]);
}

Texture* MaterialEdit::GetTexture() const { return static_cast<Texture*>(texture.Get()); }

void MaterialEdit::SetTexture(Texture* t)
{
    // Even a null picture ends the mixed state: null with the flag clear means no picture, null
    // with the flag set means several.
    texture.Reset(t);
    textureMixed = false;
}

std::wstring MaterialEdit::TextureName() const
{
    const Texture* t = GetTexture();
    return t ? t->name : std::wstring();
}

void MaterialEdit::FromMaterials(const Material& source, const Material& replacement)
{
    SetTexture(replacement.GetColorTexture());
    Vec2 scale, offset;
    float angle = 0;
    DecomposeUvMatrix(RowsOf(replacement), scale, offset, angle);
    // The shown percentage is the inverse of the matrix scale, so 0.5 gives 200. A scale near zero
    // is replaced by 0.00001 to keep the division finite, and the result is then capped at 500.
    const float su = std::fabs(scale.x) < 1e-5f ? 1e-5f : scale.x;
    int s = Round(std::fabs(1.0 / su) * 100);
    values[kScale] = s <= 1 ? 1 : s > 499 ? 500 : s;
    // The angle is first brought into one turn, so a quarter turn backwards shows as 270. The
    // clamp below catches 359.7 degrees, which would round to 360.
    while (angle < 0)
        angle += kFullTurn;
    while (angle >= kFullTurn)
        angle -= kFullTurn;
    values[kAngle] = std::clamp(Round(angle * 57.295776), 0, 359);
    values[kOffsetX] = std::clamp(Round(std::fabs(offset.x) * 100), 0, 100);
    values[kOffsetY] = std::clamp(Round(std::fabs(offset.y) * 100), 0, 100);
    values[kMetallic] = int(replacement.Pbr[0] * 100);
    values[kSmoothness] = int(replacement.Pbr[1] * 100);
    values[kGlow] = int(replacement.Pbr[2] * 100);
    values[kTransparency] = 100 - int(replacement.GetOpacity() * 100);
    // Opacity and the three Pbr values alone decide this; a different picture or texture matrix
    // still counts as default.
    bool same = Near(replacement.GetOpacity(), source.GetOpacity());
    for (int i = 0; i < 3; ++i)
        same = same && Near(replacement.Pbr[i], source.Pbr[i]);
    values[kUseDefault] = same ? 1 : 0;
}

void MaterialEdit::ApplyTo(const Material& source, Material& m) const
{
    // Only a new picture: putting a material's own picture on it again would whiten its colour.
    if (Texture* t = GetTexture(); t && t != m.GetColorTexture())
        m.SetColorTexture(t);
    Vec2 scale, offset;
    float angle = 0;
    DecomposeUvMatrix(RowsOf(m), scale, offset, angle);
    if (values[kScale] != kMixed)
        scale.x = 100.0f / float(std::max(values[kScale], 1));
    scale.y = scale.x;
    if (values[kOffsetX] != kMixed)
        offset.x = float(values[kOffsetX]) / 100;
    if (values[kOffsetY] != kMixed)
        offset.y = float(values[kOffsetY]) / 100;
    if (values[kAngle] != kMixed)
        angle = float(values[kAngle]) * 0.017453292f;
    UvMatrix uv;
    ComposeUvMatrix(uv, scale, offset, angle);
    std::copy_n(uv.u, 4, m.UVMat0);
    std::copy_n(uv.v, 4, m.UVMat1);

    // There are three cases: 0 writes the edited settings, 1 takes them back from the source, and
    // mixed enters neither branch, so m keeps its own.
    if (values[kUseDefault] == 0) {
        const int pbr[3] = {values[kMetallic], values[kSmoothness], values[kGlow]};
        for (int i = 0; i < 3; ++i)
            if (pbr[i] != kMixed)
                m.Pbr[i] = float(pbr[i]) / 100;
        m.NoPbrTex = 1;
        m.SetDetailTexture(DefaultTextures::Get(DefaultTextures::kWhite));
        if (values[kTransparency] != kMixed)
            m.SetAlpha(float(100 - values[kTransparency]) / 100);
    } else if (values[kUseDefault] == 1) {
        m.NoPbrTex = 0;
        std::copy_n(source.Pbr, 3, m.Pbr);
        m.SetAlpha(source.GetOpacity());
        m.Cull = source.Cull;
        m.Clamp = source.Clamp;
        m.SetShader(source.GetShader() > 0 ? source.GetShader() : MeshShader);
    }
    // This comes after the branches because both can change the alpha. A transparency of 6 gives
    // 0.94 and the alpha shader, 5 gives 0.95 and the plain one; a material with some other shader
    // keeps it.
    const float alpha = m.GetColor()[3];
    if (alpha < 0.95f && m.GetShader() == MeshShader)
        m.SetShader(AlphaMeshShader);
    else if (alpha >= 0.95f && m.GetShader() == AlphaMeshShader)
        m.SetShader(MeshShader);
}

bool MaterialEdit::IsComplete() const
{
    return !textureMixed && std::none_of(values.begin(), values.end(), [](int v) { return v == kMixed; });
}

void MaterialEdit::MergeWith(const MaterialEdit& other)
{
    if (GetTexture() != other.GetTexture() || other.textureMixed) {
        // SetTexture clears the flag, so the flag has to be set after it.
        SetTexture(nullptr);
        textureMixed = true;
    }
    // A mixed value stays mixed: merging 40, 60 and 40 gives -1 at the second step, and -1 against
    // the last 40 is again a difference.
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] != other.values[i])
            values[i] = kMixed;
}

std::wstring MaterialEdit::CopyText() const
{
    const auto& v = values;
    wchar_t numbers[160];
    std::swprintf(numbers, 160, L"?%d?%d?%d?%d?%d?%d?%d?%d?%d?%d", int(kFieldCount), v[kScale], v[kAngle],
                  v[kOffsetX], v[kOffsetY], v[kUseDefault], v[kMetallic], v[kSmoothness], v[kTransparency], v[kGlow]);
    return TextureName() + numbers;
}

std::wstring MaterialEdit::PasteText(const std::wstring& text)
{
    if (text.find(L'?') == std::wstring::npos)
        return text;
    std::vector<std::wstring> pieces;
    SplitString(text.c_str(), pieces, L'?');
    // For example, "Oak?9?200?90?0?0?1?0?0?0?0" has 11 pieces and sets scale 200 and angle 90. The
    // texture member is not touched; the caller gets the name and has to find the picture.
    if (pieces.size() == 2 + kFieldCount && std::wcstol(pieces[1].c_str(), nullptr, 10) == kFieldCount) {
        // Values from another program or a hand-edited text are held to the dialog's ranges.
        for (size_t i = 0; i < kFieldCount; ++i) {
            // Text that is not a number reads as 0, which for the scale is then raised to 1. The
            // wide clamp comes before the cast so that a huge long cannot change its value when
            // narrowed to int.
            const long v = std::wcstol(pieces[i + 2].c_str(), nullptr, 10);
            if (v != kMixed)
                values[i] = Clamp(int(i), int(std::clamp(v, -100000L, 100000L)));
        }
    }
    return pieces[0];
}
