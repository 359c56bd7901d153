// The library browser's lists without its window: the roots of material mode, the modes the
// first root sets, the user's folders below the custom-data folder, the category a file opens
// on, favourites written and read back, and the search category outside plant mode.
#include "catalog/ResourceInfoDb.h"
#include "catalog/browser/ArtBrowser.h"
#include "core/StringPool.h"
#include "core/TextCompare.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "document/tests/DataFolders.h"
#include "hardscape/buildings/GeomObj.h"
#include "hardscape/regions/Path.h"
#include "hardscape/regions/Region.h"
#include "plan/objects/CadShape.h"
#include "zezav/ZezavRegion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class ArtBrowserLists : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ArtBrowserStates().clear();
        folders.WriteProgramFile("data/accessory/Bench.bfm", "x");
        folders.WriteProgramFile("data/accessory/Patio Set8.bfm", "x");
        folders.WriteProgramFile("data/accessory/Old Bench.bfm", "x");
        folders.WriteProgramFile("data/accessory/Oak Table.bfm", "x");
        folders.WriteProgramFile("data/accessory/accessory.inf",
                                 "Filename\tCategory\tDisplayName\n"
                                 "Bench.bfm\tBenches,Patio\tBench\n"
                                 "Patio Set8.bfm\tPatio\tPatio Set\n"
                                 "Old Bench.bfm\tRetired\tOld Bench\n"
                                 "Oak Table.bfm\tTables\tOAK table\n");
        folders.WriteProgramFile("data/global_excludes.inf", "EXCLUDE\tRetired\n");
        folders.WriteProgramFile("data/rock/Granite.jpg", "x");
        folders.WriteProgramFile("data/region/Brick.jpg", "x");
        SuperFileMgr::Create();
        infos.Load();
        ResourceInfoDb::SetInstance(&infos);
    }
    void TearDown() override
    {
        ResourceInfoDb::SetInstance(nullptr);
        ArtBrowserStates().clear();
    }
    std::vector<std::wstring> Listed(ArtBrowser& browser, std::vector<std::wstring>* names = nullptr)
    {
        std::vector<std::wstring> paths, shown;
        browser.GetItems(paths, shown);
        std::vector<std::wstring> relative;
        for (const std::wstring& p : paths)
            relative.push_back(MakeRelativePath(p));
        if (names)
            *names = shown;
        return relative;
    }
    fs::path Custom(const std::wstring& below) const { return NativePath(folders.CustomData() + below); }

    DataFolders folders;
    ResourceInfoDb infos;
};

std::vector<std::wstring> SplitAtCommas(const std::wstring& text)
{
    std::vector<std::wstring> parts;
    size_t from = 0;
    for (size_t at; (at = text.find(L',', from)) != std::wstring::npos; from = at + 1)
        parts.push_back(text.substr(from, at - from));
    parts.push_back(text.substr(from));
    return parts;
}

} // namespace

TEST_F(ArtBrowserLists, MaterialModeAppendsTheOtherMaterialFoldersInTableOrder)
{
    const std::vector<std::wstring> roots =
        SplitAtCommas(L"#material,data\\region\\,data\\retwall\\,data\\deck_fence\\board\\,data\\washes\\,data\\hatch\\");
    ArtBrowser browser(nullptr, {0}, L"", roots, L"Materials", 7);
    EXPECT_TRUE(browser.materialMode);
    // The caller's five stay first; the table's 21 folders less those five follow, in its order.
    const std::vector<std::wstring> expected = {
        L"data\\region\\", L"data\\retwall\\", L"data\\deck_fence\\board\\", L"data\\washes\\", L"data\\hatch\\",
        L"#data\\accessory\\texture\\", L"#data\\building\\door\\", L"#data\\building\\light\\",
        L"#data\\building\\roof\\", L"#data\\building\\wall\\", L"#data\\building\\wall2\\",
        L"#data\\building\\window\\", L"#data\\deck_fence\\", L"#data\\terrain\\", L"#data\\rock\\",
        L"#data\\pool\\accessory\\texture\\", L"#data\\pool\\coping\\", L"#data\\pool\\finish\\",
        L"#data\\pool\\tile\\", L"#data\\road\\accessory\\texture\\", L"#data\\road\\surface\\"};
    EXPECT_EQ(browser.roots, expected);
    // Without the show-all flag only the primary folders are searched: the rock is not listed.
    EXPECT_FALSE(browser.showAllMaterials);
    browser.SetCategory(L"All");
    EXPECT_EQ(Listed(browser), (std::vector<std::wstring>{L"data\\region\\Brick.jpg"}));

    ArtBrowser capitals(nullptr, {0}, L"", {L"#MATERIAL", L"data\\region\\"}, L"Materials", 8);
    EXPECT_TRUE(capitals.materialMode);
    ArtBrowser second(nullptr, {0}, L"", {L"data\\region\\", L"#material"}, L"Materials", 9);
    EXPECT_FALSE(second.materialMode);
    EXPECT_EQ(second.roots.size(), 2u);
}

TEST_F(ArtBrowserLists, ASecondaryMaterialChosenShowsAllCategoriesForLaterBrowsersToo)
{
    ArtBrowser browser(nullptr, {0}, L"data\\rock\\Granite.jpg", {L"#material", L"data\\region\\"}, L"Materials", 11);
    EXPECT_TRUE(browser.showAllMaterials);
    EXPECT_TRUE(ArtBrowserStates()[size_t(browser.stateIndex)].showAllMaterials);
    browser.SetCategory(L"All");
    const std::vector<std::wstring> listed = Listed(browser);
    EXPECT_NE(std::find(listed.begin(), listed.end(), L"data\\rock\\Granite.jpg"), listed.end());

    // The next browser of the class, on a primary material, keeps the flag.
    ArtBrowser later(nullptr, {0}, L"data\\region\\Brick.jpg", {L"#material", L"data\\region\\"}, L"Materials", 11);
    EXPECT_TRUE(later.showAllMaterials);
}

// Some objects' material lists name a folder without its closing backslash ("data\pool\tile").
// The browser searches that folder, not its parent: the parent's stray picture is not offered,
// the object's own picture is a primary material (the other categories stay hidden), its page
// is its folder's, and the first root's favourites are that folder's.
TEST_F(ArtBrowserLists, AListedFolderWithoutItsBackslashIsThatFolderNotItsParent)
{
    for (const char* file :
         {"data/pool/tile/Tile703.jpg", "data/building/wall/Wall22.jpg",
          "data/building/wall2/Lap.jpg", "data/road/surface/Asphalt6.jpg",
          "data/path/surface/Flag.jpg", "data/pool/Stray.jpg", "data/building/Stray.jpg",
          "data/road/Stray.jpg", "data/path/Stray.jpg"})
        folders.WriteProgramFile(file, "x");
    SuperFileMgr::Create();
    struct Case
    {
        const char* owner;
        const wchar_t* list;
        const wchar_t* picture;
        const wchar_t* page;
        const wchar_t* firstFolder;
    };
    const Case cases[] = {
        {"GeomObj", GeomObj::kMaterialFolders, L"data\\pool\\tile\\Tile703.jpg", L"tile",
         L"pool\\tile\\"},
        {"GeomObj", GeomObj::kMaterialFolders, L"data\\building\\wall\\Wall22.jpg", L"wall",
         L"pool\\tile\\"},
        {"CadShape", CadShape::kMaterialFolders, L"data\\building\\wall\\Wall22.jpg", L"wall",
         L"region\\"},
        {"CadShape", CadShape::kMaterialFolders, L"data\\building\\wall2\\Lap.jpg", L"wall2",
         L"region\\"},
        {"Region", Region::kMaterialFolders, L"data\\road\\surface\\Asphalt6.jpg", L"surface",
         L"region\\"},
        {"Path", Path::kPathFolders, L"data\\path\\surface\\Flag.jpg", L"surface", L"region\\"},
        {"ZezavRegion", ZezavRegion::kRegionFolders, L"data\\road\\surface\\Asphalt6.jpg",
         L"surface", L"region\\"},
    };
    int32_t classId = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.owner) + " " + WideToUtf8(c.picture));
        ArtBrowserStates().clear();
        ArtBrowser browser(nullptr, {0}, c.picture, SplitAtCommas(c.list), L"Materials", classId++);
        EXPECT_FALSE(browser.showAllMaterials);
        EXPECT_EQ(browser.category, c.page);
        EXPECT_EQ(browser.favoritesFolder, folders.CustomData() + c.firstFolder + L"Favorites\\");
        const std::wstring own = GetFolderOfPath(c.picture);
        EXPECT_NE(std::find(browser.folders.begin(), browser.folders.end(), own),
                  browser.folders.end());
        browser.SetCategory(L"All");
        const std::vector<std::wstring> listed = Listed(browser);
        EXPECT_NE(std::find(listed.begin(), listed.end(), c.picture), listed.end());
        for (const std::wstring& item : listed)
            EXPECT_EQ(item.find(L"Stray"), std::wstring::npos) << WideToUtf8(item);
    }
    // A root that names no folder stays as it was given.
    ArtBrowser file(nullptr, {0}, L"", {L"data\\rock\\Granite.jpg"}, L"Rocks", 60);
    EXPECT_EQ(file.roots, (std::vector<std::wstring>{L"data\\rock\\Granite.jpg"}));
}

TEST_F(ArtBrowserLists, TheFirstRootDecidesPlantAndSkyModeAndTheSelectionLosesItsOptions)
{
    ArtBrowser oak(nullptr, {2}, L"data\\plant\\Oak.bfm*3", {L"data\\plant\\"}, L"Plants", 20);
    EXPECT_TRUE(oak.plantMode);
    EXPECT_EQ(oak.selection, L"data\\plant\\Oak.bfm");
    EXPECT_EQ(oak.plantKind, 1);
    ArtBrowser plant2(nullptr, {2}, L"", {L"data\\plant2\\"}, L"Plants", 21);
    EXPECT_FALSE(plant2.plantMode);
    // A substring test: an absolute folder holding the plant picture folder anywhere counts.
    ArtBrowser absolute(nullptr, {0}, L"", {L"\\srv\\lib\\data\\plant_picture3\\more\\"}, L"Plants", 22);
    EXPECT_TRUE(absolute.plantMode);
    EXPECT_EQ(absolute.plantKind, 0);
    ArtBrowser sky(nullptr, {0}, L"", {L"data\\sky\\style\\"}, L"Skies", 23);
    EXPECT_TRUE(sky.skyMode);
    EXPECT_FALSE(sky.plantMode);
}

TEST_F(ArtBrowserLists, EmptyOrOutsideRootsGiveAnEmptyBrowser)
{
    // No folder at all: nothing searched, nothing listed, no crash.
    ArtBrowser none(nullptr, {2}, L"", {}, L"Nothing", 30);
    EXPECT_TRUE(none.folders.empty());
    EXPECT_TRUE(Listed(none).empty());
    // Only secondary material folders without the flag: the same.
    ArtBrowser secondaryOnly(nullptr, {0}, L"", {L"#material"}, L"Materials", 31);
    EXPECT_TRUE(secondaryOnly.folders.empty());
    // A folder outside the program's data folder has no sub-path: the user's folders lie right
    // below the custom-data folder.
    const fs::path outside = folders.Root() / "elsewhere";
    fs::create_directories(outside);
    ArtBrowser far(nullptr, {2}, L"", {FromNativePath(outside.string()) + L"\\"}, L"Elsewhere", 32);
    EXPECT_EQ(far.customFolder, folders.CustomData() + L"Custom\\");
}

TEST_F(ArtBrowserLists, TheUsersFoldersBelowTheCustomDataFolderAreCategoriesOfTheirOwn)
{
    fs::create_directories(Custom(L"accessory\\Chairs"));
    DataFolders::WriteFile(Custom(L"accessory\\Chairs\\Chair.bfm"), "x");
    fs::create_directories(Custom(L"accessory\\Empty"));
    DataFolders::WriteFile(Custom(L"accessory\\Pictures\\Photo.jpg"), "x");
    DataFolders::WriteFile(Custom(L"accessory\\Custom\\Mine.bfm"), "x");

    ArtBrowser browser(nullptr, {2}, L"", {L"data\\accessory\\"}, L"Accessories", 40);
    EXPECT_EQ(browser.customFolder, folders.CustomData() + L"accessory\\Custom\\");
    EXPECT_EQ(browser.favoritesFolder, folders.CustomData() + L"accessory\\Favorites\\");
    EXPECT_TRUE(fs::is_directory(Custom(L"accessory\\Custom")));
    EXPECT_TRUE(fs::is_directory(Custom(L"accessory\\Favorites")));
    auto searched = [&](const std::wstring& below) {
        const std::wstring folder = folders.CustomData() + below;
        return std::any_of(browser.folders.begin(), browser.folders.end(),
                           [&](const std::wstring& f) { return EqualNoCase(f, folder); });
    };
    EXPECT_TRUE(searched(L"accessory\\Chairs\\"));
    EXPECT_TRUE(searched(L"accessory\\Favorites\\")); // always, even empty
    EXPECT_FALSE(searched(L"accessory\\Empty\\"));
    EXPECT_FALSE(searched(L"accessory\\Pictures\\")); // files of other kinds only

    browser.SetCategory(L"Chairs");
    EXPECT_EQ(Listed(browser), (std::vector<std::wstring>{MakeRelativePath(folders.CustomData() + L"accessory\\Chairs\\Chair.bfm")}));
    std::vector<std::wstring> names;
    browser.SetCategory(L"Custom");
    EXPECT_EQ(Listed(browser, &names).size(), 1u);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Mine"}));
}

TEST_F(ArtBrowserLists, TheChosenFileDecidesTheCategoryUnlessItIsAmongItsOwn)
{
    // "All" remembered, a file whose first category is Benches: the browser opens on Benches.
    ArtBrowser bench(nullptr, {2}, L"data\\accessory\\Bench.bfm", {L"data\\accessory\\"}, L"Accessories", 50);
    EXPECT_EQ(bench.category, L"Benches");
    // A remembered category that is one of the file's own stays.
    bench.SetCategory(L"Patio");
    ArtBrowser again(nullptr, {2}, L"data\\accessory\\Bench.bfm", {L"data\\accessory\\"}, L"Accessories", 50);
    EXPECT_EQ(again.category, L"Patio");
    // Left in "Search" on one file, opened on another: the new file's category.
    again.SetCategory(L"Search");
    ArtBrowser other(nullptr, {2}, L"data\\accessory\\Patio Set8.bfm", {L"data\\accessory\\"}, L"Accessories", 50);
    EXPECT_EQ(other.category, L"Patio");
    // Two class ids keep apart.
    ArtBrowser another(nullptr, {2}, L"", {L"data\\accessory\\"}, L"Accessories", 51);
    EXPECT_EQ(another.category, L"All");
}

TEST_F(ArtBrowserLists, SearchOutsidePlantModeMatchesTheDisplayNameInAnyCase)
{
    ArtBrowser browser(nullptr, {2}, L"", {L"data\\accessory\\"}, L"Accessories", 60);
    ArtBrowserState& state = ArtBrowserStates()[size_t(browser.stateIndex)];
    browser.SetCategory(L"Search");
    std::vector<std::wstring> listed = Listed(browser);
    std::sort(listed.begin(), listed.end());
    // An empty text lists everything that is not excluded.
    EXPECT_EQ(listed, (std::vector<std::wstring>{L"data\\accessory\\Bench.bfm", L"data\\accessory\\Oak Table.bfm",
                                                 L"data\\accessory\\Patio Set8.bfm"}));
    state.searchText = L"Oak";
    std::vector<std::wstring> names;
    EXPECT_EQ(Listed(browser, &names), (std::vector<std::wstring>{L"data\\accessory\\Oak Table.bfm"}));
    EXPECT_EQ(names, (std::vector<std::wstring>{L"OAK table"}));
}

TEST_F(ArtBrowserLists, AFavouriteIsAUtf16LineThatTheFavoritesCategoryListsAfterTheNextChange)
{
    ArtBrowser browser(nullptr, {2}, L"", {L"data\\accessory\\"}, L"Accessories", 70);
    const std::wstring item = L"data\\accessory\\Patio Set8.bfm";
    EXPECT_EQ(browser.GetFavoriteFilePath(item), folders.CustomData() + L"accessory\\Favorites\\Patio Set8_bfm.fav");
    browser.AddFavorite(item);
    const std::string bytes = DataFolders::ReadFile(Custom(L"accessory\\Favorites\\Patio Set8_bfm.fav"));
    std::string expected = "\xFF\xFE";
    for (char c : std::string("data\\accessory\\Patio Set8.bfm\r\n"))
        expected += std::string(1, c) + '\0';
    EXPECT_EQ(bytes, expected);

    // The grid marks the lists dirty; the next category change rebuilds them.
    browser.dirty = true;
    browser.SetCategory(L"Favorites");
    std::vector<std::wstring> names;
    EXPECT_EQ(Listed(browser, &names), (std::vector<std::wstring>{item}));
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Patio Set"}));

    // 8-bit favourites written by hand read alike; a missing target and an excluded one are
    // left out.
    DataFolders::WriteFile(Custom(L"accessory\\Favorites\\Bench_bfm.fav"), "data\\accessory\\Bench.bfm\r\nignored\n");
    DataFolders::WriteFile(Custom(L"accessory\\Favorites\\Gone_bfm.fav"), "data\\accessory\\Gone.bfm\n");
    DataFolders::WriteFile(Custom(L"accessory\\Favorites\\Old_bfm.fav"), "data\\accessory\\Old Bench.bfm\n");
    EXPECT_EQ(ReadFavoriteFile(browser.favoritesFolder + L"Bench_bfm.fav"), ResolvePath(L"data\\accessory\\Bench.bfm"));
    EXPECT_EQ(ReadFavoriteFile(browser.favoritesFolder + L"Gone_bfm.fav"), L"");
    EXPECT_EQ(ReadFavoriteFile(browser.favoritesFolder + L"Missing_bfm.fav"), L"");
    browser.dirty = true;
    browser.SetCategory(L"Favorites");
    std::vector<std::wstring> listed = Listed(browser);
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::wstring>{L"data\\accessory\\Bench.bfm", item}));
}

TEST_F(ArtBrowserLists, AUserItemsOwnDescriptionDefinesAndExcludesNothingForTheOthers)
{
    // A shared item's description may carry global lines; looked up again and again, they must
    // neither hide nor rename what other items' descriptions say.
    DataFolders::WriteFile(Custom(L"accessory\\Custom\\Mine.bfm"), "x");
    DataFolders::WriteFile(Custom(L"accessory\\Custom\\Mine.inf"),
                           "EXCLUDE\tPatio\nDEFINE\tBenches\tGone\nFilename\tCategory\tDisplayName\n\t\tMine\n");
    DataFolders::WriteFile(Custom(L"accessory\\Custom\\Other.bfm"), "x");
    DataFolders::WriteFile(Custom(L"accessory\\Custom\\Other.inf"),
                           "Filename\tCategory\tDisplayName\tNote\n\tPatio\tOther\tBenches\n");
    const std::wstring mine = folders.CustomData() + L"accessory\\Custom\\Mine.bfm";
    const std::wstring other = folders.CustomData() + L"accessory\\Custom\\Other.bfm";
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(infos.Lookup(mine, 2), nullptr);
    const ResourceInfoRow* row = infos.Lookup(other, 2);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->excluded);
    ASSERT_EQ(row->values.size(), 1u);
    EXPECT_EQ(GetInternedString(row->values[0]), L"Benches");
    ArtBrowser browser(nullptr, {2}, L"", {L"data\\accessory\\"}, L"Accessories", 80);
    browser.SetCategory(L"Custom");
    std::vector<std::wstring> names;
    Listed(browser, &names);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Mine", L"Other"}));
}
