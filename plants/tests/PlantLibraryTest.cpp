// The plant search filter and its dialogs, Select Plants, the zone maps, the plant information
// page and file, and the plant creation wizard.
#include "catalog/ResourceInfoDb.h"
#include "core/StringPool.h"
#include "core/Measure.h"
#include "core/StringTable.h"
#include "document/Cmd.h"
#include "document/CommandStack.h"
#include "document/EditCommandIds.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "document/UserProfile.h"
#include "objects/tests/FakeDesignHost.h"
#include "objects/tests/SceneFixture.h"
#include "platform/window/DialogScript.h"
#include "platform/window/DialogSeams.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowHandle.h"
#include "platform/window/WindowMessages.h"
#include "plants/Plant.h"
#include "plants/PlantCreationWizPage2.h"
#include "plants/PlantCreationWizPage3.h"
#include "plants/PlantDefaultsStore.h"
#include "plants/PlantCreationWizard.h"
#include "plants/PlantFill.h"
#include "plants/PlantFilter.h"
#include "plants/PlantInfoWizPage.h"
#include "plants/PlantInstance.h"
#include "plants/PlantModelDb.h"
#include "plants/PlantSearchDlg.h"
#include "plants/PlantSelectDlg.h"
#include "plants/PlantZoneDlg.h"
#include "shape/Curve.h"
#include "ui/ComboBox.h"
#include "ui/WizardDialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Message boxes answered from a queue and recorded, as the program's host would show them.
struct AskingHost : FakeDesignHost
{
    std::vector<int> asked, errors;
    std::vector<std::wstring> arguments;
    std::vector<int> answers;
    int MessageBoxRes(int stringId, std::wstring_view argument, uint32_t, WindowHandle) override
    {
        asked.push_back(stringId);
        arguments.emplace_back(argument);
        if (answers.empty())
            return IDCANCEL;
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    void ErrorBoxRes(int stringId, std::wstring_view argument, WindowHandle) override
    {
        errors.push_back(stringId);
        arguments.emplace_back(argument);
    }
};

class PlantLibrary : public SceneFixture
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartWindowSystem()); }
    static void TearDownTestSuite() { StopWindowSystem(); }
    void SetUp() override
    {
        SceneFixture::SetUp();
        ResourceInfoDb::SetInstance(&m_db);
    }
    void TearDown() override
    {
        SetModalHook({});
        ResourceInfoDb::SetInstance(nullptr);
        SceneFixture::TearDown();
    }
    PlantFilter& Filter() { return m_settings->PlantSearchOptions; }
    static void Press(Dialog& d, int id) { d.SendMessage(WM_COMMAND, MakeWParam(unsigned(id), 0), 0); }
    static void Type(Dialog& d, int id, const std::wstring& text) { d.GetDlgItem(id)->SetWindowText(text); }
    // Runs the dialog, the script driving it; the dialogs shown meanwhile are counted.
    template <typename D>
    int Run(D& dialog, const std::function<void(D&)>& script)
    {
        shown = 0;
        SetModalHook([&](Dialog& d) {
            if (++shown == 1)
                script(static_cast<D&>(d));
            else if (nested)
                nested(d);
        });
        const int result = dialog.DoModal();
        SetModalHook({});
        return result;
    }
    Plant* AddPlant(const std::wstring& common, const std::wstring& model = L"data\\plant\\Maple.bfm")
    {
        auto* plant = static_cast<Plant*>(AddObject(ClassIds::Plant));
        plant->BuildModel(model);
        plant->CustCommon = common;
        return plant;
    }
    ResourceInfoDb m_db;
    AskingHost m_host;
    ScopedHost<DesignHost> m_hostGuard{m_host};
    int shown = 0;
    std::function<void(Dialog&)> nested;
};

// ---- The filter ----

TEST_F(PlantLibrary, MatchesByNamesZonesAndTypes)
{
    struct Case
    {
        const char* what;
        std::wstring common;
        std::vector<int> types, zones; // ticked ones; empty = every one
        bool noTypes, noZones;
        std::wstring name, zonesText, category;
        bool passes;
    };
    const Case cases[] = {
        {"a part of the name", L"map", {}, {}, false, false, L"Japanese Maple", L"5", L"Trees", true},
        {"any case", L"map", {}, {}, false, false, L"MAPLE", L"5", L"Trees", true},
        {"a name shorter than the text", L"map", {}, {}, false, false, L"Ma", L"5", L"Trees", false},
        {"a blank after a comma", L"", {}, {6}, false, false, L"Fern", L"4,5, 6", L"Trees", true},
        {"zone 12 is no zone", L"", {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, false, false, L"Fern", L"12", L"Trees", false},
        {"zone 0 is no zone", L"", {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, false, false, L"Fern", L"0", L"Trees", false},
        {"letters are no zone", L"", {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, false, false, L"Fern", L"abc", L"Trees", false},
        {"every zone takes no zones", L"", {}, {}, false, false, L"Fern", L"", L"Trees", true},
        {"a type in any case", L"", {3}, {}, false, false, L"Oak", L"5", L"trees", true},
        {"a type by its whole name", L"", {3}, {}, false, false, L"Oak", L"5", L"Tree", false},
        {"every type takes no category", L"", {}, {}, false, false, L"Oak", L"5", L"", true},
        {"every type cleared", L"", {}, {}, true, false, L"Oak", L"5", L"Trees", false},
        {"every zone cleared", L"", {}, {}, false, true, L"Oak", L"5", L"Trees", false},
    };
    PlantFilter& filter = Filter();
    for (const Case& c : cases) {
        filter.CommonText = c.common;
        filter.BotanicalText.clear();
        for (int i = 0; i < PlantFilter::kTypeCount; ++i)
            filter.TypeFlags[i] = !c.noTypes && (c.types.empty() || std::count(c.types.begin(), c.types.end(), i));
        for (int i = 0; i < PlantFilter::kZoneCount; ++i)
            filter.ZoneFlags[i] = !c.noZones && (c.zones.empty() || std::count(c.zones.begin(), c.zones.end(), i + 1));
        filter.UpdateAllFlags();
        EXPECT_EQ(filter.Matches(c.name, L"", c.zonesText, c.category), c.passes) << c.what;
    }
}

TEST_F(PlantLibrary, NoneThenSearchStoresEveryTickOffButNoName)
{
    for (bool on : Filter().TypeFlags)
        EXPECT_TRUE(on);
    for (bool on : Filter().ZoneFlags)
        EXPECT_TRUE(on);
    PlantSearchDlg dialog(nullptr);
    EXPECT_EQ(dialog.HelpTopic(), 689);
    const int result = Run<PlantSearchDlg>(dialog, [](PlantSearchDlg& d) {
        Type(d, PlantSearchDlg::kCommonId, L"  Mapleweed  ");
        Press(d, PlantSearchDlg::kNoneId);
        Press(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(AppProfile::GetInt("Settings", "PlantSearch_T" + std::to_string(i), -1), 0) << i;
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(AppProfile::GetInt("Settings", "PlantSearch_Z" + std::to_string(i), -1), 0) << i;
    // The typed name stays in the search dialog's filter, trimmed, for this run only.
    EXPECT_EQ(Filter().CommonText, L"Mapleweed");
    EXPECT_FALSE(Filter().Matches(L"Mapleweed", L"", L"5", L"Trees"));
    Settings again;
    EXPECT_TRUE(again.PlantSearchOptions.CommonText.empty());
    EXPECT_FALSE(again.PlantSearchOptions.TypeFlags[0]);
}

TEST_F(PlantLibrary, NoneThenCancelLetsNothingThrough)
{
    PlantSearchDlg dialog(nullptr);
    Run<PlantSearchDlg>(dialog, [](PlantSearchDlg& d) {
        Press(d, PlantSearchDlg::kNoneId);
        Press(d, IDCANCEL);
    });
    EXPECT_FALSE(Filter().AllTypes);
    EXPECT_FALSE(Filter().AllZones);
    EXPECT_FALSE(Filter().Matches(L"Oak", L"", L"5", L"Trees"));
    // Nothing was stored.
    EXPECT_EQ(AppProfile::GetInt("Settings", "PlantSearch_T0", -1), -1);
}

TEST_F(PlantLibrary, AllDropsATypedNameOnlyInTheSelectDialog)
{
    Filter().CommonText = L"oak";
    PlantSearchDlg search(nullptr);
    Run<PlantSearchDlg>(search, [](PlantSearchDlg& d) {
        Type(d, PlantSearchDlg::kCommonId, L"maple");
        Press(d, PlantSearchDlg::kAllId);
        EXPECT_EQ(d.GetDlgItem(PlantSearchDlg::kCommonId)->GetWindowText(), L"maple");
        Press(d, IDCANCEL);
    });
    EXPECT_EQ(Filter().CommonText, L"maple");
    Filter().CommonText = L"oak";
    PlantSelectDlg select(nullptr);
    EXPECT_EQ(select.HelpTopic(), 616);
    Run<PlantSelectDlg>(select, [](PlantSelectDlg& d) {
        Type(d, PlantSearchDlg::kCommonId, L"maple");
        Press(d, PlantSearchDlg::kAllId);
        EXPECT_EQ(d.GetDlgItem(PlantSearchDlg::kCommonId)->GetWindowText(), L"oak");
        Press(d, IDCANCEL);
    });
    EXPECT_EQ(Filter().CommonText, L"oak");
    EXPECT_TRUE(Filter().AllTypes);
    EXPECT_TRUE(Filter().AllZones);
}

// ---- Select Plants ----

TEST_F(PlantLibrary, SelectPlantsTakesTheMatchesInOneStep)
{
    Plant* maple = AddPlant(L"Japanese Maple");
    Plant* box = AddPlant(L"Boxwood");
    box->Select(true);
    const int before = CommandStack::CommandCount();
    nested = {};
    SetModalHook([](Dialog& d) {
        d.GetDlgItem(PlantSearchDlg::kCommonId)->SetWindowText(L"map");
        d.SendMessage(WM_COMMAND, MakeWParam(IDOK, 0), 0);
    });
    EXPECT_TRUE(m_scene->OnEditCommand(EditCommandIds::SelectPlants));
    EXPECT_TRUE(maple->IsSelected());
    EXPECT_FALSE(box->IsSelected());
    ASSERT_EQ(CommandStack::CommandCount(), before + 1);
    EXPECT_EQ(CommandStack::GetCommand(CommandStack::CommandIndex())->Name(), LoadStr(6052));
    EXPECT_TRUE(m_host.asked.empty());
    // The same again changes nothing and records nothing.
    m_scene->SelectPlants();
    EXPECT_EQ(CommandStack::CommandCount(), before + 1);
    // Cancel: nothing at all.
    SetModalHook([](Dialog& d) { d.SendMessage(WM_COMMAND, MakeWParam(IDCANCEL, 0), 0); });
    Filter().CommonText = L"box";
    m_scene->SelectPlants();
    EXPECT_TRUE(maple->IsSelected());
    // Edit-points mode: no dialog.
    int dialogs = 0;
    SetModalHook([&dialogs](Dialog& d) {
        ++dialogs;
        d.EndDialog(IDOK);
    });
    m_scene->editPointsMode = true;
    m_scene->SelectPlants();
    EXPECT_EQ(dialogs, 0);
    EXPECT_TRUE(maple->IsSelected());
}

TEST_F(PlantLibrary, SelectPlantsAsksBeforeTakingAFill)
{
    Plant* maple = AddPlant(L"Red Maple");
    auto* fill = static_cast<PlantFill*>(AddObject(ClassIds::PlantFill));
    fill->InitFromPoints({{0, 0, 0}, {240, 0, 0}, {240, 0, 240}, {0, 0, 240}}, std::vector<int>(4, CurvePoint::Line));
    fill->SetProperty(13, L"20");
    fill->Rebuild();
    ASSERT_FALSE(fill->PlacedPlants().empty());
    for (const PlacedPlant& placed : fill->PlacedPlants())
        placed.plant->CustCommon = L"Sugar Maple";
    SetModalHook([](Dialog& d) {
        d.GetDlgItem(PlantSearchDlg::kCommonId)->SetWindowText(L"maple");
        d.SendMessage(WM_COMMAND, MakeWParam(IDOK, 0), 0);
    });
    m_host.answers = {IDNO};
    m_scene->SelectPlants();
    ASSERT_EQ(m_host.asked, std::vector<int>{1809});
    EXPECT_TRUE(maple->IsSelected());
    EXPECT_FALSE(fill->IsSelected());
    m_host.answers = {IDYES};
    m_scene->ClearSelection();
    m_scene->SelectPlants();
    EXPECT_EQ(m_host.asked.size(), 2u);
    EXPECT_TRUE(maple->IsSelected());
    EXPECT_TRUE(fill->IsSelected());
}

// ---- The zone maps ----

TEST_F(PlantLibrary, ZoneMapRegionIsKeptByCloseOnly)
{
    // The shipped maps in a program folder of the test's own.
    const char* source = std::getenv("SODWICK_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::filesystem::path maps = m_home / "prog/data/ui/plantzone";
    std::filesystem::create_directories(maps);
    for (const char* name : {"plantzone_us_east.dds", "plantzone_europe.dds", "plantzone_hawaii.dds"})
        std::filesystem::copy_file(std::filesystem::path(source) / "data/ui/plantzone" / name, maps / name);
    SetProgramFolder(FromNativePath((m_home / "prog").string()));
    SuperFileMgr::Create();
    EXPECT_EQ(PlantZoneDlg::RegionName(0), L"Eastern United States");
    EXPECT_EQ(PlantZoneDlg::MapPath(0), L"data\\ui\\plantzone\\plantzone_us_east.dds");
    EXPECT_EQ(PlantZoneDlg::MapPath(4), L"data\\ui\\plantzone\\plantzone_europe.dds");
    for (int stored : {-1, 9, 100}) {
        m_settings->PlantZoneMap = stored;
        EXPECT_EQ(PlantZoneDlg(nullptr).region, 0) << stored;
    }
    m_settings->PlantZoneMap = -1;
    auto choose = [](PlantZoneDlg& d, int index, int end) {
        EXPECT_EQ(d.GetDlgItem(PlantZoneDlg::kRegionListId) != nullptr, true);
        auto* list = static_cast<ComboBox*>(d.GetDlgItem(PlantZoneDlg::kRegionListId));
        list->SetCurSel(index);
        d.SendMessage(WM_COMMAND, MakeWParam(PlantZoneDlg::kRegionListId, CBN_SELCHANGE), 0);
        EXPECT_EQ(d.region, index);
        Press(d, end);
    };
    {
        PlantZoneDlg first(nullptr);
        Run<PlantZoneDlg>(first, [&](PlantZoneDlg& d) {
            auto* list = static_cast<ComboBox*>(d.GetDlgItem(PlantZoneDlg::kRegionListId));
            ASSERT_EQ(list->GetCount(), 8);
            EXPECT_EQ(list->GetLBText(list->GetCurSel()), L"Eastern United States");
            EXPECT_EQ(list->GetLBText(4), L"Europe");
            EXPECT_FALSE(d.picture.bitmap.IsNull()); // the map is shown
            choose(d, 4, 1);
            EXPECT_FALSE(d.picture.bitmap.IsNull());
        });
    }
    EXPECT_EQ(m_settings->PlantZoneMap, 4);
    EXPECT_EQ(AppProfile::GetInt("Settings", "PlantZoneMap", -1), 4);
    {
        PlantZoneDlg escaped(nullptr);
        Run<PlantZoneDlg>(escaped, [&](PlantZoneDlg& d) {
            EXPECT_EQ(d.region, 4);
            choose(d, 7, IDCANCEL);
        });
    }
    EXPECT_EQ(AppProfile::GetInt("Settings", "PlantZoneMap", -1), 4);
    // The next program run starts from the profile.
    m_settings.reset();
    m_settings = std::make_unique<Settings>();
    m_settings->LoadProfile();
    EXPECT_EQ(m_settings->PlantZoneMap, 4);
    EXPECT_EQ(PlantZoneDlg(nullptr).region, 4);
}

TEST_F(PlantLibrary, AClickOnTheMapOpensNoSecondDialog)
{
    PlantSearchDlg search(nullptr);
    int zoneDialogs = 0;
    nested = [&zoneDialogs](Dialog& d) {
        ++zoneDialogs;
        auto& zones = static_cast<PlantZoneDlg&>(d);
        zones.picture.SendMessage(WM_LBUTTONDOWN, 0, MakeLParam(20, 20));
        d.SendMessage(WM_COMMAND, MakeWParam(1, 0), 0);
    };
    Filter().CommonText = L"fern";
    Run<PlantSearchDlg>(search, [](PlantSearchDlg& d) {
        Press(d, PlantSearchDlg::kZonesButtonId);
        Press(d, IDCANCEL);
    });
    EXPECT_EQ(zoneDialogs, 1);
    EXPECT_EQ(Filter().CommonText, L"fern");
    // The picture itself sends its dialog nothing, which the dialog's owner could take for its
    // own zones button.
    struct Recording : PlantZoneDlg
    {
        Recording() : PlantZoneDlg(nullptr) {}
        std::vector<int> commands;
        bool OnCommand(int id, int code) override
        {
            commands.push_back(id);
            return PlantZoneDlg::OnCommand(id, code);
        }
    } recording;
    Run<Recording>(recording, [](Recording& d) {
        d.picture.SendMessage(WM_LBUTTONDOWN, 0, MakeLParam(20, 20));
        Press(d, IDCANCEL);
    });
    EXPECT_EQ(std::count(recording.commands.begin(), recording.commands.end(), PlantZoneDlg::kPictureId), 0);
    EXPECT_EQ(recording.commands.back(), IDCANCEL);
}

// ---- The information page and file ----

TEST_F(PlantLibrary, InformationPageHoldsTypedValuesInTheirLimits)
{
    m_settings->Metric = false;
    PlantInfoWizPage page(L"Model Import Wizard");
    EXPECT_EQ(page.matureAgeText, L"2 years");
    EXPECT_FLOAT_EQ(ParseLength(page.matureHeightText), 36.0f);
    EXPECT_EQ(page.ZonesText(), L"1,2,3,4,5,6,7,8,9,10,11");
    WizardDialog wizard(nullptr, 0);
    wizard.pages = {&page};
    struct Case
    {
        int id;
        std::wstring typed, shown;
    };
    const Case cases[] = {
        {PlantInfoWizPage::kAgeId, L"2.5", L"2.5 years"},
        {PlantInfoWizPage::kAgeId, L"6 m", L"6 months"},
        {PlantInfoWizPage::kAgeId, L"40", L"30 years"},
        {PlantInfoWizPage::kAgeId, L"1 m", L"3 months"},
        {PlantInfoWizPage::kHeightId, L"150 ft", FormatValue(kValueLength, 1200, 1)},
        {PlantInfoWizPage::kBotanicalId, L"Acer \"Bloodgood\"", L"Acer 'Bloodgood'"},
    };
    SetModalHook([&](Dialog&) {
        for (const Case& c : cases) {
            page.GetDlgItem(c.id)->SetWindowText(c.typed);
            if (c.id == PlantInfoWizPage::kAgeId)
                page.OnAgeKillFocus();
            else if (c.id == PlantInfoWizPage::kHeightId)
                page.OnHeightKillFocus();
            else
                page.OnBotanicalKillFocus();
            EXPECT_EQ(page.GetDlgItem(c.id)->GetWindowText(), c.shown) << c.typed;
        }
        EXPECT_EQ(page.botanicalName, L"Acer 'Bloodgood'");
        EXPECT_FLOAT_EQ(ParseLength(page.matureHeightText), 1200.0f);
        // Finishing here stores no defaults.
        wizard.OnFinish();
    });
    wizard.DoModal();
    EXPECT_EQ(AppProfile::GetString("Settings", "PI_MatAge", L"none"), L"none");
    // Next stores them.
    page.matureAgeText = L"2.5 years";
    page.SetZones(L"3,4,5");
    EXPECT_EQ(page.OnNext(), 0);
    EXPECT_EQ(AppProfile::GetString("Settings", "PI_MatAge", L""), L"2.5 years");
    EXPECT_FLOAT_EQ(ParseLength(AppProfile::GetString("Settings", "PI_MatHeight", L"")), 1200.0f);
    EXPECT_EQ(AppProfile::GetString("Settings", "PI_Zones", L""), L"3,4,5");
    page.SetZones(L"");
    page.OnNext();
    EXPECT_EQ(AppProfile::GetString("Settings", "PI_Zones", L"x"), L"");
    // The page of an existing plant stores nothing.
    Plant* plant = AddPlant(L"Maple");
    PlantInfoWizPage existing(*plant, LoadStr(7072));
    existing.matureAgeText = L"9 years";
    existing.OnNext();
    EXPECT_EQ(AppProfile::GetString("Settings", "PI_MatAge", L""), L"2.5 years");
}

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string Utf16(const std::string& ascii)
{
    std::string out;
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

TEST_F(PlantLibrary, InformationFileOfOneRecord)
{
    PlantInfoWizPage page(L"Picture Import Wizard");
    page.botanicalName = L"Adiantum pedatum";
    page.matureAgeText = L"2.5 years";
    page.matureHeightText = L"18\"";
    page.SetZones(L"3,4,5,6,7,8");
    const std::wstring item = CustomDataFolder() + L"plant_picture\\Custom\\Fern.tga";
    ASSERT_TRUE(WritePlantInfoFile(page, item));
    const std::string bytes = ReadBytes(NativePath(CustomDataFolder() + L"plant_picture\\Custom\\Fern.inf"));
    const std::string expected =
        "\xFF\xFE" +
        Utf16("\"Filename\"\t\"Category\"\t\"Botanical Name\"\t\"Zones\"\t\"Mature Age\"\t\"Mature Height\"\r\n"
              "\t\t\"Adiantum pedatum\"\t\"3,4,5,6,7,8\"\t\"2.5\"\t\"18\"\r\n");
    EXPECT_EQ(bytes, expected);
    PlantModelDb::Instance().Get(item);
    PlantModelDb::Instance().Refresh(item);
    const PlantInfo& info = PlantModelDb::Instance().Get(item)->info;
    EXPECT_FLOAT_EQ(info.MatureAge, 30.0f);
    EXPECT_FLOAT_EQ(info.MatureHeight, 18.0f);
    EXPECT_EQ(info.BotanicalName, L"Adiantum pedatum");
    // No zone, and a name with a quote, a tab and a line break: the record stays one line.
    page.SetZones(L"");
    page.botanicalName = L"Acer \"Bloodgood\"\tx\ny";
    const std::array<uint32_t, 4> cells = BuildPlantInfoRow(page);
    EXPECT_EQ(GetInternedString(cells[0]), L"Acer 'Bloodgood' x y");
    EXPECT_EQ(GetInternedString(cells[1]), L"");
    ASSERT_TRUE(WritePlantInfoFile(page, item));
    const std::string again = ReadBytes(NativePath(CustomDataFolder() + L"plant_picture\\Custom\\Fern.inf"));
    EXPECT_NE(again.find(Utf16("\t\t\"Acer 'Bloodgood' x y\"\t\"\"\t\"2.5\"\t\"18\"\r\n")), std::string::npos);
}

TEST_F(PlantLibrary, InformationFileFailureIsShown)
{
    PlantInfoWizPage page(L"Picture Import Wizard");
    // A file where the folder would have to be.
    const std::filesystem::path blocker = NativePath(CustomDataFolder() + L"blocked");
    std::filesystem::create_directories(blocker.parent_path());
    std::ofstream(blocker) << "x";
    EXPECT_FALSE(WritePlantInfoFile(page, CustomDataFolder() + L"blocked\\Fern.tga"));
    // Neither read-only nor writable: the file may be in use.
    EXPECT_EQ(m_host.errors, std::vector<int>{6208});
    // A read-only information file stays as it is.
    const std::filesystem::path kept = NativePath(CustomDataFolder() + L"Kept.inf");
    std::ofstream(kept) << "mine";
    std::filesystem::permissions(kept, std::filesystem::perms::owner_read);
    EXPECT_FALSE(WritePlantInfoFile(page, CustomDataFolder() + L"Kept.bfm"));
    EXPECT_EQ(m_host.errors, (std::vector<int>{6208, 7033}));
    EXPECT_EQ(ReadBytes(kept), "mine");
}

// ---- The plant creation wizard ----

TEST_F(PlantLibrary, WizardNeedsExactlyOnePlant)
{
    int dialogs = 0;
    SetModalHook([&dialogs](Dialog& d) {
        ++dialogs;
        d.EndDialog(IDCANCEL);
    });
    RunPlantCreationWizard(nullptr, m_scene);
    Plant* a = AddPlant(L"Maple");
    Plant* b = AddPlant(L"Boxwood");
    a->Select(true);
    b->Select(true);
    RunPlantCreationWizard(nullptr, m_scene);
    b->Select(false);
    Object* hedge = AddObject(ClassIds::Hedge);
    a->Select(false);
    hedge->Select(true);
    RunPlantCreationWizard(nullptr, m_scene);
    EXPECT_EQ(dialogs, 0);
    hedge->Select(false);
    a->Select(true);
    RunPlantCreationWizard(nullptr, m_scene);
    EXPECT_EQ(dialogs, 1);
}

TEST_F(PlantLibrary, WizardTargetsByPlantKind)
{
    struct Case
    {
        std::wstring common, model, target;
    };
    const Case cases[] = {
        {L"Maple", L"data\\plant\\Maple.bfm", L"plant\\Custom\\Maple.bfm"},
        {L"Fern", L"data\\plant\\Fern.tga*1|2", L"plant_picture\\Custom\\Fern.tga"},
        {L"..\\x", L"data\\plant\\Maple.bfm", L"plant\\Custom\\..x.bfm"},
        {L"a/b:c", L"data\\plant\\Maple.bfm", L"plant\\Custom\\abc.bfm"},
        {L"", L"data\\plant\\.bfm", L"plant\\Custom\\.bfm"},
    };
    for (const Case& c : cases) {
        Plant* plant = AddPlant(c.common, c.model);
        PlantInfoWizPage info(*plant, LoadStr(7072));
        PlantCreationWizPage2 page(plant, &info);
        EXPECT_EQ(page.targetPath, CustomDataFolder() + c.target) << c.common;
        EXPECT_TRUE(std::filesystem::is_directory(NativePath(page.targetFolder))) << c.common;
        // Nothing outside the folder is named, and an empty name goes no further.
        EXPECT_TRUE(page.IsInTargetFolder(page.targetPath) || GetFileTitle(page.targetPath).empty()) << c.common;
        if (c.common.empty()) {
            EXPECT_EQ(page.OnWizardNext(), -1);
        }
    }
}

TEST_F(PlantLibrary, WizardFileNamePageChecks)
{
    Plant* plant = AddPlant(L"Maple");
    PlantInfoWizPage info(*plant, LoadStr(7072));
    PlantCreationWizPage2 page(plant, &info);
    const std::wstring folder = page.targetFolder;
    // A path outside the folder is refused with the folder named, then the dialog comes again.
    {
        DialogScript script;
        script.AnswerFileDialog(CustomDataFolder() + L"plant\\Other.bfm");
        script.AnswerFileDialog(folder + L"..\\..\\Sneaky.bfm");
        script.AnswerFileDialog(folder + L" Red Maple .bfm");
        EXPECT_TRUE(page.ChooseFileName());
        EXPECT_EQ(script.FileDialogs().size(), 3u);
        EXPECT_EQ(m_host.asked, (std::vector<int>{6570, 6570}));
        EXPECT_EQ(m_host.arguments[0], folder);
        EXPECT_EQ(page.targetPath, folder + L"Red Maple.bfm");
        EXPECT_TRUE(page.chosenInDialog);
    }
    // An existing file asks when the name was not chosen in the dialog; No stays.
    page.targetPath = folder + L"Maple.bfm";
    page.chosenInDialog = false;
    std::ofstream(NativePath(page.targetPath)) << "old";
    m_host.asked.clear();
    m_host.answers = {IDNO};
    EXPECT_EQ(page.OnWizardNext(), -1);
    EXPECT_EQ(m_host.asked, std::vector<int>{6699});
    m_host.answers = {IDYES};
    EXPECT_EQ(page.OnWizardNext(), 0);
    EXPECT_EQ(info.commonName, L"Maple");
    page.chosenInDialog = true;
    m_host.asked.clear();
    EXPECT_EQ(page.OnWizardNext(), 0);
    EXPECT_TRUE(m_host.asked.empty());
    // An unwritable target stays with its message.
    std::filesystem::permissions(NativePath(page.targetPath), std::filesystem::perms::owner_read);
    info.commonName.clear();
    EXPECT_EQ(page.OnWizardNext(), -1);
    EXPECT_EQ(m_host.errors, std::vector<int>{7033});
    EXPECT_TRUE(info.commonName.empty());
}

TEST_F(PlantLibrary, WizardFinishWritesTheCustomPlant)
{
    ASSERT_TRUE(AppProfile::WriteInt("Settings", "ModelWizardDeleteOld", 1));
    ASSERT_TRUE(AppProfile::WriteInt("Settings", "CadWizardDeleteOld", 0));
    Plant* plant = AddPlant(L"Maple");
    plant->Select(true);
    PlantInfoWizPage info(*plant, LoadStr(7072));
    PlantCreationWizPage2 name(plant, &info);
    PlantCreationWizPage3 finish(&name, &info);
    EXPECT_TRUE(finish.deleteOld);
    finish.deleteOld = false;
    EXPECT_TRUE(finish.OnWizardFinish());
    EXPECT_TRUE(m_host.errors.empty());
    // The model file with its information record beside it, in the plant kind's folder.
    EXPECT_TRUE(std::filesystem::exists(NativePath(name.targetPath)));
    std::wstring info_path = name.targetPath;
    info_path.replace(info_path.size() - 4, 4, L".inf");
    EXPECT_TRUE(std::filesystem::exists(NativePath(info_path)));
    EXPECT_EQ(AppProfile::GetInt("Settings", "ModelWizardDeleteOld", -1), 0);
}

// The new file's defaults take the selected plant's key, size, symbol, start age and names, also
// when the plant leaves the design with the creation.
TEST_F(PlantLibrary, WizardFinishGivesTheNewFileThePlantsDefaults)
{
    for (bool deleteOld : {false, true}) {
        Plant* plant = AddPlant(deleteOld ? L"Old Maple" : L"Red Maple");
        plant->PlantKey = L"RMPL";
        plant->PlantSize = L"2 in cal.";
        plant->Symbol = L"data\\symbol\\tree12.tga";
        plant->StartingAge = 36;
        plant->Select(true);
        PlantInfoWizPage info(*plant, LoadStr(7072));
        info.botanicalName = L"Acer rubrum";
        PlantCreationWizPage2 name(plant, &info);
        ASSERT_EQ(name.OnWizardNext(), 0);
        PlantCreationWizPage3 finish(&name, &info);
        finish.deleteOld = deleteOld;
        ASSERT_TRUE(finish.OnWizardFinish()) << deleteOld;
        const PlantDefaultsEntry& e = PlantDefaultsStore::Instance().Get(name.targetPath);
        EXPECT_EQ(e.Key, L"RMPL") << deleteOld;
        EXPECT_EQ(e.Size, L"2 in cal.");
        EXPECT_EQ(e.Symbol, L"data\\symbol\\tree12.tga");
        EXPECT_EQ(e.StartAge, 36.0f);
        EXPECT_EQ(e.Common, deleteOld ? L"Old Maple" : L"Red Maple");
        EXPECT_EQ(e.Botanical, L"Acer rubrum");
    }
}

} // namespace
