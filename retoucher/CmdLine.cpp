#include "retoucher/CmdLine.h"

#include "retoucher/App.h"
#include "retoucher/TextUtils.h"

#include "core/TextConv.h"
#include "document/PathUtils.h"

#include <filesystem>
#include <system_error>

namespace retoucher {

std::wstring CommandLinePath(std::wstring_view word)
{
    if (word.empty())
        return {};
    // A path in the program's own form (a design program passes those) stays as it is.
    if (word.front() == L'\\' || (word.size() > 1 && word[1] == L':'))
        return std::wstring(word);
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(WideToUtf8(word)), error);
    return error ? std::wstring(word) : FromNativePath(absolute.string());
}

void CmdLine::ParseParam(std::wstring_view param, bool isFlag, bool)
{
    if (isFlag) {
        if (CompareNoCase(param, L"exec") == 0)
            m_state = 5;
        return;
    }
    App& app = *m_app;
    switch (m_state) {
    case 0:
        // Any file is the picture, whatever its name: the reader goes by what the file holds, as
        // it does for File Open's "All files", and a file it cannot open is refused in a box
        // that says why, never passed over for an empty new picture.
        app.targetPath = CommandLinePath(param);
        app.workingCopy = app.targetPath;
        break;
    case 5: app.resultFile = CommandLinePath(param); m_state = 6; break;
    case 6: app.callerName = std::wstring(param); m_state = 7; break;
    case 7: app.saveFolder = CommandLinePath(param); m_state = 8; break;
    // Paths keep their full length here: nothing below limits a path to 259 characters.
    case 8: app.targetPath = CommandLinePath(param); m_state = 9; break;
    case 9: app.workingCopy = CommandLinePath(param); m_state = 0; break;
    default: m_state = 0; break;
    }
}

void CmdLine::ParseArguments(const std::vector<std::wstring>& arguments)
{
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::wstring& word = arguments[i];
        const bool last = i + 1 == arguments.size();
        // Exchange words may be empty (an empty caller) and still count.
        if (m_state >= 5) {
            ParseParam(word, false, last);
            continue;
        }
        if (word.size() > 1 && word.front() == L'-')
            ParseParam(std::wstring_view(word).substr(1), true, last);
        else if (CompareNoCase(word, L"/exec") == 0)
            ParseParam(L"exec", true, last);
        else
            ParseParam(word, false, last);
    }
}

} // namespace retoucher
