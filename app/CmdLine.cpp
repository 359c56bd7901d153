/*
 * Sorts program arguments into switches and plain parameters and stores them in the LaunchOptions
 * it was given. A switch sets a flag or, through m_next, decides how the plain parameters after it
 * are understood, so the order of arguments matters. Design paths are stored through
 * SetDesignPath, which holds the length limit. MakePathsAbsolute belongs after parsing: it reads
 * the stored paths and overwrites m_next.
 */
#include "app/CmdLine.h"

#include "app/LaunchOptions.h"
#include "core/TextConv.h"
#include "core/TextCompare.h"
#include "document/PathUtils.h"

#include <algorithm>
#include <cwctype>
#include <filesystem>

namespace {

// The names that also count as switches after "/". ParseParam tests the same names on its own: one
// added only there would work with "-" but be taken for a path with "/".
const std::wstring_view kSwitches[] = {L"exportsamples", L"testmenu",       L"autotest",
                                       L"editdesign",    L"importdesign",   L"devicerecovery"};
constexpr std::wstring_view kAuthor = L"author=";

// The decimal number at the start (leading blanks and a sign allowed), 0 when there is none;
// out of range values saturate.
int32_t ReadNumber(std::wstring_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == L' ' || text[i] == L'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+'))
        negative = text[i++] == L'-';
    int64_t value = 0;
    // Capped at every digit, so a long number cannot overflow the 64-bit value. The cap is one
    // above INT32_MAX to let -2147483648 through; the clamp below turns a positive 99999999999
    // into 2147483647.
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i)
        value = std::min<int64_t>(value * 10 + (text[i] - L'0'), 2147483648LL);
    value = negative ? -value : value;
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

void MakeAbsolute(std::wstring& path)
{
    // An empty path means that none was given and must stay empty, not become the working folder.
    if (path.empty())
        return;
    std::error_code ec;
    const std::filesystem::path native = WideToUtf8(path);
    // In the working folder /work, "a/../b.swd" becomes "/work/b.swd". A path that is already
    // absolute is kept as written, without being normalised.
    if (native.is_relative())
        path = Utf8ToWide(std::filesystem::absolute(native, ec).lexically_normal().string());
}

} // namespace

void CmdLine::MakePathsAbsolute()
{
    // Compared before the conversions below change either path, while equal text still shows that
    // both came from one parameter.
    const bool editing = !m_options.EditDesignPath.empty() && m_options.EditDesignPath == m_options.DesignPath;
    MakeAbsolute(m_options.ResultFile);
    MakeAbsolute(m_options.EditDesignPath);
    MakeAbsolute(m_options.RecoveryFile);
    // Taken out and stored again through SetDesignPath, so the length limit is applied to the full
    // path and not just to the shorter relative one.
    std::wstring design = std::move(m_options.DesignPath);
    MakeAbsolute(design);
    if (!design.empty()) {
        // The edit-design path is refused with the design path it equals, as when parsed.
        m_next = editing ? 3 : 0;
        SetDesignPath(design);
    }
}

bool CmdLine::IsSwitch(std::wstring_view argument)
{
    if (argument.empty())
        return false;
    // Anything that starts with "-" is a switch, known or not. After "/" the whole name must
    // match: "/autotest" is a switch, "/autotest/a.swd" a path. Only "author=" is matched as a
    // beginning, because its numbers follow.
    if (argument[0] == L'-')
        return true;
    if (argument[0] != L'/')
        return false;
    const std::wstring_view name = argument.substr(1);
    for (std::wstring_view known : kSwitches)
        if (EqualNoCase(name, known))
            return true;
    return StartsWithNoCase(name, kAuthor);
}

void CmdLine::ParseCommandLine(const std::vector<std::wstring>& arguments)
{
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::wstring& argument = arguments[i];
        const bool isSwitch = IsSwitch(argument);
        ParseParam(isSwitch ? std::wstring_view(argument).substr(1) : std::wstring_view(argument), isSwitch,
                   i + 1 == arguments.size());
    }
}

void CmdLine::ParseParam(std::wstring_view param, bool isSwitch, bool isLast)
{
    (void)isLast;
    // An unknown switch is ignored, and testmenu is accepted without effect. Switches that do not
    // set m_next leave it as it is, so they may stand between the parameters of another switch.
    if (isSwitch) {
        if (EqualNoCase(param, L"exportsamples"))
            m_options.ExportSamplesMode = true;
        else if (EqualNoCase(param, L"testmenu"))
            ;
        else if (EqualNoCase(param, L"autotest"))
            m_options.AutoTestMode = true;
        else if (EqualNoCase(param, L"editdesign"))
            m_next = 1;
        else if (EqualNoCase(param, L"importdesign")) {
            m_next = 1;
            m_options.ImportDesign = true;
        } else if (EqualNoCase(param, L"devicerecovery")) {
            m_options.DeviceRecovery = true;
            m_next = 4;
        } else if (StartsWithNoCase(param, kAuthor))
            ParseAuthor(param.substr(kAuthor.size()));
        return;
    }
    // After "-editdesign", the parameters "r.txt", "caller" and "a.swd" are stored as result file,
    // caller and design to edit, with m_next going from 1 to 3. It then stays at 3, and at 4 for a
    // recovery file, so a further plain parameter replaces the last one.
    switch (m_next) {
    case 0:
        // The other design program's designs are taken too, so that opening one says which
        // program it belongs to instead of passing over it in silence.
        if (ContainsNoCase(param, m_extension) || ContainsNoCase(param, L".swd") || ContainsNoCase(param, L".swh"))
            SetDesignPath(param);
        if (ContainsNoCase(param, L"data\\plant") && ContainsNoCase(param, L".bfm"))
            SetDesignPath(param);
        break;
    case 1:
        m_options.ResultFile = param;
        m_next = 2;
        break;
    case 2:
        m_options.CallerName = param;
        m_next = 3;
        break;
    case 3:
        // Stored before SetDesignPath runs, because a refusal there has to clear this field as
        // well.
        m_options.EditDesignPath = param;
        SetDesignPath(param);
        break;
    case 4:
        m_options.RecoveryFile = param;
        break;
    default:
        break;
    }
}

void CmdLine::SetDesignPath(std::wstring_view path)
{
    // A path cut short would name another file; a path that does not fit is refused whole.
    if (path.size() > LaunchOptions::kMaxDesignPath) {
        m_options.RefusedPath = path;
        m_options.DesignPath.clear();
        if (m_next == 3)
            m_options.EditDesignPath.clear();
        return;
    }
    m_options.DesignPath = path;
}

void CmdLine::ParseAuthor(std::wstring_view text)
{
    m_options.AuthorMode = true;
    m_options.AuthorWidth = ReadNumber(text);
    // Steps over the width's digits and then one character of any kind: "800x600" gives 800 and
    // 600. With "800" alone the height reads as 0.
    size_t i = 0;
    while (i < text.size() && text[i] >= L'0' && text[i] <= L'9')
        ++i;
    if (i < text.size())
        ++i;
    m_options.AuthorHeight = ReadNumber(text.substr(i));
    // A side below 100 turns the mode off again, which also covers missing numbers; the values
    // read stay in the options.
    if (m_options.AuthorWidth < 100 || m_options.AuthorHeight < 100)
        m_options.AuthorMode = false;
}
