// The open design as a document: opening, saving, backups, selection files and pasting them.
#include "core/Log.h"
#include "core/Mat4.h"
#include "core/ProgramClock.h"
#include "core/StringTable.h"
#include "core/TextConv.h"
#include "core/TextUtil.h"
#include "core/WaitCursor.h"
#include "document/ChangeRenderPriorityCmd.h"
#include "document/ChangeTopologyPriorityCmd.h"
#include "document/CustomData.h"
#include "document/CommandStack.h"
#include "document/CustomDataWriter.h"
#include "document/DefaultFolders.h"
#include "document/DesignVersion.h"
#include "zezav/ZezavBack.h"
#include "core/Edition.h"
#include "document/DocumentHost.h"
#include "document/FileDialogs.h"
#include "document/FileStream.h"
#include "document/PasteOffset.h"
#include "document/PasteCmd.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "document/ProgramIdentity.h"
#include "document/SaveTempFile.h"
#include "document/Scene.h"
#include "document/SpatialGrid.h"
#include "document/SuperFileMgr.h"
#include "document/WriteErrorText.h"
#include "objects/ClassIds.h"
#include "objects/CreatorRegistry.h"
#include "objects/DesignHost.h"
#include "objects/Object.h"
#include "plan/print/MatList.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "platform/window/MessageBox.h"
#include "render/RenderHost.h"
#include "render/View.h"
#include "settings/Settings.h"
#include "terrain/Terrain.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <cwchar>
#include <fcntl.h>
#include <sys/stat.h>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

constexpr int kUntitled = 7031;
constexpr int kPasteName = 57637;  // "Paste"
constexpr int kMirrorName = 1715;  // "Mirror"
constexpr int kTerrainToFront = 1010;
constexpr int kPersonalFolder = 11;
constexpr int kPriceListFolder = 9;
constexpr int kBackupFolder = 15;
constexpr float kViewMargin = 144;

// Paths in the log are the system's own ("/home/ann/a.swd").
std::string Utf8(const std::wstring& path) { return WideToUtf8(ShownPath(path)); }

const std::wstring& Untitled()
{
    static const std::wstring fallback = L"Untitled";
    const std::wstring& text = LoadStr(kUntitled);
    return text.empty() ? fallback : text;
}

// Counts an open or save operation for the whole of its scope.
struct Counting
{
    explicit Counting(int& count) : count(count) { ++count; }
    ~Counting() { --count; }
    Counting(const Counting&) = delete;
    Counting& operator=(const Counting&) = delete;
    int& count;
};

// The settings object the document reads and writes: the program's, or one of its own while
// none is published (command-line tools).
struct SettingsInUse
{
    SettingsInUse()
    {
        if (!Settings::Current())
            own = std::make_unique<Settings>();
    }
    Settings& operator*() const { return *Settings::Current(); }
    std::unique_ptr<Settings> own;
};

// Whether the design is whole: its object section holds only records of classes the program
// reads, up to the closing "END_OBJECTS", and, for a document in the form a save writes, the
// price list after it reaches its "[End]". A design cut short, or holding a record no class
// reads, would open as part of itself and be saved over the whole file; it is refused before the
// open design is emptied. The stream is left where it was.
bool DocumentWhole(PersistStream& stream, bool savedForm)
{
    using namespace std::string_view_literals;
    const size_t start = stream.Tell();
    std::wstring line;
    bool inSection = false;
    bool whole = false;
    while (stream.ReadLine(line)) {
        const std::wstring_view text = line;
        if (!inSection) {
            inSection = StartsWithNoCase(text, L"[SceneObjects]="sv);
            continue;
        }
        if (!StartsWithNoCase(text, L"[Class]="sv))
            continue;
        const std::wstring_view className = text.substr(8);
        if (EqualNoCase(className, L"END_OBJECTS"sv)) {
            whole = true;
            break;
        }
        if (!EqualNoCase(className, L"RoamviewCamera"sv) && !FindCreatorByName(className)) {
            Log("Control class %s not found", WideToUtf8(className).c_str());
            break;
        }
    }
    if (whole && savedForm) {
        bool priceList = false;
        whole = false;
        while (!whole && stream.ReadLine(line)) {
            if (!priceList)
                priceList = StartsWithNoCase(line, L"[PriceList]="sv);
            else
                whole = StartsWithNoCase(line, L"[End]"sv);
        }
    }
    stream.Seek(start);
    return whole;
}

// Halves go away from zero.
float NearestMultiple(float value, float step) { return std::round(value / step) * step; }

} // namespace

uint32_t Scene::FileVersion() { return TheEdition().fileVersion; }

bool Scene::Open(const std::wstring& document, bool showConversionNotice, bool addToRecent)
{
    Counting counting(m_openCount);
    const std::wstring full = ResolvePath(document);
    Log("Opening %s", Utf8(full).c_str());
    WaitCursor wait;
    FileStream file;
    errno = 0;
    if (!file.Open(full, 0, TextEncoding::Utf16)) {
        // The message says why: a missing file, a folder, no permission.
        const int error = errno ? errno : ENOENT;
        TheDesignHost().ErrorBoxRes(6138, ShownPath(full) + L": " + Utf8ToWide(std::strerror(error)));
        return false;
    }
    PersistStream stream(file);

    int64_t customOffset = 0;
    std::wstring text;
    // A save writes the offset in 16 characters and ends the text with the price list's "[End]":
    // a document of that form cut short anywhere misses it.
    bool savedForm = false;
    if (stream.ReadValue(L"CustomDataOffset", text)) {
        customOffset = std::wcstoll(text.c_str(), nullptr, 10);
        savedForm = text.size() == 16;
    }

    // The version decides first: a refused document extracts nothing and changes nothing.
    const DesignVersionCheck check = CheckDesignVersion(stream.ReadFileVersion(), GetFileName(full));
    if (!check.accepted) {
        if (check.errorBox)
            TheDesignHost().ErrorBoxRes(check.messageId, check.argument);
        else
            TheDesignHost().MessageBoxRes(check.messageId, check.argument, MB_OK | MB_ICONERROR);
        return false;
    }
    if (!DocumentWhole(stream, savedForm)) {
        TheDesignHost().ErrorBoxRes(6138, ShownPath(full) + L": the design is damaged (cut short, or a record "
                                                            L"that cannot be read) and was not opened.");
        return false;
    }
    bool customData = false;
    if (customOffset > 0) {
        const size_t position = stream.Tell();
        customData = ExtractCustomData(stream, static_cast<uint64_t>(customOffset));
        stream.Seek(position);
    }

    ResetDesign();
    hasCustomData = customData;
    fileVersion = check.designVersion;
    SettingsInUse settings;
    (*settings).LoadFromDesign(stream);
    layers.Load(stream);
    m_objects.Load(stream);
    if (m_grid)
        m_grid->Refresh();
    const std::vector<uint32_t> filters = m_objects.Filters();
    if (fileVersion == static_cast<int>(FileVersion()))
        ReadDefaultProps(stream);
    viewSettings.LoadViewSettings(stream);
    if (View* view = View::Current())
        view->SetViewSettings(viewSettings);
    if (stream.ReadValue(L"[PriceList]", text))
        m_priceList->ReadPriceList(file);
    path = full;
    // A photo design's ground follows its photograph, whatever drawing size it stored.
    if (m_back)
        m_back->SetDefaultPicture();

    for (int k = 0; k < 4; ++k)
        Update();
    if (fileVersion == static_cast<int>(FileVersion()) && !filters.empty())
        m_objects.Filters() = filters;
    const bool forAnotherProgram = TheDocumentHost().EditingForAnotherProgram();
    if (addToRecent && !EqualNoCase(path, Untitled()) && !forAnotherProgram)
        TheDocumentHost().AddToRecentFileList(path);
    modified = false;
    lastBackupTime = ProgramMilliseconds() / 1000.0;

    if (fileVersion != static_cast<int>(FileVersion()) && !EqualNoCase(path, Untitled())) {
        if (showConversionNotice)
            TheDesignHost().MessageBoxRes(6176, TheEdition().ownNameYear, MB_OK);
        const std::wstring& personal = DefaultFolders(kPersonalFolder);
        if (!personal.empty() && ContainsNoCase(path, personal)) {
            const PathParts parts = SplitPath(path);
            path = parts.drive + parts.folder + parts.name + DesignExtension();
        } else {
            path = Untitled();
        }
        SetModifiedNow();
    }
    fileVersion = FileVersion();
    if (addToRecent && !forAnotherProgram && (*settings).TerrainResIndex == 1)
        TheDesignHost().MessageBoxRes(10602, L"", MB_OK);
    // Leftovers of a save of this design that was killed mid-write.
    SaveTempFile::RemoveStale(full);
    return true;
}

bool Scene::WriteDocument(FileStream& file, bool packCustomData)
{
    static const uint8_t kByteOrderMark[2] = {0xFF, 0xFE};
    if (file.Write(kByteOrderMark, 2) != 2)
        return false;
    PersistStream stream(file, packCustomData);
    stream.WriteValue(L"CustomDataOffset", L"0000000000000000");
    stream.WriteUnsigned(L"FileVersion", FileVersion());
    SettingsInUse settings;
    (*settings).SaveToDesign(stream);
    layers.Save(stream);
    m_objects.Save(stream);
    WriteDefaultProps(stream);
    if (const View* view = View::Current())
        view->GetViewSettings(viewSettings);
    viewSettings.SaveViewSettings(stream);
    file.WriteLine(L"[PriceList]=");
    if (!m_priceList->WritePriceList(file))
        return false;

    // Without a custom-data block the document ends with 8 bytes naming their own position.
    const uint64_t end = file.Tell();
    uint8_t tail[8];
    for (int i = 0; i < 8; ++i)
        tail[i] = static_cast<uint8_t>(end >> (8 * i));
    if (file.Write(tail, 8) != 8)
        return false;
    file.Seek(end);
    if (!packCustomData)
        return true;
    CustomDataWriter writer;
    if (!writer.WritePackage(stream))
        return false;
    if (file.Tell() != end) {
        wchar_t offset[32];
        std::swprintf(offset, 32, L"%*llu", 16, static_cast<unsigned long long>(end));
        file.Seek(2);
        stream.WriteValue(L"CustomDataOffset", offset);
        hasCustomData = true;
    }
    return true;
}

bool Scene::Save(const std::wstring& target, bool autoBackup, bool keepDocumentState, bool forceCustomData,
                 bool addToRecent)
{
    Counting counting(m_saveCount);
    WaitCursor wait;
    const std::wstring full = ResolvePath(target);
    if (autoBackup)
        CreateFolderTree(full);
    Log("Saving %s%s", Utf8(full).c_str(), autoBackup ? " (auto backup)" : "");
    SuperFileMgr& files = SuperFileMgr::Get();

    bool saved = false;
    // The system's reason when a step fails, for the message: a read-only folder, a folder that
    // is not there, a full disk.
    int error = 0;
    // A read-only design stays as it is: the rename below would replace it all the same.
    if (!files.IsReadOnly(full)) {
        SaveTempFile temp(full);
        FileStream file;
        error = temp.Error();
        errno = 0;
        if (!temp.Path().empty() && !file.Open(temp.Path(), 1, TextEncoding::Raw))
            error = errno;
        if (file.IsOpen()) {
            // The stream collects its writes: a failure can surface only when they go out, so
            // the flush and the close are checked too, and the file must hold every byte the
            // writer produced.
            // A copy (an archive, a backup) leaves the open design as it was: the custom data
            // the copy carries is the copy's, not the design's.
            const bool hadCustomData = hasCustomData;
            bool written = WriteDocument(file, hasCustomData || forceCustomData) && file.Flush();
            if (keepDocumentState)
                hasCustomData = hadCustomData;
            file.Close();
            written = written && !file.WriteFailed();
            error = file.WriteError();
            std::error_code ec;
            if (written && std::filesystem::file_size(NativePath(temp.Path()), ec) != file.WrittenExtent()) {
                // Bytes that never arrived, with no error told: the disk had no room for them.
                written = false;
                error = ENOSPC;
            }
            if (!written) {
                Log("Error writing final data to %s", Utf8(full).c_str());
            } else if (temp.Commit(full)) {
                saved = true;
            } else {
                error = temp.Error();
                Log("Error moving %s to %s", Utf8(temp.Path()).c_str(), Utf8(full).c_str());
            }
        }
    }
    if (saved) {
        if (!keepDocumentState) {
            if (!EqualNoCase(full, path) && !EqualNoCase(full, Untitled()) && addToRecent) {
                TheDocumentHost().AddToRecentFileList(full);
                path = full;
            }
            modified = false;
        }
        if (!autoBackup)
            TheDocumentHost().DesignSaved();
        Log("%s saved successfully", Utf8(full).c_str());
        SaveTempFile::RemoveStale(full);
        return true;
    }
    if (autoBackup) {
        if (!TheRenderHost().ShuttingDown())
            TheDesignHost().ErrorBoxRes(IsReadOnlyError(error) || files.IsReadOnly(full) ? 7033 : 9672, ShownPath(full));
        return false;
    }
    TheDesignHost().ErrorBoxRes(WriteErrorStringId(error, full), ShownPath(full));
    return false;
}

bool Scene::SaveIfModified(int questionStringId)
{
    if (!modified)
        return true;
    const int answer = TheDesignHost().MessageBoxRes(questionStringId, {}, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDNO)
        return true;
    if (answer != IDYES)
        return false;
    std::wstring name = path;
    if (EqualNoCase(name, Untitled())) {
        name.clear();
        if (!ShowSaveDesignDialog(name))
            return false;
    }
    while (!Save(name, false, false, false, true))
        if (!ShowSaveDesignDialog(name))
            return false;
    return true;
}

bool Scene::WriteSelectionFile(const std::wstring& target)
{
    std::vector<Object*> listed;
    for (Object* o : m_objects.UpdateOrder())
        if (o->IsSelected() && !o->HasState(Object::StateNoSelectAll))
            listed.push_back(o);
    if (listed.empty())
        return false;
    FileStream file;
    if (!file.Open(ResolvePath(target), 1, TextEncoding::Utf16))
        return false;
    PersistStream stream(file);
    stream.WriteUnsigned(L"FileVersion", FileVersion());
    layers.Save(stream);
    for (size_t i = 0, n = listed.size(); i < n; ++i)
        listed[i]->AddDependents(listed, -1);

    ObjectList selection;
    Box3 box = kEmptyBox3;
    for (Object* o : listed) {
        selection.Add(o, false);
        if (std::find(listed.begin(), listed.end(), o->GetHost()) == listed.end())
            Box3Extend(box, o->GetPosition());
    }
    const Vec3 centre = Box3Center(box);
    const float values[3] = {centre.x, centre.y, centre.z};
    stream.WriteValue(L"Pos", FloatsToText(values, 3, 0));
    selection.Save(stream);
    return true;
}

void Scene::PasteObjects(const std::vector<Object*>& objects, const LayerTable* sourceLayers, const Mat4* transform)
{
    // The objects keep their layers by name; the command adds the layers the design lacks.
    std::vector<Object*> before;
    GetSelectedObjects(before, true);
    CommandStack::DoCommand(std::make_unique<PasteCmd>(this, before, objects, sourceLayers, transform,
                                              transform ? kMirrorName : kPasteName));

    // The pasted objects, now the selection, come to the front of the classes the copied
    // objects were drawn in. These steps are part of the paste, not undo steps of their own.
    static const struct
    {
        int family;
        uint32_t priorityClass;
    } kFamilies[] = {{ClassIds::Region, 0x02000000},
                     {ClassIds::CadObject, 0x13000000},
                     {ClassIds::Accent, 0x03000000},
                     {ClassIds::ZezavObject, 0x12000000}};
    // The photo program brings its photo and plan objects forward whatever was pasted.
    if (TheEdition().backPicture) {
        ChangeRenderPriorityCmd(this, 0x12000000, ChangeRenderPriorityCmd::kToFront).Do();
        ChangeRenderPriorityCmd(this, 0x13000000, ChangeRenderPriorityCmd::kToFront).Do();
        return;
    }
    // The classes are those of the pasted objects, not of the selection the paste replaced.
    auto anyOf = [&objects](auto&& test) { return std::any_of(objects.begin(), objects.end(), test); };
    for (const auto& f : kFamilies)
        if (anyOf([&f](const Object* o) { return o->IsKindOf(f.family); }))
            ChangeRenderPriorityCmd(this, f.priorityClass, ChangeRenderPriorityCmd::kToFront).Do();
    if (anyOf([](const Object* o) {
            return (o->GetUpdatePriority() & 0xFF000000) == ChangeUpdatePriorityCmd::kPriorityClass;
        }))
        ChangeTopologyPriorityCmd(this, kTerrainToFront, false).Do();
}

void Scene::InsertDesign(const std::wstring& source, bool moveToView, const Mat4* transform)
{
    WaitCursor wait;
    FileStream file;
    if (!file.Open(ResolvePath(source), 0, TextEncoding::Utf16))
        return;
    PersistStream stream(file);
    uint32_t version = stream.ReadFileVersion();
    if (version >= 1000)
        version -= 1000;
    if (version != FileVersion()) {
        TheDesignHost().ErrorBoxRes(version == 0 ? kNotADesignMessage : 6167, source);
        return;
    }
    LayerTable sourceLayers;
    sourceLayers.Load(stream);
    Vec3 centre{0, 0, 0};
    std::wstring text;
    if (stream.ReadValue(L"Pos", text))
        std::swscanf(text.c_str(), L"%f,%f,%f", &centre.x, &centre.y, &centre.z);

    // The objects' layer numbers refer to the inserted document's layers while they are read.
    ObjectList loadedList(this);
    std::swap(layers, sourceLayers);
    const std::vector<Object*> loaded = loadedList.Load(stream);
    std::swap(layers, sourceLayers);
    {
        ObjectListLock lock(&loadedList);
        for (Object* o : loaded)
            o->Rebuild();
        for (Object* o : loaded)
            o->Animate();
        for (Object* o : loaded) {
            o->PostUpdate();
            o->MarkChanged(1);
        }
    }
    if (stream.PackCustomData())
        hasCustomData = true;
    if (loaded.empty())
        return;

    if (moveToView) {
        const float step = std::min(DesignSettings().GridSize, 48.0f);
        loadedList.TranslateAll(PasteOffset(centre, step, m_terrain ? m_terrain->GetExtent().z : 0.0f));
    }
    PasteObjects(loaded, Settings::Current() && Settings::Current()->PasteToCurLayer ? nullptr : &sourceLayers,
                 transform);
    for (Object* o : loaded)
        loadedList.Remove(o);
}

Vec3 PasteOffset(const Vec3& centre, float step, float depth)
{
    const Vec3 snapped{NearestMultiple(centre.x, step), centre.y, depth + NearestMultiple(centre.z - depth, step)};
    const Vec3 inView = TheDocumentHost().KeepPointInView(snapped, kViewMargin);
    const Vec3 target{NearestMultiple(inView.x, step), inView.y, NearestMultiple(inView.z, step)};
    auto atLeastStep = [step](float d) { return std::fabs(d) < step ? (d < 0 ? -step : step) : d; };
    return {atLeastStep(target.x - snapped.x), 0, atLeastStep(target.z - snapped.z)};
}

std::wstring Scene::AutoBackupPath(int n) const
{
    const SettingsValues& settings = DesignSettings();
    std::wstring folder = settings.AutoBackupDir.empty() ? DefaultFolders(kBackupFolder) : settings.AutoBackupDir;
    AddTrailingBackslash(folder);
    const std::wstring title = GetFileTitle(path.empty() ? Untitled() : path);
    // The program's own design extension: a photo design kept as ".swd" would open as a 3D one.
    return folder + title + LoadStr(10510) + std::to_wstring(n) + DesignExtension();
}

void Scene::AutoBackup()
{
    const SettingsValues& settings = DesignSettings();
    if (!settings.AutoBackupEnabled || !autoBackupRequested || walkthroughRunning)
        return;
    const double now = ProgramMilliseconds() / 1000.0;
    if (now - lastBackupTime < settings.AutoBackupFreq * 60.0)
        return;
    // A backup opened again is never backed up itself.
    if (ContainsNoCase(GetFileTitle(path.empty() ? Untitled() : path), LoadStr(10510)))
        return;
    int chosen = 1;
    if (settings.AutoBackupNumFiles > 0) {
        SuperFileMgr& files = SuperFileMgr::Get();
        uint64_t oldest = UINT64_MAX;
        chosen = -1;
        for (int n = 0; n < settings.AutoBackupNumFiles; ++n) {
            const uint64_t time = files.GetFileTime(AutoBackupPath(n));
            if (time < 1) {
                chosen = n;
                break;
            }
            if (time < oldest) {
                oldest = time;
                chosen = n;
            }
        }
    }
    if (const std::wstring backup = AutoBackupPath(chosen); Save(backup, true, true, false, false))
        lastAutoBackupPath = backup;
    lastBackupTime = ProgramMilliseconds() / 1000.0;
    autoBackupRequested = false;
}

void Scene::LoadDefaultPriceList()
{
    m_priceList->LoadPriceListFile(DefaultFolders(kPriceListFolder) + L"Default Price List.lst");
}
