#include "document/PersistStream.h"

#include "core/Mat4.h"

#include <cwchar>
#include "app/App.h"
#include "core/TextCompare.h"
#include "core/TextConv.h"
#include "core/TextUtil.h"
#include "objects/ObjectHandle.h"

#include <algorithm>

namespace {
constexpr size_t kMaxLine = 32767;
constexpr size_t kMaxText = 32667;

bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix)
{
    return text.size() >= prefix.size() && EqualNoCase(text.substr(0, prefix.size()), prefix);
}
} // namespace

PersistStream::PersistStream(std::wstring_view text)
{
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(L'\n', start);
        if (end == std::wstring_view::npos)
            end = text.size();
        std::wstring_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == L'\r')
            line.remove_suffix(1);
        m_lines.emplace_back(line.substr(0, kMaxLine));
        start = end + 1;
    }
}

bool PersistStream::ReadLine(std::wstring& line)
{
    if (m_position >= m_lines.size())
        return false;
    line = m_lines[m_position++];
    return true;
}

size_t PersistStream::Size() const
{
    size_t size = 0;
    for (const std::wstring& line : m_lines)
        size += line.size() + 2;
    return size;
}

bool PersistStream::ReadValue(std::wstring_view name, unsigned skipLevel)
{
    const size_t start = m_position;
    std::wstring line;
    while (ReadLine(line)) {
        std::wstring_view text = line;
        unsigned tag = 0;
        if (!text.empty() && text[0] == L'#') {
            tag = static_cast<unsigned>(std::wcstoul(line.c_str() + 1, nullptr, 10));
            const size_t second = text.find(L'#', 1);
            if (second != std::wstring_view::npos)
                text.remove_prefix(second + 1);
        }
        if (StartsWithNoCase(text, name) && text.size() > name.size() && text[name.size()] == L'=') {
            m_value.assign(text.substr(name.size() + 1));
            return true;
        }
        if (tag > skipLevel)
            continue;
        break;
    }
    m_position = start;
    return false;
}

bool PersistStream::ReadString(std::wstring_view name, std::wstring& text,
                               std::wstring_view fallback)
{
    const bool found = ReadValue(name);
    text = found ? m_value : std::wstring(fallback);
    return found;
}

bool PersistStream::ReadMultiline(std::wstring_view name, std::wstring& text,
                                  std::wstring_view fallback)
{
    const bool found = ReadString(name, text, fallback);
    if (found)
        std::replace(text.begin(), text.end(), L'\x08', L'\n');
    return found;
}

void PersistStream::WriteValue(std::wstring_view name, std::wstring_view value, unsigned tag)
{
    if (name.size() + value.size() + 4 >= kMaxLine + 1) {
        App::FatalError("Persist string exceeds max length: name='%s'", WideToUtf8(name).c_str());
        return;
    }
    std::wstring line;
    if (tag > 0)
        line = L"#" + std::to_wstring(tag) + L"#";
    line.append(name);
    line += L'=';
    line.append(value);
    m_lines.push_back(std::move(line));
    m_position = m_lines.size();
}

void PersistStream::WriteString(std::wstring_view name, std::wstring_view text)
{
    text = text.substr(0, kMaxText);
    text = text.substr(0, std::min(text.find(L'\r'), text.find(L'\n')));
    WriteValue(name, text);
}

void PersistStream::WriteMultiline(std::wstring_view name, std::wstring_view text)
{
    std::wstring stored(text.substr(0, kMaxText));
    std::replace(stored.begin(), stored.end(), L'\n', L'\x08');
    WriteValue(name, stored);
}

std::wstring PersistStream::Text() const
{
    std::wstring text;
    for (const std::wstring& line : m_lines) {
        text += line;
        text += L"\r\n";
    }
    return text;
}

void PersistStream::WriteXform(const Mat4& m)
{
    WriteValue(L"Xform", FloatsToText(m.m, 16, 0));
}

Mat4 PersistStream::ReadXform()
{
    Mat4 m = kIdentityMatrix;
    if (!ReadValue(L"Xform"))
        return m;
    const wchar_t* p = m_value.c_str();
    for (int i = 0; i < 16; ++i) {
        wchar_t* end = nullptr;
        const float v = std::wcstof(p, &end);
        if (end == p)
            break;
        m.m[i] = v;
        p = *end == L',' ? end + 1 : end;
    }
    return m;
}
