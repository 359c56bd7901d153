/*
 * Reads numbers out of preset entries and leaves the caller's value alone when the key is absent;
 * text without a leading number reads as 0 before any clamping.
 */
#include "settings/PresetValues.h"

#include "document/KeyValueFile.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cwchar>

long long LeadingWholeNumber(const wchar_t* text)
{
    const long long value = std::wcstoll(text, nullptr, 10);
    return std::clamp<long long>(value, INT_MIN, INT_MAX);
}

void ReadPresetFlag(const KeyValueFile& file, const wchar_t* key, bool& value)
{
    // Above zero is true, so -1 gives false.
    if (const KeyValueFile::Entry* entry = file.Find(key))
        value = LeadingWholeNumber(entry->value.c_str()) > 0;
}

void ReadPresetFloat(const KeyValueFile& file, const wchar_t* key, float& value, float min,
                     float max)
{
    const KeyValueFile::Entry* entry = file.Find(key);
    if (!entry)
        return;
    const double read = std::wcstod(entry->value.c_str(), nullptr);
    // An infinite or NaN entry is skipped, since clamp cannot hold a NaN; the old value stays.
    if (std::isfinite(read))
        value = float(std::clamp(read, double(min), double(max)));
}

void ReadPresetInt(const KeyValueFile& file, const wchar_t* key, int& value, int min, int max)
{
    if (const KeyValueFile::Entry* entry = file.Find(key))
        value = int(std::clamp<long long>(LeadingWholeNumber(entry->value.c_str()), min, max));
}

void ReadPresetColor(const KeyValueFile& file, const wchar_t* key, uint32_t& value)
{
    // Only the low 32 bits are kept: 4294967297 gives 1.
    if (const KeyValueFile::Entry* entry = file.Find(key))
        value = uint32_t(std::wcstoull(entry->value.c_str(), nullptr, 10) & 0xFFFFFFFFu);
}
