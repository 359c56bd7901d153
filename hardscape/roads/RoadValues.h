#pragma once

// The value texts of the sidewalk, curb and road rows and the width their curb-type undo keeps.
#include "document/PersistStream.h"
#include "objects/properties/PropUndoData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

namespace RoadValues {

inline int ParseInt(const std::wstring& text)
{
    const long v = std::wcstol(text.c_str(), nullptr, 10);
    return int(std::clamp(v, -2147483647L, 2147483647L));
}

// A number that is not finite keeps the old value: it would reach the mesher's divisions.
inline float ParseFloat(const std::wstring& text, float current)
{
    const float v = std::wcstof(text.c_str(), nullptr);
    return std::isfinite(v) ? v : current;
}

inline std::wstring FloatText(float v)
{
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"%f", double(v));
    return buffer;
}

inline PropUndoData FloatBlob(float value)
{
    std::vector<uint8_t> bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    return {bytes};
}

inline bool BlobFloat(const PropUndoData* undo, float& value)
{
    if (!undo || undo->empty() || (*undo)[0].size() < sizeof value)
        return false;
    std::memcpy(&value, (*undo)[0].data(), sizeof value);
    return std::isfinite(value);
}

// A design key's number; a missing key reads as 0.
inline float ReadNumber(PersistStream& stream, const wchar_t* key)
{
    std::wstring value;
    return stream.ReadValue(key, value) ? ParseFloat(value, 0.0f) : 0.0f;
}

inline int ReadInteger(PersistStream& stream, const wchar_t* key)
{
    int32_t value = 0;
    return stream.ReadInt(key, value) ? int(value) : 0;
}

} // namespace RoadValues
