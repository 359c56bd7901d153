#include "app/tests/ProgramHostScope.h"
#include "document/CustomData.h"
#include "document/DataFileMgr.h"
#include "document/DesignVersion.h"
#include "document/MemStream.h"
#include "document/PasteOffset.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "core/tests/FolderModes.h"
#include "document/tests/DesignFixture.h"
#include "document/tests/FakeDocumentHost.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "platform/profile/tests/FileSizeLimit.h"
#include "objects/tests/FakeDesignHost.h"
#include "platform/window/DialogScript.h"
#include "objects/ClassIds.h"
#include "plan/print/MatList.h"
#include "render/View.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <thread>
#include <chrono>

namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

void WriteBytes(const fs::path& file, const std::string& bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

std::wstring Decode(const std::string& bytes, size_t from, size_t to)
{
    std::u16string units((to - from) / 2, u'\0');
    std::memcpy(units.data(), bytes.data() + from, units.size() * 2);
    return Utf16ToWide(units);
}

std::string Encode(std::wstring_view text)
{
    const std::u16string units = WideToUtf16(text);
    return std::string(reinterpret_cast<const char*>(units.data()), units.size() * 2);
}

std::vector<std::wstring> Lines(const std::wstring& text)
{
    std::vector<std::wstring> lines;
    for (size_t start = 0, end; (end = text.find(L"\r\n", start)) != std::wstring::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

uint64_t Tail(const std::string& bytes)
{
    uint64_t value = 0;
    for (int i = 0; i < 8; ++i)
        value |= uint64_t(uint8_t(bytes[bytes.size() - 8 + i])) << (8 * i);
    return value;
}

size_t IndexOf(const std::vector<std::wstring>& lines, std::wstring_view line)
{
    return std::find(lines.begin(), lines.end(), line) - lines.begin();
}

bool HasTempFiles(const fs::path& folder)
{
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".tmp")
            return true;
    return false;
}

// The keys of the design settings section in their order, the plant label block included.
const wchar_t* const kSettingsKeys[] = {
    L"MovieRes", L"RVViewFactors", L"RVViewWalkHeight", L"RVType", L"RVCameraName", L"AutoDim",
    L"AngleSnap", L"SnapEnabled", L"SnapTypes", L"ShowSnapTips", L"GridSize", L"AngleSnapSize",
    L"ShowGrid", L"AmbientSound", L"SoundVolume", L"WindAmt", L"WildlifeAmt", L"TerrainRes",
    L"TerrainResIndex", L"CompassPos", L"CompassAngle", L"CompassSize", L"PrintScaleWorld",
    L"PrintScalePaper", L"GridColor", L"PlantGrowth", L"BackPicTex", L"DrawingSize", L"Portrait",
    L"GridMajorColor", L"GridMajorLines", L"PrinterOutput", L"PrinterOutputFitPages", L"PrintBW",
    L"PrintGrid", L"PrintCropMarks", L"PrintQuality", L"ZezavTimeOfDay", L"ZezavAmbientColor0",
    L"ZezavLights0", L"ZezavShadows0", L"ZezavShadowAngles0", L"ZezavShadowIntensity0",
    L"ZezavAmbientColor1", L"ZezavLights1", L"ZezavShadows1", L"ZezavShadowAngles1",
    L"ZezavShadowIntensity1", L"FireEnabled", L"RulerOrigin", L"TerrainMaterialSize",
    L"TerrainMaterialAngle", L"RenderToFileRes", L"PerspFov", L"PlanShadowsEnabled",
    L"PlanShadowOffset", L"PlanShadowDarkness", L"PlanShadowsUseCustomDir", L"PlanShadowsCustomDir",
    L"LogoPath", L"LogoPos", L"LogoSize", L"LogoTransp", L"LogoOptions", L"Version", L"PLW_Common",
    L"PLW_Botanical", L"PLW_Key", L"PLW_Qty", L"PLW_AddLeft", L"PLW_AddRight", L"PLW_LMargin",
    L"PRW_RMargin", L"PLW_MaxDist", L"PLW_Picture", L"PLW_LabelStyle", L"PLW_KeyFormat",
    L"PLW_KeySortBot", L"PLW_UniqueCovers", L"RenderToFileStyle", L"MovieFps",
    L"DisableGridSnapWhenHidden", L"DisableInactiveLayers", L"SnapTolerance", L"MovieBitrate",
    L"Season", L"FallingLeavesEnabled", L"Skyline", L"AddSkyline", L"SkylineSize", L"SkylineAngle",
    L"RVWalkSpeed", L"RVRunSpeed", L"HourOfDay", L"SkyStyle", L"MoonStyle", L"TerrainWallColor",
    L"MovieFormat", L"MovieType", L"RenderToFileType", L"RP_Design", L"RP_Roamview", L"RP_Movie",
    L"RP_Screenshot", L"Vig", L"VigSize", L"VigColor", L"VigIntens", L"Fog", L"FogStart", L"FogHeight",
    L"FogAmt", L"UseCustomFogColor", L"CustomFogColor", L"Dof", L"DofStart", L"DofRange", L"DofBlur",
    L"PlanarGrid", L"AddSnow", L"SnowLevel", L"SnowPatchDensity", L"SnowPatchSize", L"Snowfall",
    L"CS_Exp", L"CS_Con", L"CS_Sat", L"CS_Blm", L"CS_Amb", L"CS_Ton", L"CS_Cbr", L"CS_Cbg", L"CS_Cbb",
    L"CS_Wba", L"SimPaused", L"ShowSnapAids", L"AddTerrainNearDetail", L"AddTerrainFarDetail",
    L"RenderToPdfQuality",
};

class DesignDocument : public DesignFixture
{
protected:
    fs::path Native(const std::string& name) const { return Home().Path() / name; }
    std::wstring File(const std::string& name) const { return FromNativePath(Native(name).string()); }
    // A file of the user's custom-data folder, by its stored name below it.
    fs::path CustomFile(const std::wstring& relative, const std::string& bytes) const
    {
        const fs::path path = NativePath(ResolvePath(relative));
        WriteBytes(path, bytes);
        return path;
    }
    // A saved empty design with its "FileVersion" line replaced (or removed when empty).
    fs::path DesignOfVersion(const std::string& name, const std::wstring& versionLine)
    {
        const fs::path path = Native(name);
        EXPECT_TRUE(scene->Save(FromNativePath(path.string()), false, true, false, false));
        std::string bytes = ReadBytes(path);
        const std::string line = Encode(L"FileVersion=515\r\n");
        bytes.replace(bytes.find(line), line.size(), versionLine.empty() ? "" : Encode(versionLine + L"\r\n"));
        WriteBytes(path, bytes);
        return path;
    }
    Object* AddPlant()
    {
        auto* plant = static_cast<Object*>(App::CreateControl(ClassIds::Plant));
        scene->AddObject(plant);
        return plant;
    }

    // The design's boxes show as the program's do, so that a case's script sees them.
    BoxShowingDesignHost boxes;
    ScopedHost<DesignHost> boxesGuard{boxes};
};

} // namespace

TEST_F(DesignDocument, EmptyDesignHasTheExactLayout)
{
    ASSERT_TRUE(scene->Save(File("empty.swd"), false, false, false, true));
    const std::string bytes = ReadBytes(Native("empty.swd"));
    ASSERT_GT(bytes.size(), 10u);
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    // The last 8 bytes hold their own position.
    EXPECT_EQ(Tail(bytes), bytes.size() - 8);
    const std::vector<std::wstring> lines = Lines(Decode(bytes, 2, bytes.size() - 8));
    ASSERT_GT(lines.size(), 160u);
    EXPECT_EQ(lines[0], L"CustomDataOffset=0000000000000000");
    EXPECT_EQ(lines[1], L"FileVersion=515");
    EXPECT_EQ(lines[2], L"[Settings]=606");
    size_t i = 3;
    for (const wchar_t* key : kSettingsKeys) {
        ASSERT_LT(i, lines.size());
        EXPECT_EQ(lines[i].substr(0, lines[i].find(L'=')), key) << i;
        ++i;
    }
    EXPECT_EQ(lines[i], L"[Layers]=1");
    for (const wchar_t* value : {L"GridSize=24", L"AngleSnapSize=1.570796", L"RVViewFactors=0.005,0.005",
                                 L"TerrainRes=0", L"GridColor=2159598590", L"PlanShadowOffset=500",
                                 L"Portrait=1", L"Version=100"})
        EXPECT_LT(IndexOf(lines, value), i) << WideToUtf8(value);

    // The terrain alone: the north arrow is not saved.
    const size_t objects = IndexOf(lines, L"[SceneObjects]=0");
    ASSERT_LT(objects, lines.size());
    EXPECT_EQ(lines[objects + 1], L"[Class]=Terrain");
    const size_t end = IndexOf(lines, L"[Class]=END_OBJECTS");
    ASSERT_LT(end, lines.size());
    EXPECT_EQ(std::count_if(lines.begin() + objects, lines.begin() + end,
                            [](const std::wstring& l) { return l.starts_with(L"[Class]="); }),
              1);
    EXPECT_EQ(lines[end + 1], L"FilterCount=0");
    const size_t defaults = end + 2;
    EXPECT_TRUE(lines[defaults].starts_with(L"[DefaultProps]="));
    EXPECT_EQ(lines[defaults + 1], L"Version=512");
    const size_t views = IndexOf(lines, L"[ViewSettings 0]=");
    ASSERT_LT(views, lines.size());
    EXPECT_GT(views, defaults);
    EXPECT_EQ(lines[views + 1], L"Eye=1500,1500,1500");
    EXPECT_EQ(lines[views + 2], L"At=1500,0,1500");
    EXPECT_EQ(lines[views + 3], L"[ViewSettings 1]=");
    EXPECT_EQ(lines[views + 6], L"[ViewSettings 2]=");
    EXPECT_EQ(lines[views + 7], L"Eye=1500,150,0");
    EXPECT_EQ(lines[views + 9], L"ViewSetting=2");
    EXPECT_EQ(lines[views + 10], L"SavedViews=0");
    EXPECT_EQ(lines[views + 11], L"[PriceList]=");
    EXPECT_EQ(lines[views + 12], L"[End]");
    EXPECT_EQ(views + 13, lines.size());

    EXPECT_FALSE(scene->modified);
    EXPECT_FALSE(HasTempFiles(Home().Path()));
}

TEST_F(DesignDocument, VersionRuleDecidesWhatOpens)
{
    struct Case
    {
        uint32_t version;
        bool accepted;
        int message;
        const wchar_t* argument;
    } cases[] = {
        {515, true, 0, L""},        {1515, true, 0, L""},
        {512, true, 0, L""},        {514, true, 0, L""},
        {516, false, 8587, L"Sodwick Designer"},
        {415, false, 8586, L"Sodwick ZezavPlan"},
        {510, false, 6178, L""},    {508, false, 6178, L""},
        {700, false, 6167, L"a.swd"}, {1000, false, 6167, L"a.swd"},
        // No version at all: no design.
        {0, false, 61791, L"a.swd"},
    };
    for (const Case& c : cases) {
        const DesignVersionCheck check = CheckDesignVersion(c.version, L"a.swd");
        EXPECT_EQ(check.accepted, c.accepted) << c.version;
        EXPECT_EQ(check.messageId, c.message) << c.version;
        EXPECT_EQ(check.argument, c.argument) << c.version;
    }
    EXPECT_EQ(CheckDesignVersion(1515, L"").designVersion, 515);
    EXPECT_EQ(CheckDesignVersion(312, L"").messageId, 8586);
}

TEST_F(DesignDocument, RefusedDocumentsLeaveTheOpenDesignUntouched)
{
    struct Case
    {
        const char* name;
        std::wstring line;
        const char* logged;
    } cases[] = {
        {"newer.swd", L"FileVersion=516", "That file was saved from a newer version of Sodwick Designer."},
        {"zezav.swd", L"FileVersion=415", "Please use Sodwick ZezavPlan to open it."},
        {"ancient.swd", L"FileVersion=510", "Sorry, but that file was created using a much older version"},
        {"other.swd", L"FileVersion=700", "Unsupported file version: other.swd"},
        {"none.swd", L"", "none.swd is not a design file."},
        {"empty.swd", L"", "empty.swd is not a design file."},
        {"notes.swd", L"", "notes.swd is not a design file."},
        {".swd", L"", ".swd is not a design file."},
    };
    for (const Case& c : cases)
        DesignOfVersion(c.name, c.line);
    // Files that never were designs: nothing at all, a note in plain text.
    WriteBytes(Native("empty.swd"), "");
    WriteBytes(Native(".swd"), "");
    WriteBytes(Native("notes.swd"), "Plants to buy:\nthree roses\n");
    AddPlant();
    scene->path = L"Current.swd";
    scene->modified = true;
    DialogScript script;
    for (const Case& c : cases) {
        const size_t asked = script.MessageBoxes().size();
        EXPECT_FALSE(scene->Open(File(c.name), true, true)) << c.name;
        // Every refusal is an error, the much older document's included.
        ASSERT_EQ(script.MessageBoxes().size(), asked + 1) << c.name;
        EXPECT_NE(WideToUtf8(script.MessageBoxes().back().text).find(c.logged), std::string::npos) << c.logged;
        EXPECT_EQ(script.MessageBoxes().back().type & MB_ICONMASK, MB_ICONERROR) << c.name;
        EXPECT_EQ(scene->Objects().size(), 3u);
        EXPECT_EQ(scene->path, L"Current.swd");
        EXPECT_TRUE(scene->modified);
    }
    // A file that is not there: the path as the system writes it, and why.
    EXPECT_FALSE(scene->Open(File("missing.swd"), true, true));
    EXPECT_EQ(script.MessageBoxes().back().text,
              Utf8ToWide("Error opening " + Native("missing.swd").string() + ": No such file or directory"));
    EXPECT_TRUE(LogContains("Opening " + Native("missing.swd").string()));
}

// A design cut short, or with a record of a class no creator knows, would open as a part of itself
// and a save would put that part over the whole file: it is refused, naming the file, and neither
// the open design nor the file changes.
TEST_F(DesignDocument, DamagedDocumentsAreRefusedAndLeftAsTheyAre)
{
    AddPlant();
    ASSERT_TRUE(scene->Save(File("whole.swd"), false, true, false, false));
    const std::string whole = ReadBytes(Native("whole.swd"));
    const size_t plant = whole.find(Encode(L"[Class]=Plant\r\n"));
    const size_t end = whole.find(Encode(L"[Class]=END_OBJECTS"));
    ASSERT_NE(plant, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    std::string foreign = whole;
    foreign.replace(plant, Encode(L"[Class]=Plant").size(), Encode(L"[Class]=Plnat"));
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"settings.swd", whole.substr(0, 3000)},
        {"in-plant.swd", whole.substr(0, plant + 40)},
        {"before-end.swd", whole.substr(0, end)},
        {"past-objects.swd", whole.substr(0, whole.find(Encode(L"[PriceList]=")))},
        {"in-prices.swd", whole.substr(0, whole.find(Encode(L"[End]")))},
        {"foreign.swd", foreign},
    };
    for (const auto& c : cases)
        WriteBytes(Native(c.name), c.bytes);
    scene->path = L"Current.swd";
    scene->modified = true;
    const size_t objects = scene->Objects().size();
    DialogScript script;
    for (const auto& c : cases) {
        const size_t asked = script.MessageBoxes().size();
        EXPECT_FALSE(scene->Open(File(c.name), true, true)) << c.name;
        ASSERT_EQ(script.MessageBoxes().size(), asked + 1) << c.name;
        EXPECT_TRUE(WideToUtf8(script.MessageBoxes().back().text).starts_with("Error opening " + Native(c.name).string()))
            << WideToUtf8(script.MessageBoxes().back().text);
        EXPECT_EQ(script.MessageBoxes().back().type & MB_ICONMASK, MB_ICONERROR) << c.name;
        EXPECT_EQ(scene->Objects().size(), objects) << c.name;
        EXPECT_EQ(scene->path, L"Current.swd");
        EXPECT_TRUE(scene->modified);
        EXPECT_EQ(ReadBytes(Native(c.name)), c.bytes) << c.name;
    }
    // The whole design still opens.
    EXPECT_TRUE(scene->Open(File("whole.swd"), true, true));
    EXPECT_EQ(scene->Objects().size(), objects);
}

TEST_F(DesignDocument, CurrentAndOlderVersionsOpen)
{
    DesignOfVersion("current.swd", L"FileVersion=515");
    DesignOfVersion("variant.swd", L"FileVersion=1515");
    DesignOfVersion("older.swd", L"FileVersion=512");
    const fs::path personal = NativePath(App::DefaultFolders(11));
    fs::create_directories(personal);
    fs::copy_file(Native("older.swd"), personal / "older.lnd");

    ASSERT_TRUE(scene->Open(File("current.swd"), true, true));
    EXPECT_EQ(scene->path, File("current.swd"));
    EXPECT_FALSE(scene->modified);
    EXPECT_EQ(scene->fileVersion, 515);
    ASSERT_TRUE(scene->Open(File("variant.swd"), true, true));
    EXPECT_FALSE(scene->modified);

    // Converted: modified, and untitled unless it lies in the personal folder.
    ASSERT_TRUE(scene->Open(File("older.swd"), true, true));
    EXPECT_TRUE(scene->modified);
    EXPECT_EQ(scene->path, L"Untitled");
    EXPECT_EQ(scene->fileVersion, 515);
    EXPECT_TRUE(LogContains("Files created by Sodwick Designer 2023 cannot be read"));
    ASSERT_TRUE(scene->Open(FromNativePath((personal / "older.lnd").string()), false, true));
    EXPECT_TRUE(scene->modified);
    EXPECT_EQ(scene->path, FromNativePath((personal / "older.swd").string()));
}

TEST_F(DesignDocument, CustomFilesAreCarriedByTheDesign)
{
    CustomFile(L"Custom Data\\textures\\mine\\rock.png", "rock picture");
    CustomFile(L"Custom Data\\Preview\\textures\\mine\\preview_rock.dds", "rock preview");
    CustomFile(L"Custom Data\\textures\\mine\\rock.inf", "rock description");
    const std::wstring picture = ResolvePath(L"Custom Data\\textures\\mine\\rock.png");
    // Two users of one picture.
    settings->LogoPath = picture;
    settings->BackPicTex = picture;
    ASSERT_TRUE(scene->Save(File("custom.swd"), false, false, true, true));
    EXPECT_TRUE(scene->hasCustomData);

    const std::string bytes = ReadBytes(Native("custom.swd"));
    const std::wstring head = Decode(bytes, 2, 2 + 2 * 34);
    ASSERT_TRUE(head.starts_with(L"CustomDataOffset="));
    const std::wstring field = head.substr(17, 16);
    EXPECT_EQ(field.size(), 16u);
    EXPECT_EQ(field[0], L' ');
    const uint64_t offset = std::stoull(field);
    EXPECT_TRUE(Decode(bytes, offset, offset + 100).starts_with(L"CustomDataPath=Custom Data\\scene\\custom"));
    const std::wstring text = Decode(bytes, 2, offset);
    const size_t logo = text.find(L"LogoPath=");
    ASSERT_NE(logo, std::wstring::npos);
    const std::wstring stored = text.substr(logo + 9, text.find(L"\r\n", logo) - logo - 9);
    EXPECT_TRUE(stored.starts_with(L"Custom Data\\scene\\custom")) << WideToUtf8(stored);
    EXPECT_TRUE(stored.ends_with(L"_1\\textures\\mine\\rock.png")) << WideToUtf8(stored);
    EXPECT_NE(text.find(L"BackPicTex=" + stored), std::wstring::npos);

    // Opened where the original is gone, the packed picture is found.
    fs::remove(NativePath(picture));
    ASSERT_TRUE(scene->Open(File("custom.swd"), false, true));
    EXPECT_TRUE(scene->hasCustomData);
    EXPECT_EQ(settings->LogoPath, stored);
    const std::unique_ptr<MemStream> found = SuperFileMgr::Get().OpenRead(stored, TextEncoding::Raw);
    ASSERT_TRUE(found);
    std::string read(12, '\0');
    EXPECT_EQ(found->Read(read.data(), 12), 12u);
    EXPECT_EQ(read, "rock picture");

    // One entry per file: the picture, its preview and its description.
    const std::wstring packageName = text.empty() ? L"" : Decode(bytes, offset, offset + 200);
    const size_t start = packageName.find(L"Custom Data"), stop = packageName.find(L".dat");
    DataFileMgr package;
    ASSERT_TRUE(package.Open(ResolvePath(packageName.substr(start, stop + 4 - start)), true));
    EXPECT_EQ(package.Entries().size(), 3u);

    // Saved again, the files are packed anew under the next generation.
    ASSERT_TRUE(scene->Save(File("again.swd"), false, false, false, true));
    const std::string again = ReadBytes(Native("again.swd"));
    EXPECT_NE(Decode(again, 2, again.size() & ~size_t(1)).find(L"_2\\textures\\mine\\rock.png"), std::wstring::npos);
}

TEST_F(DesignDocument, AnArchiveCarriesTheCustomFilesAndLeavesTheDesignAsItWas)
{
    CustomFile(L"Custom Data\\textures\\mine\\rock.png", "rock picture");
    settings->LogoPath = ResolvePath(L"Custom Data\\textures\\mine\\rock.png");
    ASSERT_TRUE(scene->Save(File("garden.swd"), false, false, false, true));
    ASSERT_FALSE(scene->hasCustomData);
    const std::string design = ReadBytes(Native("garden.swd"));
    scene->SetModifiedNow();

    // The Archive command's save: a copy that packs every custom file the design uses.
    ASSERT_TRUE(scene->Save(File("garden_archive.swd"), false, true, true, false));
    const std::string archive = ReadBytes(Native("garden_archive.swd"));
    const std::wstring field = Decode(archive, 2 + 2 * 17, 2 + 2 * 33);
    EXPECT_GT(std::stoull(field), 0u) << WideToUtf8(field);
    // The open design is still the one it was: its name, its changes, no custom data of its own
    // (the title would call it an archive), its file untouched.
    EXPECT_EQ(scene->path, File("garden.swd"));
    EXPECT_TRUE(scene->modified);
    EXPECT_FALSE(scene->hasCustomData);
    EXPECT_EQ(ReadBytes(Native("garden.swd")), design);

    // The archive opened is one.
    ASSERT_TRUE(scene->Open(File("garden_archive.swd"), false, false));
    EXPECT_TRUE(scene->hasCustomData);
}

TEST_F(DesignDocument, CustomTerrainTextureIsCarriedByTheDesign)
{
    CustomFile(L"Custom Data\\textures\\mine\\lawn.jpg", "lawn picture");
    const std::wstring picture = ResolvePath(L"Custom Data\\textures\\mine\\lawn.jpg");
    scene->GetTerrain()->SetTexturePath(WideToUtf8(picture));
    ASSERT_TRUE(scene->Save(File("terrain.swd"), false, false, true, true));
    EXPECT_TRUE(scene->hasCustomData);

    fs::remove(NativePath(picture));
    scene->NewDesign();
    ASSERT_TRUE(scene->Open(File("terrain.swd"), false, true));
    const std::wstring stored = Utf8ToWide(scene->GetTerrain()->GetTexturePath());
    EXPECT_TRUE(stored.starts_with(L"Custom Data\\scene\\custom")) << WideToUtf8(stored);
    EXPECT_TRUE(stored.ends_with(L"\\textures\\mine\\lawn.jpg")) << WideToUtf8(stored);
    const std::unique_ptr<MemStream> found = SuperFileMgr::Get().OpenRead(stored, TextEncoding::Raw);
    ASSERT_TRUE(found);
    std::string read(12, '\0');
    EXPECT_EQ(found->Read(read.data(), 12), 12u);
    EXPECT_EQ(read, "lawn picture");
}

TEST_F(DesignDocument, WithoutCustomFilesNothingIsAppended)
{
    // A reference that cannot be read keeps its own path, and nothing is packed.
    settings->LogoPath = ResolvePath(L"Custom Data\\gone\\logo.png");
    ASSERT_TRUE(scene->Save(File("plain.swd"), false, false, true, true));
    const std::string bytes = ReadBytes(Native("plain.swd"));
    EXPECT_EQ(Tail(bytes), bytes.size() - 8);
    const std::wstring text = Decode(bytes, 2, bytes.size() - 8);
    EXPECT_TRUE(text.starts_with(L"CustomDataOffset=0000000000000000\r\n"));
    EXPECT_NE(text.find(L"LogoPath=Custom Data\\gone\\logo.png\r\n"), std::wstring::npos);
    EXPECT_TRUE(LogContains("cannot be read; its reference is kept"));
}

TEST_F(DesignDocument, ForeignCustomDataPathsAreNotWritten)
{
    CustomFile(L"Custom Data\\pic.png", "picture");
    settings->LogoPath = ResolvePath(L"Custom Data\\pic.png");
    ASSERT_TRUE(scene->Save(File("custom.swd"), false, false, true, true));
    const std::string bytes = ReadBytes(Native("custom.swd"));
    const uint64_t offset = std::stoull(Decode(bytes, 2 + 2 * 17, 2 + 2 * 33));
    const size_t lineEnd = bytes.find(Encode(L"\r\n"), offset);
    const std::string package = bytes.substr(lineEnd + 4);
    const fs::path outside = Home().Path() / "outside.dat";
    for (const std::wstring& path :
         {std::wstring(L"Custom Data\\scene\\..\\..\\..\\outside.dat"), FromNativePath(outside.string()),
          std::wstring(L"C:\\Windows\\outside.dat"), std::wstring(L"Custom Data\\scene\\custom1\\x.dat")}) {
        WriteBytes(Native("crafted.swd"),
                   bytes.substr(0, offset) + Encode(L"CustomDataPath=" + path + L"\r\n") + package);
        ASSERT_TRUE(scene->Open(File("crafted.swd"), false, false)) << WideToUtf8(path);
        EXPECT_FALSE(scene->hasCustomData);
        EXPECT_FALSE(fs::exists(outside));
    }
    EXPECT_TRUE(LogContains("Custom data not extracted"));
    EXPECT_TRUE(IsCustomDataPackagePath(L"Custom Data/scene/custom42.dat"));
    EXPECT_FALSE(IsCustomDataPackagePath(L"Custom Data\\scene\\custom.dat"));
}

TEST_F(DesignDocument, RefusedDocumentExtractsNothing)
{
    CustomFile(L"Custom Data\\pic.png", "picture");
    settings->LogoPath = ResolvePath(L"Custom Data\\pic.png");
    ASSERT_TRUE(scene->Save(File("custom.swd"), false, false, true, true));
    std::string bytes = ReadBytes(Native("custom.swd"));
    const std::string line = Encode(L"FileVersion=515");
    bytes.replace(bytes.find(line), line.size(), Encode(L"FileVersion=516"));
    WriteBytes(Native("custom.swd"), bytes);
    fs::remove_all(NativePath(ResolvePath(L"Custom Data\\scene\\")));
    EXPECT_FALSE(scene->Open(File("custom.swd"), false, false));
    EXPECT_FALSE(fs::exists(NativePath(ResolvePath(L"Custom Data\\scene\\"))));
}

TEST_F(DesignDocument, FailedSavesLeaveTargetAndNoTemporaryFile)
{
    // Read-only: refused, untouched.
    WriteBytes(Native("locked.swd"), "old design");
    fs::permissions(Native("locked.swd"), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_FALSE(scene->Save(File("locked.swd"), false, false, false, true));
    EXPECT_TRUE(LogContains("The file is read-only."));
    EXPECT_EQ(ReadBytes(Native("locked.swd")), "old design");
    EXPECT_FALSE(HasTempFiles(Home().Path()));

    // A folder that does not exist: nothing is written anywhere.
    EXPECT_FALSE(scene->Save(File("nowhere/design.swd"), false, false, false, true));
    EXPECT_FALSE(fs::exists(Native("nowhere")));

    // A successful save replaces the target whole.
    WriteBytes(Native("design.swd"), "previous");
    scene->modified = true;
    ASSERT_TRUE(scene->Save(File("design.swd"), false, false, false, true));
    EXPECT_FALSE(scene->modified);
    EXPECT_EQ(scene->path, File("design.swd"));
    EXPECT_EQ(ReadBytes(Native("design.swd")).substr(0, 2), "\xFF\xFE");
    EXPECT_FALSE(HasTempFiles(Home().Path()));
    // The replaced file keeps its permissions.
    fs::permissions(Native("design.swd"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(scene->Save(File("design.swd"), false, false, false, true));
    EXPECT_EQ(fs::status(Native("design.swd")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A failed save's message names the reason (a read-only folder or file, a folder that is not
// there), and the file that was there keeps every byte.
TEST_F(DesignDocument, FailedSaveNamesItsReason)
{
    struct Case
    {
        const char* name;
        std::string target;
        bool existing;          // a design file is there before the save
        fs::path readOnly;      // made read-only before the save ("" for none)
        bool writableByRoot;    // root writes there all the same
        uint32_t message;
    };
    const Case cases[] = {
        {"read-only folder, new file", "locked/new.swd", false, "locked", true, 7033},
        {"read-only folder, existing file", "shut/design.swd", true, "shut", true, 7033},
        {"read-only file", "kept.swd", true, "kept.swd", false, 7033},
        {"no such folder", "nowhere/design.swd", false, "", false, 7032},
        {"no such folder twice down", "no/where/design.swd", false, "", false, 7032},
    };
    const std::string previous = "the design as it was before\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.writableByRoot && IgnoresFolderModes()) {
            // A clear note rather than a silent pass: root's capabilities write into read-only
            // folders.
            std::printf("[ SKIPPED  ] %s: root's capabilities write into read-only folders "
                        "(document_bound_by_modes runs it without them)\n", c.name);
            continue;
        }
        const fs::path target = Native(c.target);
        if (c.existing)
            WriteBytes(target, previous);
        else if (!c.readOnly.empty())
            fs::create_directories(Native(c.readOnly.string()));
        if (!c.readOnly.empty())
            fs::permissions(Native(c.readOnly.string()),
                            fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            fs::perm_options::remove);
        DialogScript script;
        const bool saved = scene->Save(File(c.target), false, false, false, true);
        if (!c.readOnly.empty())
            fs::permissions(Native(c.readOnly.string()), fs::perms::owner_write, fs::perm_options::add);
        EXPECT_FALSE(saved);
        ASSERT_FALSE(LoadStr(c.message).empty());
        ASSERT_EQ(script.MessageBoxes().size(), 1u);
        EXPECT_EQ(script.MessageBoxes()[0].text, FormatWithText(LoadStr(c.message), ShownPath(File(c.target))));
        EXPECT_EQ(script.MessageBoxes()[0].text.find(L"in use"), std::wstring::npos);
        if (c.existing)
            EXPECT_EQ(ReadBytes(target), previous);
        else
            EXPECT_FALSE(fs::exists(target));
        EXPECT_FALSE(HasTempFiles(Home().Path()));
    }
}

TEST_F(DesignDocument, OnlyCompletedSavesThatAreNoBackupWriteWhatOutlivesTheDesign)
{
    struct CountingHost : FakeDocumentHost
    {
        int calls = 0;
        void DesignSaved() override { ++calls; }
    } host;
    ScopedHost<DocumentHost> guard(host);
    ASSERT_TRUE(scene->Save(File("design.swd"), false, false, false, true));
    EXPECT_EQ(host.calls, 1);
    ASSERT_TRUE(scene->Save(File("backup.swd"), true, true, false, false));
    EXPECT_FALSE(scene->Save(File("nowhere/design.swd"), false, false, false, true));
    EXPECT_EQ(host.calls, 1);
}

// Starts a save in a child process whose files may grow to limit bytes at most, as on a full disk
// or over a quota (RLIM_INFINITY: as far as the disk allows). The child's exit code: 0 when the
// save failed with the full-disk message, 1 when it reported success, 2 when it failed without
// the message.
pid_t StartSaveInChild(Scene& scene, const std::wstring& target, rlim_t limit)
{
    const pid_t child = fork();
    if (child == 0) {
        if (limit != RLIM_INFINITY)
            LimitFileSizes(limit);
        DialogScript script;
        const bool saved = scene.Save(target, false, false, false, true);
        const bool told = script.MessageBoxes().size() == 1 &&
                          script.MessageBoxes()[0].text == FormatWithText(LoadStr(6172), ShownPath(target)) &&
                          (script.MessageBoxes()[0].type & MB_ICONMASK) == MB_ICONERROR;
        _exit(saved ? 1 : told ? 0 : 2);
    }
    return child;
}

// The child's answer once it has saved, or -1 when it did not end by itself.
int SaveUnderSizeLimit(Scene& scene, const std::wstring& target, rlim_t limit)
{
    const pid_t child = StartSaveInChild(scene, target, limit);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

TEST_F(DesignDocument, SaveCutShortByTheFileSizeLimitKeepsTheDesign)
{
    // Larger than one collected block of writes, so that failures come both from a block going
    // out and from the final flush and close.
    for (int i = 0; i < 500; ++i)
        AddPlant();
    ASSERT_TRUE(scene->Save(File("whole.swd"), false, true, false, false));
    const uint64_t whole = fs::file_size(Native("whole.swd"));
    ASSERT_GT(whole, 65536u + 100);

    const std::string previous = "the design as it was before";
    for (const rlim_t limit : {rlim_t(0), rlim_t(1), rlim_t(100), rlim_t(4096), rlim_t(65535), rlim_t(65536),
                               rlim_t(65537), rlim_t(whole / 2), rlim_t(whole - 8), rlim_t(whole - 1)}) {
        SCOPED_TRACE(limit);
        WriteBytes(Native("design.swd"), previous);
        EXPECT_EQ(SaveUnderSizeLimit(*scene, File("design.swd"), limit), 0);
        EXPECT_EQ(ReadBytes(Native("design.swd")), previous);
        EXPECT_FALSE(HasTempFiles(Home().Path()));
    }
    // With room for every byte the same child saves.
    EXPECT_EQ(SaveUnderSizeLimit(*scene, File("design.swd"), rlim_t(whole)), 1);
    EXPECT_EQ(ReadBytes(Native("design.swd")), ReadBytes(Native("whole.swd")));
}

// Killed at any moment of a save (SIGKILL, as a crash or a logout that cannot wait ends it), with
// room on the disk or without: the design on disk is the old one or the new one, whole, and it
// opens.
TEST_F(DesignDocument, KilledDuringASaveLeavesTheOldOrTheNewDesignWhole)
{
    for (int i = 0; i < 20; ++i)
        AddPlant();
    const fs::path target = Native("design.swd");
    ASSERT_TRUE(scene->Save(File("design.swd"), false, true, false, false));
    const std::string old = ReadBytes(target);
    for (int i = 0; i < 100; ++i)
        AddPlant();
    ASSERT_TRUE(scene->Save(File("new.swd"), false, true, false, false));
    const std::string fresh = ReadBytes(Native("new.swd"));
    ASSERT_GT(fresh.size(), 2 * old.size());

    // How long a save of the new design takes here, in a child as the killed ones run.
    const auto began = std::chrono::steady_clock::now();
    ASSERT_EQ(SaveUnderSizeLimit(*scene, File("design.swd"), RLIM_INFINITY), 1);
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began);
    ASSERT_EQ(ReadBytes(target), fresh);
    WriteBytes(target, old);

    std::mt19937 random(149);
    int sawOld = 0, sawNew = 0;
    for (int round = 0; round < 120; ++round) {
        // The last twenty on a full disk: the files may not grow past a point within the design.
        const bool full = round >= 100;
        const rlim_t limit = full ? rlim_t(random() % fresh.size()) : RLIM_INFINITY;
        // A moment from the fork to a little past the save's end.
        const auto moment = std::chrono::microseconds(random() % (took.count() * 5 / 4 + 1));
        SCOPED_TRACE(testing::Message() << "round " << round << ", killed after " << moment.count() << " us"
                                        << (full ? ", full disk" : ""));
        const pid_t child = StartSaveInChild(*scene, File("design.swd"), limit);
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(moment);
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const std::string now = ReadBytes(target);
        const bool isOld = now == old, isNew = now == fresh;
        ASSERT_TRUE(isOld || isNew) << now.size() << " bytes, neither the old " << old.size() << " nor the new "
                                    << fresh.size();
        ASSERT_FALSE(full && isNew) << "a save on a full disk was written whole";
        sawOld += isOld;
        sawNew += isNew;
        // What the next run finds: the design the file holds, opened; the next save clears any
        // leftover of the killed one.
        if (isNew)
            WriteBytes(target, old);
    }
    // The moments spread over the whole save: some killed it before its end, some after.
    EXPECT_GT(sawOld, 0);
    EXPECT_GT(sawNew, 0);
    // Both designs the file was ever left as open.
    ASSERT_TRUE(scene->Open(File("new.swd"), false, false));
    ASSERT_TRUE(scene->Open(File("design.swd"), false, false));
    ASSERT_TRUE(scene->Save(File("design.swd"), false, false, false, true));
    EXPECT_FALSE(HasTempFiles(Home().Path()));
}

TEST_F(DesignDocument, LeftoversOfKilledSavesGoAtTheNextSaveOrOpen)
{
    const auto leftover = [&](const std::string& name) {
        WriteBytes(Native(name), std::string(1000, 'x'));
        return Native(name);
    };
    ASSERT_TRUE(scene->Save(File("design.swd"), false, false, false, true));
    const fs::path stale = leftover("design.swd.save-Ab12Cd.tmp");
    const fs::path held = leftover("design.swd.save-Zz99yy.tmp");
    // Not this design's save files: another design's, and names the program never makes.
    const fs::path others[] = {leftover("other.swd.save-Ab12Cd.tmp"), leftover("design.swd.save-Ab12.tmp"),
                               leftover("design.swd.Ab12Cd.tmp"), leftover("design.swd.save-Ab12Cd.bak")};
    // A save of another program still writing holds its file.
    const int lock = open(held.c_str(), O_RDONLY);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(flock(lock, LOCK_EX | LOCK_NB), 0);

    ASSERT_TRUE(scene->Save(File("design.swd"), false, false, false, true));
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(held));
    for (const fs::path& other : others)
        EXPECT_TRUE(fs::exists(other)) << other;

    // Once that program is gone its file is a leftover too; opening the design removes it.
    close(lock);
    leftover("design.swd.save-Qq00Ww.tmp");
    ASSERT_TRUE(scene->Open(File("design.swd"), false, false));
    EXPECT_FALSE(fs::exists(held));
    EXPECT_FALSE(fs::exists(Native("design.swd.save-Qq00Ww.tmp")));
    for (const fs::path& other : others)
        EXPECT_TRUE(fs::exists(other)) << other;
}

TEST_F(DesignDocument, WithoutDefaultPropertiesTheViewsAndPricesStillLoad)
{
    SavedView view;
    view.name = L"Front door";
    view.eye = {10, 60, 20};
    scene->viewSettings.savedViews = {view};
    scene->viewSettings.eye[2] = {111, 222, 333};
    scene->GetPriceList().SetPrice(L"Hardscape", L"Gravel", L"Pea gravel", 4.25);
    ASSERT_TRUE(scene->Save(File("full.swd"), false, true, false, false));
    // The same document with its default-property section cut out, as older writers left it.
    std::string bytes = ReadBytes(Native("full.swd"));
    const size_t from = bytes.find(Encode(L"[DefaultProps]="));
    const size_t to = bytes.find(Encode(L"[ViewSettings 0]="));
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    bytes.erase(from, to - from);
    WriteBytes(Native("bare.swd"), bytes);

    scene->viewSettings = {};
    scene->SetPriceList({});
    ASSERT_TRUE(scene->Open(File("bare.swd"), false, false));
    ASSERT_EQ(scene->viewSettings.savedViews.size(), 1u);
    EXPECT_EQ(scene->viewSettings.savedViews[0].name, L"Front door");
    EXPECT_EQ(scene->viewSettings.eye[2].y, 222);
    ASSERT_EQ(scene->GetPriceList().groups.size(), 1u);
    ASSERT_EQ(scene->GetPriceList().groups[0].items.size(), 1u);
    EXPECT_EQ(scene->GetPriceList().groups[0].items[0].customDescription, L"Pea gravel");
}

TEST_F(DesignDocument, SaveIfModifiedAsksAndSaves)
{
    DialogScript script;
    ProgramHostScope program;
    App::InstallServices();
    EXPECT_TRUE(scene->SaveIfModified(6205)); // not modified: nothing asked
    EXPECT_TRUE(script.MessageBoxes().empty());
    scene->modified = true;
    script.AnswerMessageBox(IDNO);
    EXPECT_TRUE(scene->SaveIfModified(6205));
    script.AnswerMessageBox(IDCANCEL);
    EXPECT_FALSE(scene->SaveIfModified(6205));
    ASSERT_EQ(script.MessageBoxes().size(), 2u);
    EXPECT_EQ(script.MessageBoxes()[0].type & (MB_TYPEMASK | MB_ICONMASK), MB_YESNOCANCEL | MB_ICONQUESTION);
    EXPECT_EQ(script.MessageBoxes()[0].text, LoadStr(6205));

    // Untitled: Yes shows the save dialog; cancelling it cancels.
    script.AnswerMessageBox(IDYES);
    script.CancelFileDialog();
    EXPECT_FALSE(scene->SaveIfModified(6205));
    ASSERT_EQ(script.FileDialogs().size(), 1u);
    EXPECT_TRUE(scene->modified);

    // A save that fails asks for another name until one works.
    fs::create_directories(Native("taken.swd"));
    script.AnswerMessageBox(IDYES);
    script.AnswerMessageBox(IDOK); // the error box of the failed save
    script.AnswerFileDialog(File("taken.swd"));
    script.AnswerFileDialog(File("asked.swd"));
    EXPECT_TRUE(scene->SaveIfModified(6205));
    EXPECT_EQ(script.FileDialogs().size(), 3u);
    EXPECT_TRUE(fs::exists(Native("asked.swd")));
    EXPECT_FALSE(scene->modified);
    EXPECT_EQ(scene->path, File("asked.swd"));

    // A titled design is saved under its name without a dialog.
    scene->modified = true;
    script.AnswerMessageBox(IDYES);
    EXPECT_TRUE(scene->SaveIfModified(6205));
    EXPECT_EQ(script.FileDialogs().size(), 3u);
    EXPECT_EQ(script.Unanswered(), 0);
}

TEST_F(DesignDocument, AutomaticBackupsRotateOverFiveFiles)
{
    const fs::path folder = Native("backups");
    settings->AutoBackupDir = FromNativePath(folder.string());
    scene->path = File("Garden.swd");
    auto backupDue = [&] {
        scene->autoBackupRequested = true;
        scene->lastBackupTime = App::GetMilliseconds() / 1000.0 - 601;
    };
    // Not before ten minutes of program time.
    scene->autoBackupRequested = true;
    scene->lastBackupTime = App::GetMilliseconds() / 1000.0 - 500;
    scene->AutoBackup();
    EXPECT_FALSE(fs::exists(folder));
    // Not without a change.
    scene->autoBackupRequested = false;
    scene->lastBackupTime = -1000;
    scene->AutoBackup();
    EXPECT_FALSE(fs::exists(folder));

    scene->modified = true;
    for (int n = 0; n < 5; ++n) {
        backupDue();
        scene->AutoBackup();
        EXPECT_TRUE(fs::exists(folder / ("Garden_AutoBackup_" + std::to_string(n) + ".swd"))) << n;
        EXPECT_FALSE(scene->autoBackupRequested);
    }
    EXPECT_TRUE(scene->modified); // a backup keeps the document state
    EXPECT_EQ(scene->path, File("Garden.swd"));
    // All five exist: the oldest is replaced.
    const auto now = fs::file_time_type::clock::now();
    for (int n = 0; n < 5; ++n)
        fs::last_write_time(folder / ("Garden_AutoBackup_" + std::to_string(n) + ".swd"),
                            now - std::chrono::hours(n == 3 ? 50 : 10 - n));
    backupDue();
    scene->AutoBackup();
    EXPECT_GT(fs::last_write_time(folder / "Garden_AutoBackup_3.swd"), now - std::chrono::hours(1));
    EXPECT_FALSE(fs::exists(folder / "Garden_AutoBackup_5.swd"));

    // A backup opened again is never backed up.
    scene->path = FromNativePath((folder / "Garden_AutoBackup_3.swd").string());
    backupDue();
    scene->AutoBackup();
    EXPECT_FALSE(fs::exists(folder / "Garden_AutoBackup_3_AutoBackup_0.swd"));
    EXPECT_TRUE(scene->autoBackupRequested);
}

// A frame loop with a clock of its own, started just before the 32-bit millisecond counter
// would have run over: the clock goes on past it, and backups run from the frames.
uint64_t g_frameClock = 0;

TEST_F(DesignDocument, FramesBackUpOnTimePastTheThirtyTwoBitClock)
{
    const fs::path folder = Native("backups");
    settings->AutoBackupDir = FromNativePath(folder.string());
    scene->path = File("Garden.swd");
    g_frameClock = (uint64_t(1) << 32) - 5 * 60 * 1000;
    App::SetMillisecondClock([] { return g_frameClock; });
    scene->lastBackupTime = App::GetMilliseconds() / 1000.0;
    scene->autoBackupRequested = true;

    // One frame a second: the backup falls due ten minutes on, five minutes past the wrap.
    uint64_t previous = App::GetMilliseconds();
    int backedUpAt = -1;
    for (int second = 1; second <= 11 * 60 && backedUpAt < 0; ++second) {
        g_frameClock += 1000;
        ++FrameCount;
        scene->Update();
        const uint64_t now = App::GetMilliseconds();
        ASSERT_EQ(now, previous + 1000) << second;
        previous = now;
        if (fs::exists(folder / "Garden_AutoBackup_0.swd"))
            backedUpAt = second;
    }
    App::SetMillisecondClock(nullptr);
    EXPECT_EQ(backedUpAt, 600);
    EXPECT_GT(previous, uint64_t(1) << 32);
    EXPECT_FALSE(scene->autoBackupRequested);
}

TEST_F(DesignDocument, SelectionFileHasItsLayoutAndPastes)
{
    EXPECT_FALSE(scene->WriteSelectionFile(File("none.sel")));
    Object* a = AddPlant();
    Object* b = AddPlant();
    AddPlant();
    scene->SetSelection({a, b});
    ASSERT_TRUE(scene->WriteSelectionFile(File("clip.sel")));
    const std::string bytes = ReadBytes(Native("clip.sel"));
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    const std::vector<std::wstring> lines = Lines(Decode(bytes, 2, bytes.size()));
    ASSERT_GT(lines.size(), 8u);
    EXPECT_EQ(lines[0], L"FileVersion=515");
    EXPECT_EQ(lines[1], L"[Layers]=1");
    const size_t pos = IndexOf(lines, L"Pos=0,0,0");
    ASSERT_LT(pos, lines.size());
    EXPECT_EQ(lines[pos + 1], L"[SceneObjects]=0");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), L"[Class]=Plant"), 2);
    EXPECT_EQ(lines.back(), L"FilterCount=0");
    EXPECT_EQ(IndexOf(lines, L"[Settings]=606"), lines.size());

    scene->modified = false;
    scene->InsertDesign(File("clip.sel"), true, nullptr);
    EXPECT_EQ(scene->Objects().size(), 7u);
    std::vector<Object*> selected;
    scene->GetSelectedObjects(selected, false);
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_TRUE(selected[0] != a && selected[0] != b);
    EXPECT_TRUE(scene->modified);

    // Only the current version pastes.
    std::string old = bytes;
    const std::string line = Encode(L"FileVersion=515");
    old.replace(old.find(line), line.size(), Encode(L"FileVersion=514"));
    WriteBytes(Native("old.sel"), old);
    scene->InsertDesign(File("old.sel"), false, nullptr);
    EXPECT_EQ(scene->Objects().size(), 7u);
    EXPECT_TRUE(LogContains("Unsupported file version: "));
    // A text file is no design to paste from.
    WriteBytes(Native("notes.sel"), "not a selection\n");
    scene->InsertDesign(File("notes.sel"), false, nullptr);
    EXPECT_EQ(scene->Objects().size(), 7u);
    EXPECT_TRUE(LogContains("notes.sel is not a design file."));
}

// The view shows the design's cameras: a new design's, an opened design's, and a written design
// stores the view's as they are when it is written.
TEST_F(DesignDocument, TheViewShowsTheDesignsCameras)
{
    auto near = [](const Vec3& a, const Vec3& b) { return Length(a - b) < 1e-3f; };
    View view;
    scene->NewDesign();
    const Vec3 lot = scene->GetTerrain()->GetExtent();
    EXPECT_EQ(view.currentView, 2);
    EXPECT_TRUE(near(view.cameras[0].target, {lot.x / 2, 0, lot.z / 2}));
    EXPECT_TRUE(near(view.cameras[0].eye, {lot.x / 2, lot.z / 2, lot.z / 2}));
    EXPECT_TRUE(near(view.cameras[2].eye, {lot.x / 2, lot.z / 20, 0}));
    EXPECT_TRUE(near(view.cameras[2].target, {lot.x / 2, 0, lot.z / 2}));

    const Vec3 planEye{300, 800, 400}, perspEye{10, 200, -50}, perspTarget{500, 0, 600};
    view.SetCamera(2, perspEye, perspTarget);
    view.SetCamera(0, planEye, {300, 0, 400});
    view.savedViews = {{2, {1, 2, 3}, {4, 5, 6}, L"Gate"}};
    ASSERT_TRUE(scene->Save(File("views.swd"), false, false, false, true));

    scene->NewDesign();
    EXPECT_EQ(view.currentView, 2);
    EXPECT_TRUE(view.savedViews.empty());
    ASSERT_TRUE(scene->Open(File("views.swd"), false, false));
    EXPECT_EQ(view.currentView, 0);
    EXPECT_TRUE(near(view.cameras[0].eye, planEye));
    EXPECT_TRUE(near(view.cameras[2].eye, perspEye));
    EXPECT_TRUE(near(view.cameras[2].target, perspTarget));
    ASSERT_EQ(view.savedViews.size(), 1u);
    EXPECT_EQ(view.savedViews[0].name, L"Gate");
}

TEST(PasteOffset, MovesAtLeastOneStepIntoView)
{
    // A view that pulls points far to the left and a little back.
    struct PullingView : FakeDocumentHost
    {
        Vec3 KeepPointInView(const Vec3& p, float margin) override { return Vec3{p.x - 500 - margin, p.y, p.z - 30}; }
    } pulling;
    struct Case
    {
        Vec3 centre;
        DocumentHost* view;
        Vec3 offset;
    } cases[] = {
        // In view already: one step in x and z.
        {{100, 5, 100}, nullptr, {24, 0, 24}},
        {{-10, 0, 13}, nullptr, {24, 0, 24}},
        {{1000, 0, 1000}, &pulling, {-648, 0, -24}},
    };
    for (const Case& c : cases) {
        std::optional<ScopedHost<DocumentHost>> guard;
        if (c.view)
            guard.emplace(*c.view);
        const Vec3 d = PasteOffset(c.centre, 24, 3000);
        EXPECT_FLOAT_EQ(d.x, c.offset.x);
        EXPECT_FLOAT_EQ(d.y, 0);
        EXPECT_FLOAT_EQ(d.z, c.offset.z);
    }
}

// A design opened by a program editing it for another program is that program's temporary
// file: the recent-file list never takes it, and no topology warning is shown over it.
TEST_F(DesignDocument, ADesignOpenedForAnotherProgramStaysOutOfTheRecentFiles)
{
    struct Recent : FakeDocumentHost
    {
        bool forAnotherProgram = false;
        std::vector<std::wstring> added;
        void AddToRecentFileList(const std::wstring& path) override { added.push_back(path); }
        bool EditingForAnotherProgram() override { return forAnotherProgram; }
    };
    settings->TerrainResIndex = 1;
    ASSERT_TRUE(scene->Save(File("flat.swd"), false, true, false, false));
    struct Case
    {
        bool forAnotherProgram;
        bool addToRecent;
        bool listed; // added to the recent files, and the topology warning shown
    };
    const Case cases[] = {{false, true, true}, {true, true, false}, {false, false, false}};
    for (const Case& c : cases) {
        Recent recent;
        recent.forAnotherProgram = c.forAnotherProgram;
        ScopedHost<DocumentHost> guard{recent};
        DialogScript script;
        ASSERT_TRUE(scene->Open(File("flat.swd"), false, c.addToRecent));
        EXPECT_EQ(recent.added, c.listed ? std::vector<std::wstring>{File("flat.swd")} : std::vector<std::wstring>{})
            << c.forAnotherProgram << c.addToRecent;
        bool warned = false;
        for (const auto& box : script.MessageBoxes())
            warned = warned || box.text.find(L"Topology is disabled") != std::wstring::npos;
        EXPECT_EQ(warned, c.listed) << c.forAnotherProgram << c.addToRecent;
    }
}
