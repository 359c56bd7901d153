#pragma once

// The line-oriented name=value stream through which objects, design documents and the other
// object files are written and read. Each reader expects its names in the order they were
// written: a name is found only when it is the next line (or when only lines tagged above the
// reader's skip level stand before it); otherwise the reader keeps its default and nothing is
// consumed. Binary blobs are lines of hexadecimal text.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class DataStream;
class Object;
struct Mat4;

class PersistStream
{
public:
    // Lines are read into a buffer of this many characters, terminator included.
    static constexpr uint32_t kLineCapacity = 32768;
    // Text values are cut to this length when written.
    static constexpr size_t kMaxTextLength = 32667;

    // The stream is neither owned nor closed.
    PersistStream(DataStream& stream, bool packCustomData = false);
    virtual ~PersistStream();
    PersistStream(const PersistStream&) = delete;
    PersistStream& operator=(const PersistStream&) = delete;

    DataStream& Stream() { return m_stream; }

    // Reading. Each returns whether the name was found; on false the caller keeps its default.
    bool ReadValue(std::wstring_view name, std::wstring& value, uint32_t skipLevel = 0);
    bool ReadString(std::wstring_view name, std::wstring& text, std::wstring_view defaultText = {},
                    uint32_t skipLevel = 0);
    bool ReadMultiline(std::wstring_view name, std::wstring& text, std::wstring_view defaultText = {});
    // Decimal, clamped to the 32-bit range.
    bool ReadInt(std::wstring_view name, int32_t& value, uint32_t skipLevel = 0);
    // Decimal as a 64-bit number, cut to 32 bits.
    bool ReadUnsigned(std::wstring_view name, uint32_t& value, uint32_t skipLevel = 0);
    bool ReadFloat(std::wstring_view name, float& value, uint32_t skipLevel = 0);
    // A colour in memory has red in the lowest byte; stored, it reads 0xAARRGGBB.
    bool ReadColor(std::wstring_view name, uint32_t& color, uint32_t skipLevel = 0);
    // "Xform"; the identity (and false) when missing.
    bool ReadXform(Mat4& matrix);
    // Scans forward to the "FileVersion" line; its value, or 0.
    uint32_t ReadFileVersion();
    // Reads a blob into block; returns its size, or 0 when it is missing, short, does not
    // inflate to its stated size, or is not expectedSize (-1 takes any size).
    uint32_t ReadBinary(std::vector<uint8_t>& block, int64_t expectedSize = -1);
    // Reads "Data0", "Data1", ... until size bytes are filled.
    bool ReadDataLines(std::vector<uint8_t>& block, uint32_t size);

    // Writing. A tag above 0 marks a line that readers of lower skip levels step over.
    void WriteValue(std::wstring_view name, std::wstring_view value, uint32_t tag = 0);
    // Cut at the length limit and at the first line break.
    void WriteString(std::wstring_view name, std::wstring_view text);
    // Line breaks (LF) stored as the character 8.
    void WriteMultiline(std::wstring_view name, std::wstring_view text);
    void WriteInt(std::wstring_view name, int32_t value);
    void WriteUnsigned(std::wstring_view name, uint32_t value);
    void WriteFloat(std::wstring_view name, float value);
    void WriteColor(std::wstring_view name, uint32_t color);
    void WriteVec4(std::wstring_view name, const float values[4]);
    void WriteXform(const Mat4& matrix);
    // "NumBytes", "UCNumBytes" and the data lines; compressed when that is smaller.
    void WriteBinary(const uint8_t* block, uint32_t size);
    void WriteDataLines(const uint8_t* block, uint32_t size);

    // Stored object handles (index, serial) to the objects that loading created for them.
    void MapObject(int32_t index, uint32_t serial, Object* object);
    Object* FindMappedObject(int32_t index, uint32_t serial) const;

    // The custom data of the design: its id and its package path below the user data folder.
    bool PackCustomData() const { return m_packCustomData; }
    const std::wstring& CustomDataId() const { return m_customDataId; }
    const std::wstring& CustomDataPackagePath() const { return m_customDataPackage; }

private:
    // Reads the next line into the line buffer; its length (0 for an empty line or the end).
    uint32_t NextLine();

    DataStream& m_stream;
    std::map<std::pair<int32_t, uint32_t>, Object*> m_objects;
    std::unique_ptr<wchar_t[]> m_line;
    bool m_packCustomData;
    std::wstring m_customDataId;
    std::wstring m_customDataPackage;
};

// "%.6f" without trailing zeros and point: 1.5, 2, -0.25, 0.
std::wstring FloatToText(float value);
