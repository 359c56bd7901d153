#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class PersistStream;
struct ObjectHandle;

// Number values of the name=value stream. A read that finds its key not next returns false and
// leaves the value untouched, so the caller's default stays.
bool ReadIntValue(PersistStream& stream, std::wstring_view name, int& value);          // clamped
bool ReadUnsignedValue(PersistStream& stream, std::wstring_view name, uint32_t& value); // 64-bit, cut
bool ReadFloatValue(PersistStream& stream, std::wstring_view name, float& value);
void WriteIntValue(PersistStream& stream, std::wstring_view name, int value);
void WriteUnsignedValue(PersistStream& stream, std::wstring_view name, uint32_t value);
// "%.6f" without trailing zeros and point: 6.0 is written "6".
void WriteFloatValue(PersistStream& stream, std::wstring_view name, float value);

// Reads forward to the first line that begins, without regard to case, with the prefix (a
// section key and its "=") and sets the stream back to the start of that line; false at the
// end of the stream, which is where it is left then.
bool SeekToLineStartingWith(PersistStream& stream, std::wstring_view prefix);

// "Index" and "Magic" in this order; a key that is not next gives 0 for its field.
void ReadObjectHandle(ObjectHandle& handle, PersistStream& stream);
