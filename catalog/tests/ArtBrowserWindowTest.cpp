// The library browser as a window: where it opens and what it stores on closing, the category
// panel's buttons, the thumbnail grid's cells, keys, menu and file commands, the information
// panel's rows and link, the search dialog, and the page each shipped material opens on.
#include "catalog/ResourceInfoDb.h"
#include "catalog/browser/ArtBrowser.h"
#include "catalog/browser/ArtCategories.h"
#include "catalog/browser/ArtInfo.h"
#include "catalog/browser/ArtSearchDlg.h"
#include "catalog/browser/ArtThumbnails.h"
#include "catalog/thumbnails/PreviewMgr.h"
#include "core/Measure.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "core/TextConv.h"
#include "app/tests/LogCapture.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "document/tests/DataFolders.h"
#include "objects/tests/FakeDesignHost.h"
#include "platform/window/AltKeyCodes.h"
#include "platform/window/DialogSeams.h"
#include "platform/window/MessageBox.h"
#include "settings/Settings.h"
#include "ui/ButtonList.h"
#include "ui/HSplitter.h"
#include "ui/InPlaceEdit.h"
#include "ui/Toggle.h"
#include "ui/tests/FakeUiHost.h"
#include "ui/tests/UiTestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The profile kept in memory, so the placement's bytes can be looked at.
struct BrowserUiHost : FakeUiHost
{
    std::map<std::string, std::vector<uint8_t>> binaries;
    std::map<std::string, int> ints;
    bool ProfileBinary(const char*, const char* key, std::vector<uint8_t>& out) override
    {
        const auto it = binaries.find(key);
        if (it == binaries.end())
            return false;
        out = it->second;
        return true;
    }
    void WriteProfileBinary(const char*, const char* key, const std::vector<uint8_t>& bytes) override
    {
        binaries[key] = bytes;
    }
    void WriteProfileInt(const char*, const char* key, int value) override { ints[key] = value; }
};

// Answers Yes to every question and keeps the boxes shown.
struct BrowserDesignHost : FakeDesignHost
{
    std::vector<int> boxes;
    int MessageBoxRes(int stringId, std::wstring_view, uint32_t, WindowHandle) override
    {
        boxes.push_back(stringId);
        return IDYES;
    }
    void ErrorBoxRes(int stringId, std::wstring_view, WindowHandle) override { boxes.push_back(stringId); }
};

int32_t PlacementField(const std::vector<uint8_t>& bytes, size_t index)
{
    const uint8_t* b = bytes.data() + 4 * index;
    return int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
}

class ArtBrowserWindow : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // The cell pictures of the source tree's data, before the test's own program folder.
        for (int id : {2068, 2069, 2070})
            theme->CellPicture(id);
        sourceFolder = ProgramFolder();
        folders = std::make_unique<DataFolders>();
        settings = std::make_unique<Settings>();
        ArtBrowserStates().clear();
        ArtInfoHeight = 0;
        ASSERT_TRUE(owner.CreatePopup(nullptr, {0, 0, 600, 400}, kWndVisible));
    }
    void TearDown() override
    {
        SetModalHook({});
        owner.DestroyWindow();
        ResourceInfoDb::SetInstance(nullptr);
        ArtBrowserStates().clear();
        settings.reset();
        folders.reset();
        SetProgramFolder(sourceFolder);
        UiTest::TearDown();
    }
    void LoadInfos()
    {
        SuperFileMgr::Create();
        infos.Load();
        ResourceInfoDb::SetInstance(&infos);
    }
    // Runs the browser with the script as its user.
    int Run(ArtBrowser& browser, const std::function<void(ArtBrowser&)>& script)
    {
        SetModalHook([&](Dialog& d) {
            if (auto* b = dynamic_cast<ArtBrowser*>(&d)) {
                // Shown, so that the pointer finds its panels; the scripts move the grid to the
                // dialog's corner, where the category panel would be over it.
                b->ShowWindow(true);
                b->Categories()->ShowWindow(false);
                script(*b);
            }
            else if (searchScript)
                searchScript(d);
        });
        return browser.RunModal();
    }
    fs::path Custom(const std::wstring& below) const { return NativePath(folders->CustomData() + below); }

    BrowserUiHost uiHost;
    ScopedHost<UiHost> uiGuard{uiHost};
    BrowserDesignHost designHost;
    ScopedHost<DesignHost> designGuard{designHost};
    std::unique_ptr<DataFolders> folders;
    std::unique_ptr<Settings> settings;
    ResourceInfoDb infos;
    HostWnd owner;
    std::function<void(Dialog&)> searchScript;
    std::wstring sourceFolder;
};

} // namespace

TEST_F(ArtBrowserWindow, OpensCentredOnTheMainWindowAndStoresItsPlacementOnClosing)
{
    folders->WriteProgramFile("data/accessory/Bench.bfm", "x");
    LoadInfos();
    {
        ArtBrowser browser(&owner, {2}, L"", {L"data\\accessory\\"}, L"Accessories", 5);
        // The panel is 160 vertical dialog units high for the run.
        EXPECT_EQ(ArtInfoHeight, 160 * BaseUnitY() / 8);
        Rect opened{}, splitterRange{};
        bool okEnabled = true, okAfterChoice = false;
        Run(browser, [&](ArtBrowser& b) {
            opened = b.GetWindowRect();
            okEnabled = b.OkButton().IsWindowEnabled();
            b.SelectItem(L"data\\accessory\\Bench.bfm");
            okAfterChoice = b.OkButton().IsWindowEnabled();
            const int contentBottom = b.GetClientRect().bottom - BaseUnitsY(20, 8);
            splitterRange = {b.Splitter()->minimum, 0, b.Splitter()->maximum, contentBottom};
            b.EndDialog(IDCANCEL);
        });
        // No stored placement, a main window of 600 x 400: 700 x 500 around its centre.
        EXPECT_EQ(opened.Width(), 700);
        EXPECT_EQ(opened.Height(), 500);
        const Rect main = owner.GetWindowRect();
        EXPECT_NEAR((opened.left + opened.right) / 2, (main.left + main.right) / 2, 1);
        EXPECT_NEAR((opened.top + opened.bottom) / 2, (main.top + main.bottom) / 2, 1);
        EXPECT_FALSE(okEnabled);
        EXPECT_TRUE(okAfterChoice);
        // The splitter travels between 200 and 8 vertical units above the content's bottom.
        EXPECT_EQ(splitterRange.bottom - splitterRange.left, BaseUnitsY(200, 8));
        EXPECT_EQ(splitterRange.bottom - splitterRange.right, BaseUnitsY(8, 8));
    }
    // Closed: the 44-byte record of the window's place.
    ASSERT_EQ(uiHost.binaries["ArtBrowser"].size(), 44u);
    EXPECT_EQ(PlacementField(uiHost.binaries["ArtBrowser"], 0), 44);

    // A record of another length is ignored; 44 bytes are taken.
    for (size_t length : {43u, 45u}) {
        uiHost.binaries["ArtBrowser"] = std::vector<uint8_t>(length, 0);
        ArtBrowser browser(&owner, {2}, L"", {L"data\\accessory\\"}, L"Accessories", 5);
        Rect opened{};
        Run(browser, [&](ArtBrowser& b) {
            opened = b.GetWindowRect();
            b.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(opened.Width(), 700) << length;
    }
    std::vector<uint8_t> stored(44, 0);
    const int32_t fields[11] = {44, 0, 1, -1, -1, -1, -1, 10, 20, 810, 620};
    for (size_t i = 0; i < 11; ++i)
        for (size_t k = 0; k < 4; ++k)
            stored[4 * i + k] = uint8_t(uint32_t(fields[i]) >> (8 * k));
    uiHost.binaries["ArtBrowser"] = stored;
    ArtBrowser browser(&owner, {2}, L"", {L"data\\accessory\\"}, L"Accessories", 5);
    Rect opened{};
    Run(browser, [&](ArtBrowser& b) {
        opened = b.GetWindowRect();
        b.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(opened.Width(), 800);
    EXPECT_EQ(opened.Height(), 600);
}

TEST_F(ArtBrowserWindow, TheCategoryPanelListsSortedCategoriesAsATreeThenTheUsersFoldersAllAndSearch)
{
    folders->WriteProgramFile("data/accessory/Maple.bfm", "x");
    folders->WriteProgramFile("data/accessory/Bench.bfm", "x");
    folders->WriteProgramFile("data/accessory/Arch.bfm", "x");
    folders->WriteProgramFile("data/accessory/Stone.bfm", "x");
    folders->WriteProgramFile("data/accessory/accessory.inf", "Filename\tCategory\tDisplayName\n"
                                                             "Maple.bfm\tTrees|Deciduous|Maple\tMaple\n"
                                                             "Bench.bfm\tBenches\tBench\n"
                                                             "Arch.bfm\tarbors\tArch\n"
                                                             "Stone.bfm\tACME\tStone\n");
    folders->WriteProgramFile("data/global_defines.inf", "DEFINE\tACME\t[#COMPANY]Acme, inc\n");
    DataFolders::WriteFile(Custom(L"accessory\\custom\\Mine.bfm"), "x");
    LoadInfos();
    ArtBrowser browser(&owner, {2}, L"", {L"data\\accessory\\"}, L"Accessories", 6);
    std::vector<std::wstring> keys, captions;
    std::vector<int> parents, ids;
    std::wstring afterLoss, afterCancel, afterSearch, searchText;
    std::vector<std::wstring> found;
    Run(browser, [&](ArtBrowser& b) {
        ButtonList& list = *b.Categories()->buttons;
        keys = list.keys;
        parents = list.parents;
        for (auto& button : list.buttons) {
            ids.push_back(button->GetDlgCtrlID());
            captions.push_back(button->GetWindowText());
        }
        // A category no folder offers any longer: the first button, and the browser follows.
        b.Categories()->Fill(L"Gone");
        afterLoss = b.category;
        // Search cancelled: the category stays.
        b.SetCategory(L"Benches");
        b.Categories()->Fill(L"Benches");
        searchScript = [](Dialog& d) { d.EndDialog(IDCANCEL); };
        const int search = ButtonList::kFirstCommand + int(std::find(list.keys.begin(), list.keys.end(), L"Search") -
                                                         list.keys.begin());
        b.Categories()->OnCategoryButton(search);
        afterCancel = b.category;
        // Confirmed: the text is kept for the class and the grid lists what matches it.
        searchScript = [](Dialog& d) {
            d.GetDlgItem(ArtSearchDlg::kEditId)->SetWindowText(L" ben ");
            d.SendMessage(WM_COMMAND, MakeWParam(IDOK, 0), 0);
        };
        b.Categories()->OnCategoryButton(search);
        afterSearch = b.category;
        searchText = ArtBrowserStates()[size_t(b.stateIndex)].searchText;
        found = b.Grid()->names;
        b.EndDialog(IDCANCEL);
    });
    const std::wstring custom = L"custom";
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"arbors", L"Benches", L"Trees", L"Trees|Deciduous",
                                               L"Trees|Deciduous|Maple", L"[#COMPANY]Acme, inc", L"custom",
                                               L"Favorites", L"All", L"Search"}));
    ASSERT_EQ(parents.size(), keys.size());
    EXPECT_EQ(parents[2], -1);
    EXPECT_EQ(parents[3], 2); // Deciduous below Trees
    EXPECT_EQ(parents[4], 3); // Maple below Deciduous
    for (size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(ids[i], 12000 + int(i));
    EXPECT_EQ(captions[3], L"Deciduous");
    EXPECT_EQ(captions[6], L"Custom"); // string 9156 for a folder named custom in any case
    EXPECT_EQ(captions[8], L"All");
    EXPECT_EQ(afterLoss, L"arbors");
    EXPECT_EQ(afterCancel, L"Benches");
    EXPECT_EQ(afterSearch, L"Search");
    EXPECT_EQ(searchText, L"ben");
    EXPECT_EQ(found, (std::vector<std::wstring>{L"Bench"}));
    EXPECT_TRUE(CompareCategories(L"Benches", L"[#COMPANY]Acme, inc"));
    EXPECT_FALSE(CompareCategories(L"[#COMPANY]Acme, inc", L"arbors"));
}

TEST_F(ArtBrowserWindow, TheGridSortsNaturallyAndMeasuresItsCellsRowsAndKeys)
{
    const char* names[] = {"Oak 10", "Oak 9", "oak 2", "Maple", "'Maple'", "Ash", "Birch", "Cedar", "Elm", "Fir"};
    std::string inf = "Filename\tCategory\tDisplayName\n";
    for (int i = 0; i < 10; ++i) {
        folders->WriteProgramFile("data/region/p" + std::to_string(i) + ".jpg", "x");
        inf += "p" + std::to_string(i) + ".jpg\tStone\t" + names[i] + "\n";
    }
    folders->WriteProgramFile("data/region/region.inf", inf);
    LoadInfos();
    settings->PreviewSize = 0;
    ArtBrowser browser(&owner, {0}, L"", {L"data\\region\\"}, L"Regions", 7);
    std::vector<std::wstring> order;
    Rect square{}, strip{};
    int smallWidth = 0, smallHeight = 0, columns300 = 0, columns100 = 0, scrollMax = 0;
    int afterArrowWithout = 0, afterPageDown = 0, beyond = 0, below = 0, afterTab = -1;
    bool tabKeptFocus = false;
    Run(browser, [&](ArtBrowser& b) {
        ArtThumbnails& grid = *b.Grid();
        order = grid.names;
        smallWidth = grid.cellWidth;
        smallHeight = grid.cellHeight;
        square = grid.PictureSquare({0, 0});
        strip = grid.LabelStrip({0, 0});
        settings->PreviewSize = 1;
        grid.Refresh();
        const int bar = ScrollBar::Thickness();
        grid.MoveWindow({0, 0, 300 + bar, 400});
        columns300 = grid.Columns();
        grid.UpdateScrollBar();
        scrollMax = grid.VerticalBar().max;
        grid.MoveWindow({0, 0, 100 + bar, 400});
        columns100 = grid.Columns();
        grid.MoveWindow({0, 0, 300 + bar, 300});
        grid.UpdateScrollBar();
        // Without a selection the keys do nothing.
        grid.SetFocus();
        input->Key(VK_RIGHT);
        afterArrowWithout = grid.selection;
        input->Click(&grid, {10, 10});
        // Tab moves to the next item, not to the dialog's next control.
        input->Key(VK_TAB);
        afterTab = grid.selection;
        tabKeptFocus = grid.HasFocus();
        for (int i = 0; i < 3; ++i)
            input->Key(VK_NEXT);
        afterPageDown = grid.selection;
        // A size only an edited profile holds is bounded to the sizes there are.
        settings->PreviewSize = 7;
        grid.Refresh();
        beyond = grid.cellWidth;
        settings->PreviewSize = -3;
        grid.Refresh();
        below = grid.cellWidth;
        b.EndDialog(IDCANCEL);
    });
    // "oak 2", "Oak 9", "Oak 10" by their numbers; the quoted Maple next to the plain one.
    const auto at = [&](const wchar_t* name) { return std::find(order.begin(), order.end(), name) - order.begin(); };
    EXPECT_LT(at(L"oak 2"), at(L"Oak 9"));
    EXPECT_LT(at(L"Oak 9"), at(L"Oak 10"));
    EXPECT_EQ(std::abs(at(L"'Maple'") - at(L"Maple")), 1);
    EXPECT_EQ(order.front(), L"Ash");
    EXPECT_EQ(smallWidth, 90);
    EXPECT_EQ(smallHeight, 106);
    EXPECT_EQ(square, (Rect{5, 5, 85, 85}));
    EXPECT_EQ(strip.Height(), 16);
    EXPECT_EQ(strip.bottom, 101);
    EXPECT_EQ(columns300, 2);
    EXPECT_EQ(columns100, 1);
    EXPECT_EQ(scrollMax, 6 * 137); // 10 items in 2 columns of 137-pixel cells: 5 rows and one more
    EXPECT_EQ(afterArrowWithout, -1);
    EXPECT_EQ(afterTab, 1);
    EXPECT_TRUE(tabKeptFocus);
    EXPECT_EQ(afterPageDown, 9); // stops at the last item
    EXPECT_EQ(beyond, 210);
    EXPECT_EQ(below, 90);
}

TEST_F(ArtBrowserWindow, TheScrollRangeHoldsOneRowMoreThanTheItemsAndATickRequestsVisibleCellsFirst)
{
    for (int i = 0; i < 30; ++i)
        folders->WriteProgramFile("data/region/q" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".jpg", "x");
    LoadInfos();
    settings->PreviewSize = 1;
    ArtBrowser browser(&owner, {0}, L"", {L"data\\region\\"}, L"Regions", 8);
    int scrollMax = 0, requested = 0, loadedFirst = -1;
    bool firstStillEmpty = false;
    Run(browser, [&](ArtBrowser& b) {
        ArtThumbnails& grid = *b.Grid();
        b.SetCategory(L"All");
        grid.MoveWindow({0, 0, 2 * 122 + ScrollBar::Thickness(), 300});
        grid.UpdateScrollBar();
        grid.UpdateScrollBar();
        scrollMax = grid.VerticalBar().max;
        AdvanceClock(1000);
        grid.Fill();
        // Scrolled down two rows, a tick whose budget is already spent requests one thumbnail,
        // the first visible cell's, and stops there.
        grid.SendMessage(ScrollBar::kVScrollMessage, ScrollBar::kLineDown, 0);
        grid.SendMessage(ScrollBar::kVScrollMessage, ScrollBar::kLineDown, 0);
        requested = grid.LoadTick(ProgramClockMs() - 51);
        for (size_t i = 0; i < grid.thumbnails.size(); ++i)
            if (grid.thumbnails[i]) {
                loadedFirst = int(i);
                break;
            }
        firstStillEmpty = !grid.thumbnails[0];
        b.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(scrollMax, 16 * 137); // 30 items in 2 columns: 15 rows and one more
    EXPECT_EQ(requested, 1);
    EXPECT_EQ(loadedFirst, 4); // row 2, column 0
    EXPECT_TRUE(firstStillEmpty);
}

TEST_F(ArtBrowserWindow, TheContextMenuOffersWhatFitsTheFileAndRenamesAndDeletesTheUsersOwn)
{
    folders->WriteProgramFile("data/accessory/Bench.bfm", "x");
    folders->WriteProgramFile("data/accessory/accessory.inf", "Filename\tCategory\tDisplayName\nBench.bfm\tBenches\tBench\n");
    DataFolders::WriteFile(Custom(L"region\\Custom\\Snap.jpg"), "x");
    DataFolders::WriteFile(Custom(L"region\\Custom\\Other.jpg"), "x");
    DataFolders::WriteFile(Custom(L"region\\Custom\\Snap.inf"), "Filename\tCategory\tDisplayName\n\t\tSnap\n");
    DataFolders::WriteFile(Custom(L"Preview\\region\\Custom\\preview_Snap.dds"), "dds");
    LoadInfos();
    std::vector<int> shipped, favourite;
    {
        ArtBrowser browser(&owner, {2}, L"data\\accessory\\Bench.bfm", {L"data\\accessory\\"}, L"Accessories", 9);
        Run(browser, [&](ArtBrowser& b) {
            ArtThumbnails& grid = *b.Grid();
            grid.MoveWindow({0, 0, 400, 300});
            input->Click(&grid, {20, 20});
            shipped = grid.MenuCommands(grid.selection);
            grid.SendMessage(WM_COMMAND, MakeWParam(ArtThumbnails::kAddFavorite, 0), 0);
            b.SetCategory(L"Favorites");
            input->Click(&grid, {20, 20});
            favourite = grid.MenuCommands(grid.selection);
            b.EndDialog(IDCANCEL);
        });
    }
    EXPECT_EQ(shipped, (std::vector<int>{ArtThumbnails::kAddFavorite}));
    EXPECT_EQ(favourite, (std::vector<int>{ArtThumbnails::kRemoveFavorite}));

    std::vector<int> own;
    std::wstring renamed;
    bool reopened = false, caseOnlyKept = false;
    LogCapture log;
    ArtBrowser pictures(&owner, {0}, L"", {L"data\\region\\"}, L"Regions", 10);
    Run(pictures, [&](ArtBrowser& b) {
        ArtThumbnails& grid = *b.Grid();
        b.SetCategory(L"Custom");
        grid.MoveWindow({0, 0, 400, 300});
        const int snap = int(std::find(grid.names.begin(), grid.names.end(), L"Snap") - grid.names.begin());
        ASSERT_LT(snap, int(grid.names.size()));
        const int c = grid.Columns();
        input->Click(&grid, {(snap % c) * grid.cellWidth + 20, (snap / c) * grid.cellHeight + 20});
        own = grid.MenuCommands(grid.selection);
        auto rename = [&](const wchar_t* text) {
            grid.OnRename();
            ASSERT_TRUE(grid.renameBox) << WideToUtf8(text) << " " << WideToUtf8(b.selection);
            grid.renameBox->SetWindowText(text);
            grid.OnRenameDone(ArtThumbnails::kRenameBoxId, 1);
        };
        rename(L"snap"); // a change of case alone is no rename
        caseOnlyKept = fs::exists(Custom(L"region\\Custom\\Snap.jpg"));
        rename(L"Other"); // taken: 6541 and the box again
        PumpPostedMessages();
        reopened = grid.renameBox != nullptr;
        rename(L"  Seat ");
        renamed = b.selection;
        // Deleting asks first, then takes the file and its description but not its thumbnail.
        grid.SendMessage(WM_COMMAND, MakeWParam(ArtThumbnails::kDelete, 0), 0);
        b.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(own, (std::vector<int>{ArtThumbnails::kDelete, ArtThumbnails::kRename, ArtThumbnails::kAddFavorite,
                                     ArtThumbnails::kEditPicture}));
    EXPECT_TRUE(caseOnlyKept);
    EXPECT_TRUE(reopened);
    EXPECT_NE(std::find(designHost.boxes.begin(), designHost.boxes.end(), 6541), designHost.boxes.end());
    EXPECT_EQ(renamed, MakeRelativePath(folders->CustomData() + L"region\\Custom\\Seat.jpg"));
    EXPECT_NE(std::find(designHost.boxes.begin(), designHost.boxes.end(), 6177), designHost.boxes.end());
    EXPECT_FALSE(fs::exists(Custom(L"region\\Custom\\Seat.jpg")));
    EXPECT_FALSE(fs::exists(Custom(L"region\\Custom\\Seat.inf")));
    EXPECT_FALSE(fs::exists(Custom(L"region\\Custom\\Snap.inf")));
    EXPECT_TRUE(fs::exists(Custom(L"Preview\\region\\Custom\\preview_Seat.dds"))); // moved, then kept
    EXPECT_TRUE(fs::exists(Custom(L"region\\Custom\\Other.jpg")));
    const std::wstring text = log.Text();
    size_t deleted = 0;
    for (size_t at = text.find(L"' deleted"); at != std::wstring::npos; at = text.find(L"' deleted", at + 1))
        ++deleted;
    EXPECT_EQ(deleted, 2u);
    EXPECT_TRUE(pictures.selection.empty());
}

TEST_F(ArtBrowserWindow, ARenameNeverReplacesAnotherItemsDescription)
{
    DataFolders::WriteFile(Custom(L"region\\Custom\\Snap.jpg"), "x");
    DataFolders::WriteFile(Custom(L"region\\Custom\\Snap.inf"), "snap");
    DataFolders::WriteFile(Custom(L"region\\Custom\\Seat.inf"), "seat's own");
    LoadInfos();
    ArtBrowser pictures(&owner, {0}, L"", {L"data\\region\\"}, L"Regions", 12);
    Run(pictures, [&](ArtBrowser& b) {
        ArtThumbnails& grid = *b.Grid();
        b.SetCategory(L"Custom");
        grid.MoveWindow({0, 0, 400, 300});
        input->Click(&grid, {20, 20});
        grid.OnRename();
        ASSERT_TRUE(grid.renameBox);
        grid.renameBox->SetWindowText(L"Seat");
        grid.OnRenameDone(ArtThumbnails::kRenameBoxId, 1);
        b.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(fs::exists(Custom(L"region\\Custom\\Seat.jpg")));
    EXPECT_EQ(DataFolders::ReadFile(Custom(L"region\\Custom\\Seat.inf")), "seat's own");
}

TEST_F(ArtBrowserWindow, TheInformationPanelShowsPlantRowsLogosLinksAndOpensALinkOnce)
{
    folders->WriteProgramFile("data/plant_picture/Spruce.tga", "x");
    folders->WriteProgramFile("data/plant_picture/plant_picture.inf", "Filename\tCategory\tBotanical\tZones\tAge\tHeight\n"
                                                      "Spruce.tga\tTrees,Evergreen\tPicea\t1,2,3,4,5,6,7,8,9,10,11\t2.5\t120\n");
    folders->WriteProgramFile("data/accessory/Fountain.bfm", "x");
    folders->WriteProgramFile("data/accessory/Loop.bfm", "x");
    folders->WriteProgramFile("data/accessory/Mail.bfm", "x");
    folders->WriteProgramFile(
        "data/accessory/accessory.inf",
        "Filename\tCategory\tDisplayName\tMaker\tWebsite\t_hidden\ta:b\tZone of origin\t_website\n"
        "Fountain.bfm\tWater\tFountain\t[#COMPANY]Stone Works 2\tVisit,https://a.example/1\tsecret\tx\t5\t"
        "Shop,https://b.example/<Zone>\n"
        "Loop.bfm\tWater\tLoop\t\t\t\t\t<Zone>\tShop,https://c.example/<Zone>/<Nothing>\n"
        "Mail.bfm\tWater\tMail\t\tWrite,mailto:shop@example.com\t\t\t\t\n");
    LoadInfos();
    std::vector<std::wstring> plantLabels, plantValues, labels, values;
    std::wstring noneCaption, address, loopAddress;
    int noneHeight = 0, captionLine = 0, link = -1;
    LogCapture log;
    {
        ArtBrowser plants(&owner, {0}, L"data\\plant_picture\\Spruce.tga", {L"data\\plant_picture\\"}, L"Plants", 13);
        Run(plants, [&](ArtBrowser& b) {
            plantLabels = b.Info()->labels;
            plantValues = b.Info()->values;
            b.Info()->Show(L"");
            noneCaption = b.Info()->caption;
            noneHeight = b.Info()->contentHeight;
            captionLine = b.Info()->captionLineHeight;
            b.EndDialog(IDCANCEL);
        });
    }
    ArtBrowser browser(&owner, {2}, L"data\\accessory\\Fountain.bfm", {L"data\\accessory\\"}, L"Accessories", 14);
    Run(browser, [&](ArtBrowser& b) {
        ArtInfo& info = *b.Info();
        b.Layout();
        labels = info.labels;
        values = info.values;
        link = info.linkRow;
        address = info.linkAddress;
        info.Show(L"data\\accessory\\Loop.bfm");
        loopAddress = info.linkAddress;
        // A link that is no web page address is never handed on, only logged: each click that
        // counts shows as one log line.
        info.Show(L"data\\accessory\\Mail.bfm");
        const Point on{(info.linkRect.left + info.linkRect.right) / 2, (info.linkRect.top + info.linkRect.bottom) / 2};
        info.Click(on);
        AdvanceClock(100);
        info.Click(on); // within 500 ms: not again
        AdvanceClock(600);
        info.Click(on);
        b.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(plantLabels, (std::vector<std::wstring>{L"Botanical Name:", L"Category:", L"Planting Zones:",
                                                      L"Mature Age:", L"Mature Height:"}));
    ASSERT_EQ(plantValues.size(), 5u);
    EXPECT_EQ(plantValues[0], L"Picea");
    EXPECT_EQ(plantValues[1], L"Tree, Evergreen");
    EXPECT_EQ(plantValues[2], L"all");
    EXPECT_EQ(plantValues[3], FormatAge(30.0f, 9999999.0f, false)); // 2.5 years as months
    EXPECT_EQ(plantValues[4], FormatValue(kValueLength, 120.0f, 0));
    EXPECT_EQ(noneCaption, L"Current Selection: (none)");
    EXPECT_EQ(noneHeight, captionLine + 4);

    EXPECT_EQ(labels, (std::vector<std::wstring>{L"Maker:", L"Website:", L"ab:", L"Zone of origin:", L"_website:"}));
    EXPECT_EQ(values, (std::vector<std::wstring>{L"Stone Works", L"Visit", L"x", L"5", L"Shop"}));
    EXPECT_EQ(link, 4); // the later website row
    EXPECT_EQ(address, L"https://b.example/5");
    const std::wstring text = log.Text();
    size_t opens = 0;
    for (size_t at = text.find(L"Not opened: mailto:shop@example.com"); at != std::wstring::npos;
         at = text.find(L"Not opened: mailto:shop@example.com", at + 1))
        ++opens;
    EXPECT_EQ(opens, 2u);
    // A value that names its own token is put in once, not scanned again; an unknown token is
    // logged and dropped.
    EXPECT_EQ(loopAddress, L"https://c.example/<Zone>/");
    EXPECT_NE(text.find(L"Error: URL code <Nothing> not found"), std::wstring::npos);

    std::wstring large, small;
    EXPECT_TRUE(GetCompanyLogoPaths(L"[#COMPANY]Stone Works, Inc.|x", &large, &small));
    EXPECT_EQ(large, L"data\\logo\\Stone Works.jpg");
    EXPECT_EQ(small, L"data\\logo\\Stone Works_sm.tga");
    EXPECT_FALSE(GetCompanyLogoPaths(L"Stone Works", &large, nullptr));
}

TEST_F(ArtBrowserWindow, TheSearchDialogTrimsTheTextAndCancelKeepsIt)
{
    struct Case
    {
        const wchar_t* typed;
        int button;
        int result;
        const wchar_t* text;
    };
    const Case cases[] = {{L" oak ", IDOK, IDOK, L"oak"}, {L"   ", IDOK, IDOK, L""}, {L"elm", IDCANCEL, IDCANCEL, L"before"}};
    for (const Case& c : cases) {
        ArtSearchDlg dialog(&owner, L"before");
        SetModalHook([&](Dialog& d) {
            d.GetDlgItem(ArtSearchDlg::kEditId)->SetWindowText(c.typed);
            d.SendMessage(WM_COMMAND, MakeWParam(unsigned(c.button), 0), 0);
        });
        EXPECT_EQ(dialog.DoModal(&owner), c.result) << WideToUtf8(c.typed);
        EXPECT_EQ(dialog.searchText, c.text) << WideToUtf8(c.typed);
    }
}

TEST_F(ArtBrowserWindow, AHighDetailPlantShowsTheSeasonCellOfTheChosenSeason)
{
    folders->WriteProgramFile("data/hdplant/0314.hdt", "x");
    LoadInfos();
    ArtBrowser browser(&owner, {14}, L"data\\hdplant\\0314.hdt", {L"data\\plant\\"}, L"Plants", 15);
    int winter = -1, designSeason = -1;
    Run(browser, [&](ArtBrowser& b) {
        settings->BrowserSeason = 1; // Winter: the third cell of Summer, Fall, Winter, Spring
        winter = b.Grid()->SeasonCellLeft(800);
        settings->BrowserSeason = 0;
        settings->Season = 4;
        designSeason = b.Grid()->SeasonCellLeft(800);
        b.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(winter, 400);
    EXPECT_EQ(designSeason, 0);
}

TEST_F(ArtBrowserWindow, CellPicturesShadeTheBackgroundByTheirGreen)
{
    struct Case
    {
        int background, green, shaded;
    };
    // Below 128 the background darkens in proportion; from 128 on it lightens towards white:
    // c (383 - v) / 256 + 2v - 256, at most 255.
    const Case cases[] = {{240, 0, 0}, {240, 100, 187}, {240, 128, 239}, {240, 140, 251}, {240, 200, 255},
                          {100, 255, 255}, {0, 200, 144}};
    for (const Case& c : cases)
        EXPECT_EQ(RedOf(ThemeShadeColor(Rgb(c.background, 0, 0), c.green)), c.shaded) << c.background << " " << c.green;
    // Drawn: the Small cell's frame (green 100) over the theme's background.
    const ThemeBitmap& small = theme->CellPicture(2068);
    ASSERT_EQ(small.width, 90);
    ASSERT_EQ(small.height, 106);
    DrawBitmap target(100, 120);
    {
        DrawContext dc(target);
        DrawThemeShade(dc, small, {3, 4});
    }
    const Color back = UiColors().BackColor;
    const uint32_t frame = target.Pixel(3, 4);
    EXPECT_EQ(int((frame >> 16) & 255), RedOf(back) * 100 / 128);
    EXPECT_EQ(int(frame & 255), BlueOf(back) * 100 / 128);
}

namespace {

// The first category the description files of a shipped folder give each file, by lower-case
// title, read from the files as they stand: TAB-separated rows below a header line, the file in
// field 1, its comma-separated categories in field 2.
std::map<std::wstring, std::wstring> ShippedCategories(const fs::path& folder)
{
    std::map<std::wstring, std::wstring> categories;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".inf")
            continue;
        std::istringstream lines(DataFolders::ReadFile(entry.path()));
        bool header = true;
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.empty())
                continue;
            if (std::exchange(header, false))
                continue;
            const size_t tab = line.find('\t');
            const std::string file = line.substr(0, tab);
            std::string category = tab == std::string::npos ? std::string() : line.substr(tab + 1);
            category = category.substr(0, category.find_first_of("\t,"));
            const std::string title = fs::path(file).stem().string();
            std::wstring key = Utf8ToWide(title);
            std::transform(key.begin(), key.end(), key.begin(), ::towlower);
            categories.emplace(key, Utf8ToWide(category));
        }
    }
    return categories;
}

} // namespace

// Change... of a shipped material opens the browser on the page of the material's own picture:
// for every picture of every material folder the browsers offer, over the data as the build lays
// it out beside the programs, the category panel shows a button for the category the folder's
// description gives the picture, checks it, and the grid holds the picture (a picture without a
// row has no page of its own: the browser falls back to its first button, Favorites when the
// folder names no category at all).
TEST_F(ArtBrowserWindow, EveryShippedMaterialOpensOnThePageOfItsOwnCategory)
{
    const fs::path data = NativePath(sourceFolder) / "data";
    const fs::path installed = NativePath(folders->Program()) / "data";
    fs::remove(installed);
    fs::create_directory_symlink(data, installed);
    LoadInfos();
    // The folders of material mode, and those the objects' material lists add to them.
    std::vector<std::wstring> materialFolders;
    {
        ArtBrowser every(nullptr, {0}, L"", {L"#material"}, L"Materials", 90);
        for (const std::wstring& root : every.roots)
            materialFolders.push_back(root.substr(1));
    }
    ASSERT_GE(materialFolders.size(), 20u);
    for (const wchar_t* more : {L"data\\road\\sidewalk\\", L"data\\road\\curb\\", L"data\\hedge\\"})
        materialFolders.push_back(more);

    size_t pictures = 0;
    for (const std::wstring& folder : materialFolders) {
        const fs::path native = NativePath(sourceFolder + folder);
        if (!fs::is_directory(native))
            continue;
        const std::map<std::wstring, std::wstring> categories = ShippedCategories(native);
        for (const fs::directory_entry& entry : fs::directory_iterator(native)) {
            const std::wstring picture = folder + FromNativePath(entry.path().filename().string());
            if (!entry.is_regular_file() || GetFileKind(picture) != 0)
                continue;
            ++pictures;
            std::wstring key = GetFileTitle(picture);
            std::transform(key.begin(), key.end(), key.begin(), ::towlower);
            const auto row = categories.find(key);
            if (row == categories.end() || row->second.empty()) {
                ADD_FAILURE() << WideToUtf8(picture)
                              << " has no category in its folder's description";
                continue;
            }
            ArtBrowserStates().clear();
            ArtBrowser browser(&owner, {0}, picture, {L"#material", folder}, L"Materials", 91);
            std::wstring checked;
            std::vector<std::wstring> shown;
            Run(browser, [&](ArtBrowser& b) {
                ButtonList& list = *b.Categories()->buttons;
                for (size_t i = 0; i < list.buttons.size(); ++i)
                    if (list.buttons[i]->checked)
                        checked = list.keys[i];
                for (const std::wstring& path : b.Grid()->paths)
                    shown.push_back(MakeRelativePath(path));
                b.EndDialog(IDCANCEL);
            });
            const bool inGrid =
                std::find_if(shown.begin(), shown.end(), [&](const std::wstring& p) {
                    return EqualNoCase(p, picture);
                }) != shown.end();
            // A picture that only tinted pictures are made from stands in an excluded category:
            // no page lists it, so a library shows the tinted picture alone.
            if (EqualNoCase(row->second, L"Base pictures")) {
                EXPECT_FALSE(inGrid) << WideToUtf8(picture) << " listed on " << WideToUtf8(checked);
                continue;
            }
            EXPECT_EQ(checked, row->second) << WideToUtf8(picture);
            EXPECT_TRUE(inGrid) << WideToUtf8(picture) << " not in the grid of "
                                << WideToUtf8(checked);
        }
    }
    // The shipped data has material pictures: the walk saw them.
    EXPECT_GT(pictures, 20u);

    // The siding's page lists the tinted siding of new houses under its own name, and not the
    // near-white picture it is made from.
    ArtBrowserStates().clear();
    ArtBrowser siding(&owner, {0}, L"data\\building\\wall2\\lap_$Ta5b8c6.jpg",
                      {L"#material", L"data\\building\\wall\\", L"data\\building\\wall2\\"},
                      L"Materials", 92);
    std::vector<std::wstring> names, paths;
    Run(siding, [&](ArtBrowser& b) {
        for (const std::wstring& path : b.Grid()->paths)
            paths.push_back(GetFileTitle(path));
        names = b.Grid()->names;
        b.EndDialog(IDCANCEL);
    });
    EXPECT_NE(std::find(names.begin(), names.end(), L"Lap Siding"), names.end());
    for (const std::wstring& title : paths)
        EXPECT_FALSE(EqualNoCase(title, L"lap")) << "the base picture is listed";
}
