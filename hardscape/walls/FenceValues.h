#pragma once

// The small conversions the fence and gate classes share: numbers from panel texts, texts of
// numbers, string-table texts with their "%s" filled, and part matrices written only when they
// change.
#include "core/Mat4.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "render/Model.h"
#include "render/Part.h"

#include <cmath>
#include <cwchar>
#include <string>

namespace fencevalues {

// The text read as a decimal number; 0 for anything that is no finite number.
inline float Number(const std::wstring& text)
{
    const float v = std::wcstof(text.c_str(), nullptr);
    return std::isfinite(v) ? v : 0.0f;
}

inline std::wstring FloatText(float v)
{
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"%f", double(v));
    return buffer;
}

inline std::wstring Fill(int id, const std::wstring& argument)
{
    return FormatWithText(StringTable::Text(uint32_t(id)), argument);
}

// Writes the part's local matrix only when some element differs by 1e-5 or more, so that an
// unchanged gate keeps its model's bounds and drawing data; a write marks the model changed.
inline void SetPartLocal(Part* part, const Mat4& m)
{
    if (!part || Mat4NearlyEqual(part->local, m, 1e-5f))
        return;
    part->local = m;
    if (part->owner)
        part->owner->MarkChanged();
}

} // namespace fencevalues
