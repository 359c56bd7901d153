// The fence's style block and the style files around it.
#include "core/Log.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "document/DataStream.h"
#include "document/FileStream.h"
#include "document/MemStream.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "document/SaveTempFile.h"
#include "document/SuperFileMgr.h"
#include "hardscape/decks/PostCapMgr.h"
#include "hardscape/walls/Fence.h"
#include "objects/DesignHost.h"
#include "platform/window/MessageBox.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr const wchar_t* kDefaultCap = L"Pyramid1";

void ReportError(int stringId, const std::wstring& path)
{
    TheDesignHost().ErrorBoxRes(stringId, ShownPath(path));
}

// The class name as a style file carries it: one line, no longer than a stored text.
std::wstring ClassLine(const wchar_t* name)
{
    std::wstring text = name;
    const size_t brk = text.find_first_of(L"\r\n");
    if (brk != std::wstring::npos)
        text.resize(brk);
    if (text.size() > PersistStream::kMaxTextLength)
        text.resize(PersistStream::kMaxTextLength);
    return text;
}


} // namespace

// The keys here must match those of ReadStyleProps. The cap is stored by its name, not its number,
// so the stored text does not depend on the order of the cap list.
void Fence::WriteStyleProps(PersistStream& stream) const
{
    stream.WriteFloat(L"PostHeight", PostHeight);
    stream.WriteFloat(L"BoardWidth", BoardWidth);
    stream.WriteFloat(L"BoardHeight", BoardHeight);
    stream.WriteFloat(L"BoardSpacing", BoardSpacing);
    stream.WriteFloat(L"BoardOffset", BoardOffset);
    stream.WriteFloat(L"PostSpacing", PostSpacing);
    stream.WriteFloat(L"RailOffset", RailOffset);
    stream.WriteInt(L"RailStyle", RailStyle);
    stream.WriteInt(L"BoardStyle", BoardStyle);
    PostCapMgr& caps = PostCapMgr::Get();
    // Cap styles sit one place further on in the name list: CapStyle 2 is written as names[3]. An
    // index outside the list gives an empty name.
    const int entry = CapStyle + 1;
    stream.WriteValue(L"CapStyle", entry >= 0 && entry < caps.Count() ? caps.names[size_t(entry)] : std::wstring());
    stream.WriteInt(L"NumRails", NumRails);
    stream.WritePath(L"Texture", TextureName);
    stream.WriteInt(L"ShadowBox", ShadowBox);
}

// Every number is set to 0 before its key is read, so a value the stream does not supply cannot
// linger from the fence's former style. StyleTexture is set in any case, but the fence takes it on
// only with applyTexture.
bool Fence::ReadStyleProps(PersistStream& stream, bool applyTexture)
{
    using namespace std::string_view_literals;  // names whose length is known without a call
    auto readFloat = [&stream](std::wstring_view key, float& value) {
        value = 0.0f;
        stream.ReadFloat(key, value);
    };
    auto readInt = [&stream](std::wstring_view key, int& value) {
        value = 0;
        stream.ReadInt(key, value);
    };
    readFloat(L"PostHeight"sv, PostHeight);
    readFloat(L"BoardWidth"sv, BoardWidth);
    readFloat(L"BoardHeight"sv, BoardHeight);
    readFloat(L"BoardSpacing"sv, BoardSpacing);
    readFloat(L"BoardOffset"sv, BoardOffset);
    readFloat(L"PostSpacing"sv, PostSpacing);
    readFloat(L"RailOffset"sv, RailOffset);
    readInt(L"RailStyle"sv, RailStyle);
    readInt(L"BoardStyle"sv, BoardStyle);
    thread_local std::wstring cap;  // kept for the thread: a design reads thousands of styles
    // The text outlives the call, so without this reset a style that supplies no cap would inherit
    // the one read before it.
    cap = kDefaultCap;
    stream.ReadValue(L"CapStyle"sv, cap);
    const int found = PostCapMgr::Get().FindName(cap);
    // Undoes the shift made on writing: index 4 becomes style 3, while any index up to 1, negative
    // ones included, becomes style 0.
    CapStyle = found <= 1 ? 0 : found - 1;
    readInt(L"NumRails"sv, NumRails);
    StyleTexture = kDefaultStyleTexture;
    stream.ReadPath(L"Texture"sv, StyleTexture, kDefaultStyleTexture);
    int shadow = 0;
    stream.ReadInt(L"ShadowBox"sv, shadow);
    ShadowBox = shadow > 0;
    // Runs after all the reads, because the values come from the stream unchecked, and before the
    // texture is applied.
    ClampStyleValues();
    if (applyTexture)
        SetTexture(StyleTexture);
    return true;
}

// Style must already name the file. When it cannot be opened the user sees an error box and the
// fence keeps its present values. The class line is read first because WriteStyleFile puts it
// first.
bool Fence::LoadStyleFile(bool applyTexture)
{
    std::unique_ptr<MemStream> file = SuperFileMgr::Get().OpenRead(Style, TextEncoding::Utf16);
    if (!file) {
        Log("Error opening %ls", ShownPath(Style).c_str());
        ReportError(6138, Style);
        return false;
    }
    PersistStream stream(*file);
    std::wstring className;
    stream.ReadValue(L"[Class]", className);
    return ReadStyleProps(stream, applyTexture);
}

// Writes to a temporary file and commits it to the resolved path only when every step before has
// succeeded; a failed write never reaches Commit.
bool Fence::WriteStyleFile(const std::wstring& path) const
{
    const std::wstring full = ResolvePath(path);
    SaveTempFile temp(full);
    if (temp.Path().empty())
        return false;
    FileStream file;
    if (!file.Open(temp.Path(), 1, TextEncoding::Utf16))
        return false;
    {
        // The inner scope ends the stream before the file under it is flushed and closed.
        PersistStream stream(file);
        stream.WriteValue(L"[Class]", ClassLine(ClassName()));
        WriteStyleProps(stream);
    }
    bool written = file.Flush();
    file.Close();
    // Asked after Close, so that a failure recorded while closing also stops the commit.
    written = written && !file.WriteFailed();
    return written && temp.Commit(full);
}

// Asks again after a path outside the custom style folder; cancelling, a failed write or a
// successful save ends the loop.
void Fence::SaveStyle()
{
    DesignHost& design = TheDesignHost();
    const std::wstring folder = UserDataFolder() + kCustomStyleFolder;
    std::error_code ec;
    // The folder is made before the dialog starts in it. With the error code a failure does not
    // throw, and the dialog is still shown.
    std::filesystem::create_directories(NativePath(folder), ec);
    for (;;) {
        std::wstring path;
        if (!design.ShowSaveStyleDialog(path, folder))
            return;
        if (!IsPathInsideFolder(path, folder)) {
            design.MessageBoxRes(6570, ShownPath(folder), MB_OK | MB_ICONWARNING);
            continue;
        }
        // The fence names the new file only once it is really there.
        if (!WriteStyleFile(path)) {
            Log("Error writing the fence style %ls", ShownPath(path).c_str());
            ReportError(6138, path);
            return;
        }
        Style = path;
        design.SetPanelRowText(13, path);
        return;
    }
}
