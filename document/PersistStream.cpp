#include "document/PersistStream.h"

#include "core/CoreMathStandIns.h"

#include <cwchar>
#include <cwctype>

PersistStream::PersistStream(std::vector<std::wstring> lines) : m_lines(std::move(lines))
{
    for (const std::wstring& line : m_lines)
        m_remaining += line.size() + 2;
}

bool PersistStream::ReadValue(const wchar_t* key)
{
    if (m_next >= m_lines.size())
        return false;
    const std::wstring& line = m_lines[m_next];
    const size_t eq = line.find(L'=');
    if (eq == std::wstring::npos)
        return false;
    const size_t keyLen = std::wcslen(key);
    if (eq != keyLen)
        return false;
    for (size_t i = 0; i < keyLen; ++i) {
        if (std::towlower(line[i]) != std::towlower(key[i]))
            return false;
    }
    m_value.assign(line, eq + 1, std::wstring::npos);
    m_remaining -= line.size() + 2;
    ++m_next;
    return true;
}

bool PersistStream::ReadString(const wchar_t* key, std::wstring& out, const wchar_t* defaultValue)
{
    if (ReadValue(key)) {
        out = m_value;
        return true;
    }
    out = defaultValue;
    return false;
}

Mat4 PersistStream::ReadXform()
{
    Mat4 m = kIdentityMatrix;
    if (!ReadValue(L"Xform"))
        return m;
    const wchar_t* p = m_value.c_str();
    for (int i = 0; i < 16; ++i) {
        wchar_t* end = nullptr;
        m.m[i] = std::wcstof(p, &end);
        if (end == p)
            break;
        p = *end == L',' ? end + 1 : end;
    }
    return m;
}

size_t PersistStream::RemainingSize() const { return m_remaining; }

void PersistStream::WriteValue(const wchar_t* key, const std::wstring& value)
{
    m_lines.push_back(std::wstring(key) + L"=" + value);
}

void PersistStream::WriteXform(const Mat4& m)
{
    std::wstring text;
    for (int i = 0; i < 16; ++i)
        text += FloatToText(m.m[i], i < 15 ? L',' : 0);
    WriteValue(L"Xform", text);
}
