#include "render/TextureSpec.h"

#include "document/PathUtils.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cwchar>
#include <vector>

namespace {

std::vector<std::wstring> SplitAtStars(const std::wstring& text)
{
    std::vector<std::wstring> fields;
    size_t start = 0;
    for (;;) {
        const size_t star = text.find(L'*', start);
        std::wstring field = text.substr(start, star == std::wstring::npos ? std::wstring::npos : star - start);
        TrimWhiteSpace(field);
        fields.push_back(field);
        if (star == std::wstring::npos)
            return fields;
        start = star + 1;
    }
}

// Read as a 64-bit integer, the low 32 bits kept: "4294967276" and "-20" are both -20. Text
// that is no number reads as 0.
int64_t ReadInteger(const std::wstring& field)
{
    size_t i = 0;
    bool negative = false;
    if (i < field.size() && (field[i] == L'-' || field[i] == L'+'))
        negative = field[i++] == L'-';
    uint64_t value = 0;
    for (; i < field.size() && field[i] >= L'0' && field[i] <= L'9'; ++i)
        value = value * 10 + uint64_t(field[i] - L'0');
    return negative ? -int64_t(value) : int64_t(value);
}

int32_t Low32(const std::wstring& field) { return int32_t(uint32_t(uint64_t(ReadInteger(field)))); }

int Adjustment(const std::wstring& field) { return std::clamp(Low32(field), -100, 100); }

uint32_t ReadColor(const std::wstring& field)
{
    uint32_t value;
    if (!field.empty() && field[0] == L'C') {
        value = uint32_t(Low32(field.substr(1)));
    } else {
        // The older form keeps red in the third byte.
        const uint32_t v = uint32_t(Low32(field));
        value = (v & 0xFF00FF00u) | (v >> 16 & 255) | (v & 255) << 16;
    }
    return value ? value | 0xFF000000u : 0;
}

int HexDigit(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    return -1;
}

// At most two hexadecimal characters; stops at the first that is none.
uint32_t ReadHexPair(const std::wstring& text, size_t at)
{
    uint32_t value = 0;
    for (size_t i = at; i < at + 2 && i < text.size(); ++i) {
        const int d = HexDigit(text[i]);
        if (d < 0)
            break;
        value = value * 16 + uint32_t(d);
    }
    return value;
}

std::wstring Printf(const wchar_t* format, ...)
{
    wchar_t buffer[1024];
    va_list args;
    va_start(args, format);
    const int n = std::vswprintf(buffer, 1024, format, args);
    va_end(args);
    return n < 0 ? std::wstring() : std::wstring(buffer, size_t(n));
}

} // namespace

void ParseTextureSpec(const std::wstring& text, TextureSpec& spec)
{
    const std::wstring t = MakeRelativePath(text);
    spec.path = MakeRelativePath(StripPathOptions(t));
    spec.kind = 2;
    const std::vector<std::wstring> fields = SplitAtStars(t);
    if (fields.size() >= 2) {
        const int64_t k = ReadInteger(fields[1]);
        if (k == 0) {
            if (fields.size() == 3) {
                spec.kind = 0;
                spec.path.clear();
                spec.color = ReadColor(fields[2]);
            }
        } else if (k == 1) {
            if (fields.size() == 4) {
                spec.kind = 1;
                spec.path.clear();
                spec.startColor = ReadColor(fields[2]);
                spec.endColor = ReadColor(fields[3]);
            }
        } else if (k == 2) {
            if (fields.size() >= 6) {
                spec.brightness = Adjustment(fields[2]);
                spec.contrast = Adjustment(fields[3]);
                spec.saturation = Adjustment(fields[4]);
                spec.hue = Adjustment(fields[5]);
                spec.tint = fields.size() == 7 ? uint32_t(Low32(fields[6])) : 0;
            }
        } else {
            return;
        }
    }
    if (spec.kind == 2 && spec.tint == 0)
        spec.tint = ParseTintFromName(spec.path);
}

std::wstring FormatTextureSpec(const TextureSpec& spec)
{
    std::wstring p = MakeRelativePath(spec.path);
    if (const size_t star = p.find(L'*'); star != std::wstring::npos)
        p.resize(star);
    switch (spec.kind) {
    case 0: return Printf(L"*%d*C%u", 0, spec.color);
    case 1: return Printf(L"*%d*C%u*C%u", 1, spec.startColor, spec.endColor);
    case 2:
        if (!spec.HasAdjustments())
            return p;
        return Printf(L"%ls*%d*%u*%u*%d*%d*%u", p.c_str(), 2, uint32_t(spec.brightness), uint32_t(spec.contrast),
                      spec.saturation, spec.hue, spec.tint);
    default: return p;
    }
}

std::wstring FormatColorTextureSpec(uint32_t color)
{
    TextureSpec spec;
    spec.kind = 0;
    spec.color = color;
    return FormatTextureSpec(spec);
}

uint32_t ParseTintFromName(const std::wstring& name, std::wstring* nameWithoutTag)
{
    if (nameWithoutTag)
        *nameWithoutTag = name;
    const size_t at = name.find(L"_$T");
    if (at == std::wstring::npos || name.size() > 259)
        return 0;
    const std::wstring tag = name.substr(at);
    if (tag.size() <= 9 || tag[9] != L'.' || CompareNoCase(tag.substr(9), L".jpg") != 0)
        return 0;
    const uint32_t r = ReadHexPair(tag, 3), g = ReadHexPair(tag, 5), b = ReadHexPair(tag, 7);
    if (nameWithoutTag)
        *nameWithoutTag = name.substr(0, at) + tag.substr(9);
    return 0xFF000000u + b * 65536 + g * 256 + r;
}

void ParseTileGridFromName(const std::wstring& name, int* columns, int* rows)
{
    *columns = *rows = 1;
    const std::wstring file = GetFileName(name);
    std::wstring lower = file;
    for (wchar_t& c : lower)
        c = (c >= L'A' && c <= L'Z') ? wchar_t(c - L'A' + L'a') : c;
    const size_t dds = lower.find(L".dds");
    if (dds == std::wstring::npos)
        return;
    const size_t bar = file.rfind(L'_', dds);
    if (bar == std::wstring::npos || bar == 0)
        return;
    int a = 0, b = 0;
    size_t i = bar + 1;
    for (; i < dds && file[i] >= L'0' && file[i] <= L'9' && a < 100000; ++i)
        a = a * 10 + (file[i] - L'0');
    if (i >= dds || (file[i] != L'x' && file[i] != L'X'))
        return;
    for (++i; i < dds && file[i] >= L'0' && file[i] <= L'9' && b < 100000; ++i)
        b = b * 10 + (file[i] - L'0');
    if (i != dds || a <= 0 || b <= 0)
        return;
    *columns = a;
    *rows = b;
}
