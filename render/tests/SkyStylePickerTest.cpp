// The sky style picker: the library browser it opens on the sky styles, the style it hands to
// its page, and the design storing it; the styles' resource information read for the dome.
#include "app/App.h"
#include "app/tests/LogCapture.h"
#include "catalog/Resource.h"
#include "catalog/ResourceInfoDb.h"
#include "catalog/browser/ArtBrowser.h"
#include "core/Mat4.h"
#include "core/TextCompare.h"
#include "document/Scene.h"
#include "document/tests/DataFolders.h"
#include "objects/CreatorRegistry.h"
#include "platform/draw/DrawBitmap.h"
#include "platform/window/DialogSeams.h"
#include "platform/window/MessageBox.h"
#include "platform/window/ScriptedInput.h"
#include "platform/window/WindowHandle.h"
#include "platform/window/WindowMessages.h"
#include "render/Sky.h"
#include "render/SkyStyle.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

constexpr int kPickerId = 10021;

// Stands for the time-of-day page: on the picker's command it stores the style in the design
// when it changed, and marks the design modified.
class StylePage : public Wnd
{
public:
    SkyStyle picker;
    Scene* scene = nullptr;
    int commands = 0;

protected:
    bool OnCommand(int id, int) override
    {
        if (id != kPickerId)
            return false;
        ++commands;
        Settings* settings = Settings::Current();
        if (!EqualNoCase(settings->SkyStyle, picker.GetStyle())) {
            settings->SkyStyle = picker.GetStyle();
            scene->SetModifiedNow();
        }
        return true;
    }
};

class SkyStylePickerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartWindowSystem()); }
    static void TearDownTestSuite() { StopWindowSystem(); }
    void SetUp() override
    {
        m_log = std::make_unique<LogCapture>();
        m_folders = std::make_unique<DataFolders>();
        DrawBitmap picture(8, 8);
        picture.Fill(Rgb(40, 90, 200));
        const std::filesystem::path png = m_folders->Root() / "style.png";
        ASSERT_TRUE(picture.Save(png.string()));
        // Style pictures are read by their contents, whatever the extension says.
        std::filesystem::create_directories(m_folders->Root() / "prog/data/sky/style");
        for (const char* name : {"Sky1.jpg", "Sky2.jpg"})
            std::filesystem::copy_file(png, m_folders->Root() / "prog/data/sky/style" / name,
                                       std::filesystem::copy_options::overwrite_existing);
        m_folders->WriteProgramFile("data/sky/style/readme.txt", "not a picture");
        m_folders->WriteProgramFile("data/sky/other.jpg", "outside the styles");
        SuperFileMgr::Create();
        m_settings = std::make_unique<Settings>();
        m_scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(m_scene);
    }
    void TearDown() override
    {
        SetModalHook({});
        ResourceInfoDb::SetInstance(nullptr);
        App::SetScene(nullptr);
        m_settings.reset();
        m_folders.reset();
        m_log.reset();
    }
    // The browser's run: the script picks and ends it.
    static void OnBrowser(const std::function<void(ArtBrowser&)>& script)
    {
        SetModalHook([script](Dialog& d) { script(static_cast<ArtBrowser&>(d)); });
    }
    static void Press(Wnd& w, int id) { w.SendMessage(WM_COMMAND, MakeWParam(unsigned(id), 0), 0); }
    // Picks the listed file of the title as a click on its cell does; false when it is not listed.
    static bool Pick(ArtBrowser& b, const wchar_t* title)
    {
        // The pictures have no descriptions: "All" lists them.
        b.SetCategory(L"All");
        std::vector<std::wstring> paths, names;
        b.GetItems(paths, names);
        const auto it = std::find(names.begin(), names.end(), title);
        if (it == names.end())
            return false;
        b.SelectItem(paths[size_t(it - names.begin())]);
        return true;
    }

    std::unique_ptr<LogCapture> m_log;
    std::unique_ptr<DataFolders> m_folders;
    std::unique_ptr<Settings> m_settings;
    Scene* m_scene = nullptr;
};

} // namespace

TEST_F(SkyStylePickerTest, BrowserListsTheStylePicturesAndHandsBackTheChoice)
{
    ArtBrowser browser(nullptr, {0}, L"data\\sky\\style\\Sky1.jpg*x", {L"data\\sky\\style\\"}, L"Sky Styles", 0);
    EXPECT_TRUE(browser.skyMode);
    EXPECT_EQ(browser.selection, L"data\\sky\\style\\Sky1.jpg");
    // An undescribed picture belongs to the category of its folder, which the browser opens on.
    EXPECT_EQ(browser.category, L"style");
    std::vector<std::wstring> paths, names;
    browser.GetItems(paths, names);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Sky1", L"Sky2"})); // pictures of the folder only

    OnBrowser([](ArtBrowser& b) {
        ASSERT_TRUE(Pick(b, L"Sky2"));
        Press(b, IDOK);
    });
    EXPECT_EQ(browser.RunModal(), IDOK);
    EXPECT_EQ(browser.selection, L"data\\sky\\style\\Sky2.jpg");
    // The class remembers the choice for the program run.
    EXPECT_EQ(ArtBrowserStates()[size_t(browser.stateIndex)].selection, L"data\\sky\\style\\Sky2.jpg");

    // OK with nothing chosen keeps the dialog open: it never hands back an empty path.
    ArtBrowser empty(nullptr, {0}, L"", {L"data\\sky\\style\\"}, L"Sky Styles", 0);
    OnBrowser([](ArtBrowser& b) {
        Press(b, IDOK);
        EXPECT_FALSE(b.IsEnded());
    });
    EXPECT_EQ(empty.RunModal(), IDCANCEL);
}

TEST_F(SkyStylePickerTest, PickerChoosesAStyleThatTheDesignStores)
{
    StylePage page;
    page.scene = m_scene;
    ASSERT_TRUE(page.CreatePopup(nullptr, {0, 0, 200, 200}, kWndVisible));
    ASSERT_TRUE(page.picker.Create(&page, {10, 10, 90, 70}, kPickerId));
    EXPECT_EQ(page.picker.GetClientRect().right, 60); // square of the shorter side
    page.picker.SetStyle(m_settings->SkyStyle);
    ScriptedInput input;

    // Cancel changes nothing.
    std::wstring offered;
    OnBrowser([&](ArtBrowser& b) {
        offered = b.selection;
        EXPECT_EQ(b.roots, (std::vector<std::wstring>{L"data\\sky\\style\\"}));
        EXPECT_EQ(b.kinds, (std::vector<int>{0}));
        Press(b, IDCANCEL);
    });
    input.Click(&page.picker, {5, 5});
    EXPECT_EQ(offered, L"data\\sky\\style\\Sky8.jpg"); // the picker's style is the selection
    EXPECT_EQ(page.commands, 0);
    EXPECT_FALSE(m_scene->modified);

    // A choice is shown, reported to the page and stored in the design.
    OnBrowser([](ArtBrowser& b) {
        ASSERT_TRUE(Pick(b, L"Sky1"));
        Press(b, IDOK);
    });
    input.Click(&page.picker, {5, 5});
    EXPECT_EQ(page.commands, 1);
    EXPECT_EQ(page.picker.GetStyle(), L"data\\sky\\style\\Sky1.jpg");
    EXPECT_FALSE(page.picker.Thumbnail().IsNull());
    EXPECT_EQ(m_settings->SkyStyle, L"data\\sky\\style\\Sky1.jpg");
    EXPECT_TRUE(m_scene->modified);

    // The same style again: the page hears of it, the design is not changed again.
    m_scene->modified = false;
    input.Click(&page.picker, {5, 5});
    EXPECT_EQ(page.commands, 2);
    EXPECT_FALSE(m_scene->modified);
}

TEST_F(SkyStylePickerTest, StyleRecordsFromTheResourceInformation)
{
    // Sky1 is a whole record; Sky2 of a folder with twelve columns is damaged and refused.
    m_folders->WriteProgramFile("data/sky/style/style.inf",
                                "Filename\tCategory\tT0\tT1\tT2\tT3\tT4\tT5\tT6\tClouds\tNight\tDawn\tDay\n"
                                "Sky1.jpg\tClear\ta.dds\tb.dds\t\td.dds\te.dds\tf.dds\tg.dds\tc.dds\t0,0,64\t"
                                "255,0,0\t0,255,0\n");
    m_folders->WriteProgramFile("data/sky/style/broken/style.inf",
                                "Filename\tCategory\tT0\tT1\tT2\tT3\tT4\tT5\tT6\tClouds\tNight\tDawn\tDay\tMore\n"
                                "Sky2.jpg\tClear\ta.dds\tb.dds\tc.dds\td.dds\te.dds\tf.dds\tg.dds\tc.dds\t0,0,64\t"
                                "255,0,0\t0,255,0\tx\n");
    ResourceInfoDb db;
    db.Load();
    ResourceInfoDb::SetInstance(&db);

    Sky& sky = *m_scene->GetSky();
    ResourceRef pictures[4];
    float c1[3], c2[3];
    Mat4 m1, m2;
    sky.GetStyleForHour(L"data\\sky\\style\\Sky1.jpg", 10.0f, pictures, c1, c2, m1, m2);
    EXPECT_EQ(pictures[0].Get()->name, L"data\\sky\\style\\texture\\f.dds");
    EXPECT_EQ(pictures[2].Get()->name, L"data\\sky\\style\\texture\\c.dds");
    EXPECT_FLOAT_EQ(c1[1], 1); // day: green
    EXPECT_EQ(sky.slots[2].texture, L"data\\default\\default_white.dds");
    EXPECT_FLOAT_EQ(sky.slots[0].colour[2], 64 / 255.0f);

    sky.GetStyleForHour(L"data\\sky\\style\\broken\\Sky2.jpg", 10.0f, pictures, c1, c2, m1, m2);
    EXPECT_EQ(pictures[0].Get()->name, L"data\\sky\\style\\texture\\f.dds"); // kept
}

TEST_F(SkyStylePickerTest, TheShippedStylesListShowAndReadTheirElevenColumns)
{
    const char* source = std::getenv("SODWICK_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::filesystem::path styles = m_folders->Root() / "prog/data/sky/style";
    std::filesystem::remove_all(styles);
    std::filesystem::create_directories(styles);
    for (const char* name : {"sky.inf", "Sky8.jpg", "Sky2.jpg"})
        std::filesystem::copy_file(std::filesystem::path(source) / "data/sky/style" / name, styles / name);
    SuperFileMgr::Create();

    ArtBrowser browser(nullptr, {0}, m_settings->SkyStyle, {SkyStyle::kFolder}, L"Sky Styles", 0);
    std::vector<std::wstring> paths, names;
    browser.GetItems(paths, names);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Sky2", L"Sky8"}));
    StyleWindow thumbnail;
    EXPECT_TRUE(thumbnail.SetStyle(m_settings->SkyStyle));
    EXPECT_FALSE(thumbnail.Thumbnail().IsNull()); // the JPEG reads
    EXPECT_FALSE(thumbnail.SetStyle(L"DATA\\SKY\\STYLE\\sky8.JPG")); // the same, whatever the case
    // A panel row holds its thumbnail as a preview window: setting the path there makes the
    // style's picture just the same, and an unreadable one leaves none behind.
    PreviewWindow& preview = thumbnail;
    EXPECT_EQ(preview.SetPath(L"data\\sky\\style\\Sky2.jpg"), 1);
    EXPECT_EQ(thumbnail.GetStyle(), L"data\\sky\\style\\Sky2.jpg");
    EXPECT_FALSE(preview.ShownPicture().IsNull());
    EXPECT_EQ(preview.SetPath(L"data\\sky\\style\\sky.inf"), 1);
    EXPECT_TRUE(thumbnail.Thumbnail().IsNull());

    ResourceInfoDb db;
    db.Load();
    ResourceInfoDb::SetInstance(&db);
    std::vector<std::wstring> columns;
    ASSERT_TRUE(LookupSkyStyleInfo(m_settings->SkyStyle, columns));
    ASSERT_EQ(columns.size(), 11u);
    EXPECT_EQ(columns[0], L"sky0.dds");
    EXPECT_EQ(columns[7], L"skyclouds.dds");
    Sky sky;
    sky.LoadStyle(m_settings->SkyStyle);
    EXPECT_EQ(sky.slots[6].texture, L"data\\sky\\style\\texture\\sky6.dds");
    EXPECT_FLOAT_EQ(sky.slots[3].colour[2], 222 / 255.0f);
}

TEST_F(SkyStylePickerTest, BrowserTakesTheCategoryOfTheChosenFile)
{
    m_folders->WriteProgramFile("data/sky/style/style.inf", "Filename\tCategory\tDisplayName\n"
                                                            "Sky1.jpg\tClear,Summer\tBlue Summer\n"
                                                            "Sky2.jpg\tCloudy\t\n");
    ResourceInfoDb db;
    db.Load();
    ResourceInfoDb::SetInstance(&db);
    constexpr int32_t kClass = 4321;
    // Left in a search for another file: the chosen file decides, and "All" gives way to its
    // first category too.
    ArtBrowserStates().push_back({kClass, L"Search", L"data\\sky\\style\\Sky2.jpg", L"", false});
    ArtBrowser browser(nullptr, {0}, L"data\\sky\\style\\Sky1.jpg", {SkyStyle::kFolder}, L"Sky Styles", kClass);
    EXPECT_EQ(browser.category, L"Clear");
    std::vector<std::wstring> paths, names;
    browser.GetItems(paths, names);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Blue Summer"})); // the row's display name
    browser.SetCategory(L"cloudy");
    browser.GetItems(paths, names);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Sky2"})); // no display name: the file title
    EXPECT_EQ(ArtBrowserStates()[size_t(browser.stateIndex)].category, L"cloudy");
}
