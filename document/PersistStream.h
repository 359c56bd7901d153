#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct Mat4;
class Control;
struct ObjectHandle;

// The name=value line stream of design documents. Each reader expects its keys in the order
// they were written; a key that is not next leaves the stream where it was and the caller keeps
// its default. This holds the lines in memory; the file-backed stream replaces it.
class PersistStream
{
public:
    PersistStream() = default;
    // Reads the given text, one line per CR LF or LF.
    explicit PersistStream(std::wstring_view text);

    // The value of the next line when its name (case-insensitive) is the key; lines tagged
    // "#n#" with n above skipLevel are skipped on the way.
    bool ReadValue(std::wstring_view name, unsigned skipLevel = 0);
    // The value of the last successful read (at most 32767 characters).
    const std::wstring& Value() const { return m_value; }
    bool ReadString(std::wstring_view name, std::wstring& text, std::wstring_view fallback);
    // As ReadString, turning every stored character 8 back into a line feed.
    bool ReadMultiline(std::wstring_view name, std::wstring& text, std::wstring_view fallback);

    void WriteValue(std::wstring_view name, std::wstring_view value, unsigned tag = 0);
    // The key "Xform": the 16 floats of a matrix, comma-separated; identity when missing.
    void WriteXform(const Mat4& m);
    Mat4 ReadXform();
    // Cut at 32667 characters and at the first CR or LF.
    void WriteString(std::wstring_view name, std::wstring_view text);
    // Every line feed stored as the character 8.
    void WriteMultiline(std::wstring_view name, std::wstring_view text);

    // The underlying line stream: one raw line (false at the end), position, seek back.
    bool ReadLine(std::wstring& line);
    size_t Tell() const { return m_position; }
    void Seek(size_t position) { m_position = position; }
    // Characters the stream holds in all; counts read from it cannot sensibly exceed it.
    size_t Size() const;

    // Written text, lines ended by CR LF.
    std::wstring Text() const;

    // Stored handles of the objects read so far, to the objects created for them.
    std::map<ObjectHandle, Control*>& ObjectMap() { return m_objectMap; }

private:
    std::vector<std::wstring> m_lines;
    size_t m_position = 0;
    std::wstring m_value;
    std::map<ObjectHandle, Control*> m_objectMap;
};
