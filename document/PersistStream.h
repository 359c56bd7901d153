#pragma once

// The name=value line stream of design documents and shape files, kept to what the shape code
// uses while the streams themselves are being built: an in-memory list of lines that is written
// or read in order.

#include "core/Mat4.h"

#include <cstddef>
#include <string>
#include <vector>

class PersistStream
{
public:
    PersistStream() = default;  // for writing
    explicit PersistStream(std::vector<std::wstring> lines);

    // Takes the next line when its name equals the key (without regard to case); otherwise
    // consumes nothing and returns false so that the caller keeps its default.
    bool ReadValue(const wchar_t* key);
    const std::wstring& Value() const { return m_value; }
    bool ReadString(const wchar_t* key, std::wstring& out, const wchar_t* defaultValue);
    Mat4 ReadXform();
    // Characters not yet read: a bound on what the rest of the stream can still describe.
    size_t RemainingSize() const;

    void WriteValue(const wchar_t* key, const std::wstring& value);
    void WriteXform(const Mat4& m);

    const std::vector<std::wstring>& Lines() const { return m_lines; }

private:
    std::vector<std::wstring> m_lines;
    size_t m_next = 0;
    std::wstring m_value;
    size_t m_remaining = 0;
};
