/*
 * Hands a picture to a separate editor program and picks up the path it was saved to. EditPicture
 * resolves the picture, lets DecidePictureEditTargets choose where the result may go, exports a
 * TGA working copy, and runs the editor until it ends. The answer comes back through a temporary
 * result file, which has to be read before it is removed. After a save, the old picture's
 * description may be copied beside the new file and the texture is reloaded. The path decision and
 * the line parser touch no files themselves.
 */
#include "app/PictureEditorExchange.h"

#include "app/App.h"
#include "app/AppWin.h"
#include "app/ProgramIdentity.h"
#include "catalog/ResourceInfoDb.h"
#include "core/Edition.h"
#include "core/Log.h"
#include "core/TextConv.h"
#include "document/FileUtils.h"
#include "document/PathUtils.h"
#include "render/TextureExport.h"

#include <cerrno>
#include <cstring>
#include <cwctype>
#include <fstream>

namespace {

// Counted before conversion: in 16-bit units for UTF-16 text, in bytes for 8-bit text.
constexpr size_t kMaxResultLine = 4096;

std::wstring FolderOf(const std::wstring& path)
{
    const PathParts parts = SplitPath(path);
    return parts.drive + parts.folder;
}

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

} // namespace

PictureEditTargets DecidePictureEditTargets(const std::wstring& full, const std::wstring& customData,
                                            const std::wstring& programFolder)
{
    PictureEditTargets result;
    const std::wstring folder = FolderOf(full);
    // Tested before the program folder, so a custom-data folder that lies inside the program
    // folder still counts as custom data. The empty check is needed because an empty prefix would
    // match every folder.
    if (!customData.empty() && StartsWithNoCase(folder, customData)) {
        result.saveFolder = folder;
        result.target = full;
        // A packed design's pictures ("Custom Data\scene\custom<id>_<n>\...") go to the
        // matching folder below the ordinary custom data.
        static const std::wstring kPacked = L"Custom Data\\scene\\custom";
        // Lower-casing goes character by character and keeps the length, so a position found in
        // lower is also valid in folder, whose original case is kept in the result.
        std::wstring lower = folder, key = kPacked;
        for (wchar_t& c : lower)
            c = wchar_t(std::towlower(c));
        for (wchar_t& c : key)
            c = wchar_t(std::towlower(c));
        const size_t at = lower.find(key);
        if (at != std::wstring::npos) {
            // Skips the first number, one separator and the second number. For "D:\Custom
            // Data\scene\custom12_3\Wood\" the rest is "\Wood\", which gives "D:\Custom
            // Data\Wood\" as the save folder.
            size_t i = at + key.size();
            while (i < folder.size() && IsDigit(folder[i]))
                ++i;
            if (i < folder.size())
                ++i;
            while (i < folder.size() && IsDigit(folder[i]))
                ++i;
            result.saveFolder = folder.substr(0, at) + L"Custom Data" + folder.substr(i);
        }
        AddTrailingBackslash(result.saveFolder);
        result.ok = true;
        return result;
    }
    if (!programFolder.empty() && StartsWithNoCase(folder, programFolder)) {
        // With a program folder of 18 characters and a picture folder of 32, n is 9 and the last
        // nine characters are kept. The sizes become int before the subtraction, so a short folder
        // gives a negative n instead of wrapping round. At zero or below, ok stays false and the
        // picture is refused.
        const int n = int(folder.size()) - int(programFolder.size()) - 5;
        if (n <= 0)
            return result;
        // Nothing is inserted between customData and the kept tail, so the separator has to come
        // from one of them.
        result.saveFolder = customData + folder.substr(folder.size() - size_t(n)) + L"Custom\\";
        const PathParts parts = SplitPath(full);
        std::wstring ext = parts.ext;
        if (CompareNoCase(ext, L".jpg") == 0)
            ext = L".bmp";
        else if (CompareNoCase(ext, L".dds") == 0)
            ext = L".tga";
        result.target = result.saveFolder + parts.name + ext;
        result.ok = true;
        return result;
    }
    result.saveFolder = folder;
    AddTrailingBackslash(result.saveFolder);
    result.target = full;
    result.ok = true;
    return result;
}

std::wstring ReadResultLine(const std::vector<uint8_t>& bytes)
{
    std::wstring line;
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        std::u16string units;
        // Testing i + 1 drops an odd byte left at the end.
        for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
            // Low byte first: the bytes 41 00 give 0x0041, the letter A.
            const char16_t unit = char16_t(bytes[i] | bytes[i + 1] << 8);
            if (unit == u'\r' || unit == u'\n' || unit == 0)
                break;
            units.push_back(unit);
            // Checked after the push, so a line of exactly 4096 units is accepted and the 4097th
            // makes the result empty.
            if (units.size() > kMaxResultLine)
                return {};
        }
        line = Utf16ToWide(units);
    } else {
        std::string text;
        for (uint8_t b : bytes) {
            if (b == '\r' || b == '\n' || b == 0)
                break;
            text.push_back(char(b));
            if (text.size() > kMaxResultLine)
                return {};
        }
        line = Utf8ToWide(text);
    }
    return line;
}

std::wstring ReadResultFile(const std::wstring& path)
{
    const std::filesystem::path native = NativePath(path);
    if (native.empty())
        return {};
    std::ifstream in(native, std::ios::binary);
    if (!in)
        return {};
    // A result file holds one path: what lies past the longest path is not read at all.
    std::vector<uint8_t> bytes(2 + (kMaxResultLine + 2) * 2);
    // The buffer takes 8198 bytes: the two-byte mark and 4098 units. That is enough for
    // ReadResultLine to see that a line is too long, so it is rejected and not cut short. A
    // shorter file sets the stream's fail state, but gcount still gives the bytes that arrived.
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    bytes.resize(size_t(in.gcount()));
    return ReadResultLine(bytes);
}

std::vector<std::wstring> PictureEditorArguments(const std::wstring& resultFile, const std::wstring& caller,
                                                 const std::wstring& saveFolder, const std::wstring& target,
                                                 const std::wstring& workingCopy)
{
    return {L"-exec", resultFile, caller, saveFolder, target, workingCopy};
}

bool CarryPictureInfoOver(ResourceInfoDb& db, const std::wstring& reference, const std::wstring& saved)
{
    const ResourceInfoFolder* entry = nullptr;
    const ResourceInfoRow* row = db.Lookup(reference, 0, &entry);
    // A record without values, or one whose table does not match it, describes nothing to
    // carry over.
    if (!row || !entry || row->values.empty() || entry->columns.size() != row->values.size() + 2)
        return false;
    // A separate table with the same columns and just this row, so the database's own folder entry
    // is left unchanged.
    ResourceInfoFolder table;
    table.folder = entry->folder;
    table.kind = entry->kind;
    table.columns = entry->columns;
    table.rows.push_back(*row);
    const PathParts parts = SplitPath(saved);
    const std::wstring info = parts.drive + parts.folder + parts.name + L".inf";
    // What the user (or an earlier edit) wrote there stays.
    const std::filesystem::path native = NativePath(info);
    if (native.empty() || std::ifstream(native, std::ios::binary).is_open())
        return false;
    return db.WriteInfoFile(info, table);
}

bool AppWin::RunAndWait(const std::wstring& executable, const std::vector<std::wstring>& arguments, bool minimise)
{
    const std::filesystem::path program = NativePath(executable);
    if (program.empty())
        return false;
    // No shell: each word is one argument exactly as given, whatever characters it holds.
    std::vector<std::string> words;
    // Converted one by one and never joined, so a path with spaces stays a single argument.
    for (const std::wstring& argument : arguments)
        words.push_back(WideToUtf8(argument));
    return RunWordsAndWait(program.string(), words, minimise);
}

// An empty result covers every way of ending without a saved picture: no relative path, a refused
// target, a failed export, an editor that did not run, or nothing saved. Only the editor that did
// not run brings up an error box here.
std::wstring AppWin::EditPicture(const std::wstring& picture, bool renderedPreview)
{
    (void)renderedPreview;
    const std::wstring relative = MakeRelativePath(picture);
    if (relative.empty())
        return {};
    // The name without options serves for the path, the export and the later description lookup,
    // so all three refer to the same picture.
    const std::wstring reference = StripPathOptions(relative);
    const std::wstring full = ResolvePath(reference);
    PictureEditTargets targets = DecidePictureEditTargets(full, App::DefaultFolders(10), ProgramFolder());
    if (!targets.ok)
        return {};
    CreateFolderTree(targets.saveFolder, true);
    const std::wstring workingCopy = MakeTempFileName(L".tga");
    if (workingCopy.empty() || !ExportTextureImage(workingCopy, reference, nullptr)) {
        RemoveFile(workingCopy);
        return {};
    }
    const std::wstring resultFile = MakeTempFileName(L".tmp");
    RestoreCurrentFolder();
    // Tested on the chosen target, so it applies whichever rule picked the folder: "Oak.bft" is
    // offered as "Oak.png".
    if (CompareNoCase(SplitPath(targets.target).ext, L".bft") == 0) {
        const PathParts parts = SplitPath(targets.target);
        targets.target = parts.drive + parts.folder + parts.name + L".png";
    }
    // A copy for the argument list only, because the decision's save folder ends with a backslash
    // and the editor is given it without one.
    std::wstring saveFolder = targets.saveFolder;
    RemoveTrailingBackslash(saveFolder);
    // The editor lies beside this program under its Linux name.
    const std::wstring editor = ProgramFolder() + L"sodwick-retoucher";
    Log("Editing %s in the picture editor", WideToUtf8(ShownPath(full)).c_str());
    // The result file exists empty (made new, so nobody else's file is used); the editor
    // replaces it when the picture was saved.
    // The editor names its caller by the caller's own full name, the photo program's too.
    if (!RunAndWait(editor, PictureEditorArguments(resultFile, TheEdition().ownNameYear, saveFolder,
                                                   targets.target, workingCopy),
                    false)) {
        App::ErrorBoxRes(6138, ShownPath(editor));
        RemoveFile(resultFile);
        RemoveFile(workingCopy);
        return {};
    }
    // What the editor wrote: an empty file (nothing saved) or the saved path.
    const std::wstring line = ReadResultFile(resultFile);
    RemoveFile(resultFile);
    RemoveFile(workingCopy);
    if (line.empty())
        return {};
    // The editor may have saved under another name than the one offered, so the steps below use
    // the path it reported and not targets.target.
    const std::wstring saved = ResolvePath(line);
    // The outcome is ignored on purpose of the flow: a picture without a carried-over description
    // still counts as saved.
    if (ResourceInfoDb* db = ResourceInfoDb::Instance())
        CarryPictureInfoOver(*db, reference, saved);
    App::ReloadTexture(saved);
    return saved;
}
