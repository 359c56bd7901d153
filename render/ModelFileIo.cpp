#include "render/ModelFileIo.h"

#include "core/TextConv.h"

namespace modelfile {

bool ReadUtf16(DataStream& s, uint32_t count, std::wstring& text)
{
    text.clear();
    if (count == 0xFFFFFFFFu && !ReadU32(s, count))
        return false;
    if (!Fits(s, count, 2))
        return false;
    std::u16string units(count, u'\0');
    if (!ReadBytes(s, units.data(), uint64_t(count) * 2))
        return false;
    while (!units.empty() && units.back() == u'\0')
        units.pop_back();
    // A zero inside the text ends it, as it does for every reader of the text.
    if (const size_t zero = units.find(u'\0'); zero != std::u16string::npos)
        units.resize(zero);
    text = Utf16ToWide(units);
    return true;
}

std::u16string Utf16WithZero(const std::wstring& text)
{
    std::u16string units = WideToUtf16(text);
    units.push_back(u'\0');
    return units;
}

} // namespace modelfile
