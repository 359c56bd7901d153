#include "objects/PersistValues.h"
#include "core/TextCompare.h"
#include "document/PersistStream.h"
#include "objects/ObjectHandle.h"

// The stream's own readings, which take plain numbers the short way with the library's results.
bool ReadIntValue(PersistStream& stream, std::wstring_view name, int& value)
{
    int32_t read = 0;
    if (!stream.ReadInt(name, read))
        return false;
    value = read;
    return true;
}

bool ReadUnsignedValue(PersistStream& stream, std::wstring_view name, uint32_t& value)
{
    return stream.ReadUnsigned(name, value);
}

bool ReadFloatValue(PersistStream& stream, std::wstring_view name, float& value)
{
    return stream.ReadFloat(name, value);
}

void WriteIntValue(PersistStream& stream, std::wstring_view name, int value) { stream.WriteInt(name, value); }

void WriteUnsignedValue(PersistStream& stream, std::wstring_view name, uint32_t value)
{
    stream.WriteUnsigned(name, value);
}

// "%.6f" without its trailing zeros, as the stream's own float text is.
void WriteFloatValue(PersistStream& stream, std::wstring_view name, float value) { stream.WriteFloat(name, value); }

void ReadObjectHandle(ObjectHandle& handle, PersistStream& stream)
{
    using namespace std::string_view_literals;  // names whose length is known without a call
    handle.Index = 0;
    handle.Magic = 0;
    ReadIntValue(stream, L"Index"sv, handle.Index);
    ReadUnsignedValue(stream, L"Magic"sv, handle.Magic);
}

bool SeekToLineStartingWith(PersistStream& stream, std::wstring_view prefix)
{
    // Kept for the thread: every object record of a design is found through here.
    thread_local std::wstring line;
    for (size_t position = stream.Tell(); stream.ReadLine(line); position = stream.Tell()) {
        if (line.size() >= prefix.size() &&
            EqualNoCase(std::wstring_view(line).substr(0, prefix.size()), prefix)) {
            stream.Seek(position);
            return true;
        }
    }
    return false;
}
