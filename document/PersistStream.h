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

class Control;
class DataStream;
class DynMemStream;
struct Mat4;
struct ObjectHandle;

class PersistStream
{
public:
    // Lines are read into a buffer of this many characters, terminator included. Both limits
    // count UTF-16 units, as the lines are stored: a character above U+FFFF counts twice.
    static constexpr uint32_t kLineCapacity = 32768;
    // Text values are cut to this length when written.
    static constexpr size_t kMaxTextLength = 32667;

    // The stream is neither owned nor closed.
    explicit PersistStream(DataStream& stream, bool packCustomData = false);
    // A stream of its own in memory: empty for writing, or holding the text (lines ended by
    // CR LF or LF) for reading.
    PersistStream();
    explicit PersistStream(std::wstring_view text);
    virtual ~PersistStream();
    PersistStream(const PersistStream&) = delete;
    PersistStream& operator=(const PersistStream&) = delete;

    DataStream& Stream() { return *m_stream; }

    // Reading. Each returns whether the name was found; on false the caller keeps its default.
    bool ReadValue(std::wstring_view name, std::wstring& value, uint32_t skipLevel = 0);
    // As above, keeping the value for Value() (at most 32767 characters).
    bool ReadValue(std::wstring_view name, uint32_t skipLevel = 0);
    const std::wstring& Value() const { return m_value; }
    // As above, the value left where the line was read, without a copy: it lasts until the next
    // read, and the character after it is a 0.
    bool ReadValueInPlace(std::wstring_view name, std::wstring_view& value, uint32_t skipLevel = 0);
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

    // Moves forward to the line of the key (its name and "="), so that the next read takes it
    // however many lines lie before it. The search ends at a line beginning with stop (a
    // section or record header) or at the end; then the stream goes back to where it was, the
    // keys and objects after it still to be read, and the result is false.
    bool SeekKey(std::wstring_view key, std::wstring_view stop = L"[");

    // The underlying lines: one raw line (false at the end), the position, seeking back.
    bool ReadLine(std::wstring& line);
    size_t Tell() const;
    void Seek(size_t position);
    // Bytes the stream holds in all; counts read from it cannot sensibly exceed it.
    size_t Size() const;
    // The written text of a stream of its own, lines ended by CR LF.
    std::wstring Text() const;

    // Stored handles of the objects read so far, to the objects created for them.
    std::map<ObjectHandle, Control*>& ObjectMap() { return m_objectMap; }

    // File references. A reference into the user's custom-data folder is stored, while custom
    // data is packed, under its name inside the design's own package (PackPath).
    void WritePath(std::wstring_view name, std::wstring_view path);
    // Reads a reference and mounts the design package it points into (SetCustomDataPath).
    bool ReadPath(std::wstring_view name, std::wstring& path, std::wstring_view defaultPath = {});
    // The text to store for a path. While packing, a file of the custom-data folder is read at
    // once and recorded under its packed name, with its preview and resource description when
    // they exist; a file that cannot be read keeps its own reference.
    std::wstring PackPath(std::wstring_view path);
    // A path read from a design that points into its package ("Custom Data\scene\custom<id>_")
    // mounts that package once and turns packing on, so that saving packs the files again.
    void SetCustomDataPath(std::wstring_view path);

    // The custom data of the design: its id and its package path below the user data folder.
    bool PackCustomData() const { return m_packCustomData; }
    void SetPackCustomData(bool on) { m_packCustomData = on; }
    const std::wstring& CustomDataId() const { return m_customDataId; }
    const std::wstring& CustomDataPackagePath() const { return m_customDataPackage; }

    // One file recorded for the package: the reference as found, its packed name and its bytes
    // as stored in their source (scrambled says whether they are).
    struct CustomFile
    {
        std::wstring path;
        std::wstring packed;
        std::vector<uint8_t> stored;
        bool scrambled = false;
    };
    struct NoCaseLess
    {
        bool operator()(const std::wstring& a, const std::wstring& b) const;
    };
    // Keyed by the reference without options; one entry however many objects use the file.
    using CustomFileMap = std::map<std::wstring, CustomFile, NoCaseLess>;
    const CustomFileMap& CustomFiles() const { return m_customFiles; }

private:
    // Reads the next line into the line buffer; its length (0 for an empty line or the end).
    uint32_t NextLine();
    // Copies the stored bytes of a custom file into the map; false when it cannot be read.
    bool RecordCustomFile(const std::wstring& key, const std::wstring& packed);

    std::unique_ptr<DynMemStream> m_own;
    DataStream* m_stream;
    std::map<ObjectHandle, Control*> m_objectMap;
    std::unique_ptr<wchar_t[]> m_line;
    // The line buffer holds the line read from this position (to that end, of that length) while
    // nothing else has written it: a value that is not there leaves the stream where it was, and
    // the next name asked for would read the same line again.
    uint64_t m_lineStart = UINT64_MAX;
    uint64_t m_lineEnd = 0;
    uint32_t m_lineLength = 0;
    std::wstring m_value;
    bool m_packCustomData;
    std::wstring m_customDataId;
    std::wstring m_customDataPackage;
    CustomFileMap m_customFiles;
};
