#pragma once

// The import tests' log lines kept in memory for the test's scope. Names of their own: this
// folder's tests also link the program's log capture.
#include "core/Log.h"
#include "core/TextConv.h"
#include "core/tests/CoreHostOverlay.h"

#include <string>

namespace importlog {
inline std::wstring& Text()
{
    static std::wstring text;
    return text;
}
inline bool Contains(const std::string& text) { return Text().find(Utf8ToWide(text)) != std::wstring::npos; }
inline std::string All() { return WideToUtf8(Text()); }
inline void Clear() { Text().clear(); }
} // namespace importlog

class ImportLogLines : public CoreHostOverlay
{
public:
    ImportLogLines()
    {
        importlog::Clear();
        SetLogMuted(false);
    }
    void LogLine(std::wstring_view line) override { importlog::Text().append(line).append(L"\n"); }
};
