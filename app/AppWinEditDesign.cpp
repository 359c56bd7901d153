// The round trip of a design through a second instance of Sodwick Designer: the exchange files,
// the command line, and the wait for the process.
#include "app/App.h"
#include "app/AppWin.h"
#include "app/ProgramIdentity.h"
#include "core/AtomicFile.h"
#include "core/Edition.h"
#include "core/StringTable.h"
#include "core/TextConv.h"
#include "core/TextUtil.h"
#include "document/FileStream.h"
#include "document/FileUtils.h"
#include "document/PathUtils.h"
#include "platform/shell/ChildProcess.h"
#include "platform/window/WindowInputHold.h"

#include <cerrno>
#include <cstring>
#include <cwctype>
#include <fstream>
#include <iterator>

namespace {

constexpr size_t kCommandLineCapacity = 8192;
constexpr uint32_t kResultLineCapacity = 260;
constexpr int kWaitStepMs = 50;
// A design larger than this is no design a second instance could open either.
constexpr std::streamoff kMaxDesignCopy = std::streamoff(2) << 30;

std::wstring Quoted(const std::wstring& text) { return L"\"" + text + L"\""; }
std::wstring Native(const std::wstring& path) { return Utf8ToWide(NativePath(path).string()); }

// Blank-separated tokens; a double quote starts or ends a stretch in which blanks belong to the
// token. The quotes themselves are dropped.
std::vector<std::string> SplitCommandLine(const std::wstring& commandLine)
{
    std::vector<std::string> tokens;
    std::wstring token;
    bool quoted = false;
    bool any = false;
    for (wchar_t c : commandLine) {
        if (c == L'"') {
            quoted = !quoted;
            any = true;
        } else if ((c == L' ' || c == L'\t') && !quoted) {
            if (any)
                tokens.push_back(WideToUtf8(token));
            token.clear();
            any = false;
        } else {
            token += c;
            any = true;
        }
    }
    if (any)
        tokens.push_back(WideToUtf8(token));
    return tokens;
}

// Copies the design into the exchange file through a temporary file beside it.
bool CopyDesign(const std::wstring& from, const std::wstring& to)
{
    std::ifstream in(NativePath(from), std::ios::binary | std::ios::ate);
    if (!in)
        return false;
    const std::streamoff size = in.tellg();
    if (size < 0 || size > kMaxDesignCopy)
        return false;
    in.seekg(0);
    std::string bytes(static_cast<size_t>(size), '\0');
    if (!in.read(bytes.data(), size))
        return false;
    return WriteFileAtomically(NativePath(to), bytes.data(), bytes.size());
}

// The result file's first line as wtol reads it: blanks, a sign, digits; anything else 0.
long ReadResult(const std::wstring& path)
{
    FileStream file;
    if (!file.Open(path, 0, TextEncoding::Utf16))
        return 0;
    wchar_t line[kResultLineCapacity] = {};
    const uint32_t length = file.ReadLine(line, kResultLineCapacity);
    file.Close();
    std::wstring text(line, std::min<uint32_t>(length, kResultLineCapacity - 1));
    size_t i = 0;
    while (i < text.size() && std::iswspace(static_cast<wint_t>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
        negative = text[i++] == L'-';
    long value = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        if (value > 100000000L)
            return 0;
        value = value * 10 + (text[i] - L'0');
    }
    return negative ? -value : value;
}

} // namespace

bool AppWin::RunAndWait(const std::wstring& commandLine, bool minimise)
{
    const std::wstring cut = commandLine.substr(0, kCommandLineCapacity - 1);
    std::vector<std::string> tokens = SplitCommandLine(cut);
    if (tokens.empty()) {
        errno = ENOENT;
        return false;
    }
    const std::string program = tokens.front();
    tokens.erase(tokens.begin());
    return RunWordsAndWait(program, tokens, minimise);
}

bool AppWin::RunWordsAndWait(const std::string& program, const std::vector<std::string>& arguments, bool minimise)
{
    int error = 0;
    const int pid = shell::StartChildProcess(program, arguments, {}, &error);
    if (pid < 0) {
        errno = error;
        return false;
    }
    // The other program takes the mouse and the keys; this one keeps drawing its windows when
    // they are uncovered but hears nothing until the other has ended, and what was typed or
    // clicked meanwhile is dropped rather than run afterwards.
    WindowInputHold hold;
    AppWin* frame = Current();
    if (frame && !frame->HasWindow())
        frame = nullptr;
    const bool wasZoomed = frame && frame->IsZoomed();
    if (minimise && frame) {
        frame->ShowWindowState(SW_SHOWMINIMIZED);
        hold.Pump();
    }
    int ended = 0;
    while ((ended = shell::WaitChildProcess(pid, kWaitStepMs)) == 0)
        hold.Pump();
    // Back to the front, restored, whether or not it was minimised: the other program's window
    // was over it.
    if (frame)
        frame->ShowWindowState(wasZoomed ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    hold.RestoreWindows();
    return ended == 1;
}

bool AppWin::EditDesign(const std::wstring& designPath, std::wstring& designFile)
{
    designFile = MakeTempFileName(L".tmp");
    if (designFile.empty())
        return false;
    // The names are made ours by empty files, but the second instance reads an existing design
    // file as the design to edit and writes the result file itself: it finds neither unless a
    // design is handed over.
    RemoveFile(designFile);
    if (!designPath.empty()) {
        const std::wstring relative = MakeRelativePath(designPath);
        // A copy that fails would hand the second instance an empty design, which would come
        // back in place of the caller's: the exchange stops here instead.
        if (!relative.empty() && !CopyDesign(ResolvePath(relative), designFile)) {
            const int reason = errno;
            App::ErrorBoxRes(6138, Native(ResolvePath(relative)) + L" (" + Utf8ToWide(std::strerror(reason)) + L")", Handle());
            RemoveFile(designFile);
            return false;
        }
    }
    const std::wstring resultFile = MakeTempFileName(L".tmp");
    if (resultFile.empty()) {
        RemoveFile(designFile);
        return false;
    }
    RemoveFile(resultFile);
    // Each word goes to the second instance as one argument exactly as it stands: no shell and
    // no quoting, whatever a path holds. The caller names itself by its own full name.
    const std::wstring program = Native(ProgramFolder() + L"sodwick-designer");
    const std::vector<std::string> words = {"-editdesign", WideToUtf8(Native(resultFile)),
                                            WideToUtf8(TheEdition().ownNameYear), WideToUtf8(Native(designFile))};
    if (!RunWordsAndWait(WideToUtf8(program), words, true)) {
        const int code = errno;
        std::wstring parms = Quoted(program) + L" " + Utf8ToWide(words[0]);
        for (size_t i = 1; i < words.size(); ++i)
            parms += L" " + Quoted(Utf8ToWide(words[i]));
        const std::wstring details = L"err=" + std::to_wstring(static_cast<unsigned>(code)) + L", path=" +
                                     Quoted(program) + L", parms=" + parms;
        App::ErrorBoxRes(6138, details, Handle());
        RemoveFile(resultFile);
        RemoveFile(designFile);
        return false;
    }
    const long result = ReadResult(resultFile);
    RemoveFile(resultFile);
    if (result != 1) {
        RemoveFile(designFile);
        return false;
    }
    FileStream design;
    if (!design.Open(designFile, 0, TextEncoding::Utf16)) {
        App::Log("AppWin::EditDesign: Error reading %s (%s)", NativePath(designFile).string().c_str(), std::strerror(errno));
        RemoveFile(designFile);
        return false;
    }
    design.Close();
    return true;
}
