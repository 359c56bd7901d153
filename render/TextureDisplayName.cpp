/*
 * Parses a texture reference and chooses its text by kind: colours are put into a format from the
 * string table, other references show their path.
 */
#include "render/TextureDisplayName.h"

#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "render/TextureSpec.h"

#include <cwchar>

namespace {

std::wstring FormatColours(uint32_t id, std::initializer_list<uint32_t> colours)
{
    const std::wstring& format = LoadStr(id);
    // Six slots hold two colours, so the list may have at most two. The low byte comes first:
    // 0x00FF8040 gives 64, 128, 255.
    int v[6] = {};
    int n = 0;
    for (uint32_t c : colours) {
        v[n++] = int(c & 255);
        v[n++] = int(c >> 8 & 255);
        v[n++] = int(c >> 16 & 255);
    }
    wchar_t buffer[256];
    const int written = std::swprintf(buffer, 256, format.c_str(), v[0], v[1], v[2], v[3], v[4], v[5]);
    return written < 0 ? std::wstring() : std::wstring(buffer, size_t(written));
}

} // namespace

std::wstring GetTextureDisplayName(const std::wstring& texture)
{
    TextureSpec spec;
    ParseTextureSpec(texture, spec);
    if (spec.kind == 0)
        return FormatColours(10252, {spec.color});
    if (spec.kind == 1)
        return FormatColours(10253, {spec.startColor, spec.endColor});
    return spec.path;
}
