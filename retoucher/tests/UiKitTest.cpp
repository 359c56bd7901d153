// The shared interface kit as the picture editor uses it: its theme loading, faces, icon text,
// icon strips, help bar and tooltips.
#include "core/Log.h"
#include "core/StringTable.h"
#include "core/TextConv.h"
#include "core/tests/CoreHostOverlay.h"
#include "platform/draw/DrawContext.h"
#include "retoucher/Bitmap.h"
#include "retoucher/FatalError.h"
#include "retoucher/IconStrips.h"
#include "retoucher/UiTables.h"
#include "ui/Helpbar.h"
#include "ui/SvgIcons.h"
#include "ui/Toolbar.h"
#include "ui/ThemedDraw.h"
#include "ui/ToolTip.h"
#include "ui/TooltipTable.h"
#include "ui/UiIconStrips.h"
#include "ui/tests/FakeUiHost.h"
#include "ui/tests/UiTestHost.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

namespace retoucher {
namespace {

// One map for the whole process: a value stored here outlives the test that wrote it, so a test
// that depends on an entry sets it first. Keys are the section and the key joined by a slash, as
// in "Settings/UITheme".
std::map<std::string, int>& Profile()
{
    static std::map<std::string, int> values;
    return values;
}

// The editor's widgets with a profile in memory and the editor's own fatal error.
struct EditorProgram : FakeUiHost
{
    int ProfileInt(const char* section, const char* key, int fallback) override
    {
        // Looked up with find, since operator[] would add an entry of 0 for a key never written
        // and the next read would return that 0 in place of its fallback.
        const auto it = Profile().find(std::string(section) + "/" + key);
        return it == Profile().end() ? fallback : it->second;
    }
    void WriteProfileInt(const char* section, const char* key, int value) override
    {
        Profile()[std::string(section) + "/" + key] = value;
    }
    // The namespace has to be spelled out: the bare name would find this member first and call
    // itself without end.
    [[noreturn]] void FatalError(const std::wstring& text) override { retoucher::FatalError(text); }
};

class RetoucherUiTest : public UiFolderTest
{
protected:
    void SetUp() override
    {
        // The editor's tables and strings are in place before the base set-up runs. If the strings
        // fail to load, the assertion returns from SetUp and gtest skips the test body.
        InstallUiTables();
        ASSERT_TRUE(StringTable::LoadProgram("retoucher"));
        UiFolderTest::SetUp();
    }
    void TearDown() override
    {
        // The base is taken down while the editor's strings are still loaded. The strip layout and
        // the string table belong to the process, not to the fixture, so they are set back here.
        UiFolderTest::TearDown();
        SmallIconStrip::UseLayout(nullptr);
        StringTable::LoadProgram("designer");
    }
    // A data folder of the test's own, made the program folder while it lives.
    std::wstring UseOwnProgramFolder()
    {
        // Call this once in a test: a second call would put the test's own folder into saved and
        // lose the real one. TearDown does not restore the folder; each test that calls this ends
        // its use with SetProgramFolder(saved).
        saved = ProgramFolder();
        SetProgramFolder(FromNativePath(folder.string()));
        return saved;
    }
    void WriteFile(const std::filesystem::path& path, const std::string& text)
    {
        // An output stream does not create folders, so they are made first. Binary mode writes the
        // text unchanged, and the temporary stream closes at the end of its statement, so the file
        // is complete on return.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // A black rectangle drawing of the aspect ratio.
    void WriteSvg(const std::filesystem::path& path, int width, int height)
    {
        // The viewBox and the rectangle both have the drawing's full size, so the ink reaches all
        // four edges and the size an icon is drawn at can be read from its pixels.
        WriteFile(path, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
                            std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) + " " +
                            std::to_string(height) + "\"><rect width=\"" + std::to_string(width) + "\" height=\"" +
                            std::to_string(height) + "\" fill=\"#000\"/></svg>");
    }
    // Declared before guard, which takes a reference to it: members are built in this order and
    // destroyed in reverse, so the host outlives its guard.
    EditorProgram program;
    ScopedHost<UiHost> guard{program};
    std::wstring saved;
};

// Filled by the log overlay in the tooltip test, which clears it first because the lines stay for
// the life of the process.
std::vector<std::wstring>& Logged()
{
    static std::vector<std::wstring> lines;
    return lines;
}

TEST_F(RetoucherUiTest, ScaleToDpiRoundsAwayFromZero)
{
    // 144 is one and a half times 96, so 13 becomes 19.5 and rounds to 20. The negative value
    // tells the roundings apart: adding a half and rounding down would turn -19.5 into -19, and
    // cutting would give 19 and -19.
    InitUiMetrics(144);
    EXPECT_EQ(ScaleToDpi(13), 20);
    EXPECT_EQ(ScaleToDpi(-13), -20);
    EXPECT_EQ(ScaleToDpi(0), 0);
    InitUiMetrics(96);
    EXPECT_EQ(ScaleToDpi(-13), -13);
}

TEST_F(RetoucherUiTest, ThemeIndexOutOfRangeLoadsDarkAndIsWrittenBack)
{
    // Loading index -1 takes the choice from the profile; the valid ones are 0 to 2. The images
    // are freed in each round because the first one leaves theme 2 loaded, and a second load of it
    // could return early with -1 still in the profile.
    for (int stored : {7, -1}) {
        Profile()["Settings/UITheme"] = stored;
        theme->FreeImages();
        theme->Load(-1, false);
        EXPECT_EQ(theme->themeIndex, 2) << stored;
        EXPECT_EQ(Profile()["Settings/UITheme"], 2) << stored;
        EXPECT_EQ(theme->GetSuffix(), L"_dark");
    }
    // The dark theme's file gives its background.
    EXPECT_EQ(UiColors().BackColor, Rgb(48, 50, 56));
    // Loading the loaded theme again does nothing: the choice is not written back, the pictures
    // are not dropped and nothing is read.
    ASSERT_FALSE(theme->buttons.IsNull());
    // Deliberately not the loaded theme's index: if Load(2) wrote its choice back, this 0 would
    // turn into 2.
    Profile()["Settings/UITheme"] = 0;
    theme->Load(2, false);
    EXPECT_EQ(Profile()["Settings/UITheme"], 0);
    EXPECT_EQ(theme->themeIndex, 2);
    EXPECT_FALSE(theme->buttons.IsNull());
    EXPECT_EQ(UiColors().BackColor, Rgb(48, 50, 56));
    // Another index loads its own file and writes its choice.
    theme->Load(1, false);
    EXPECT_EQ(theme->themeIndex, 1);
    EXPECT_EQ(Profile()["Settings/UITheme"], 1);
    EXPECT_EQ(UiColors().BackColor, Rgb(196, 198, 204));
    EXPECT_EQ(theme->GetSuffix(), L"_med");
}

TEST_F(RetoucherUiTest, MissingThemeKeysTakeTheirDefaults)
{
    // The file exists, so loading does not end the program, but it sets no key. Index 1 reads the
    // medium theme, hence this path.
    WriteFile(folder / "data" / "ui" / "theme" / "medium" / "uitheme_medium.txt", "// nothing but a comment\n");
    UseOwnProgramFolder();
    // Set beforehand because this colour is expected to come out of the load just as it went in,
    // while BackColor and SelTextColor come out pure red.
    UiColors().HelpbarBackColor = Rgb(218, 218, 222);
    theme->Load(1, false);
    SetProgramFolder(saved);
    EXPECT_EQ(UiColors().BackColor, Rgb(255, 0, 0));
    EXPECT_EQ(UiColors().SelTextColor, Rgb(255, 0, 0));
    EXPECT_EQ(UiColors().HelpbarBackColor, Rgb(218, 218, 222));
    EXPECT_EQ(UiColors().HelpbarTextColor, Rgb(32, 32, 32));
    EXPECT_EQ(UiColors().KeyTextColor, Rgb(255, 255, 255));
    // The test's folder holds no button picture either; unlike a missing theme file, that only
    // leaves the bitmap null.
    EXPECT_TRUE(theme->buttons.IsNull());
}

TEST_F(RetoucherUiTest, MissingThemeFileEndsTheProgram)
{
    // The window system runs threads: the child starts afresh rather than from a fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Nothing is written into this folder, so the dark theme's file cannot be opened.
    UseOwnProgramFolder();
    // EXPECT_EXIT matches its pattern against what the child writes to stderr, so the message goes
    // there instead of into a box that waits for a click. In the threadsafe style the child runs
    // this test again from its start, so the folder and this handler must be set before the
    // EXPECT_EXIT.
    SetFatalErrorBox([](const std::wstring& text, const std::wstring& caption) {
        std::fprintf(stderr, "[%ls] %ls\n", caption.c_str(), text.c_str());
    });
    // The child ends the window system first: the exit runs the process's static destructors.
    EXPECT_EXIT(
        {
            StopWindowSystem();
            theme->Load(2, false);
        },
        ::testing::ExitedWithCode(1), "\\[Error\\] Error opening .*uitheme_dark.txt");
    // The parent arrives here without having run the block above: the exit took place in the
    // child. Its own handler and folder still have to be put back.
    SetFatalErrorBox(nullptr);
    SetProgramFolder(saved);
}

// A face strip 21 wide of five 23-row faces; face row k, line y has grey 10 * (y % 23) + k.
DrawBitmap FaceStrip()
{
    DrawBitmap strip(21, 5 * 23);
    for (int y = 0; y < strip.Height(); ++y)
        for (int x = 0; x < strip.Width(); ++x) {
            const int v = 10 * (y % 23) + y / 23;
            strip.SetPixel(x, y, 0xFF000000u | uint32_t(v) << 16 | uint32_t(v) << 8 | uint32_t(v));
        }
    return strip;
}

TEST_F(RetoucherUiTest, FacesKeepTheirEdgesAndRefuseNarrowRectangles)
{
    const DrawBitmap strip = FaceStrip();
    struct Case
    {
        int width;
        bool drawn;
    } cases[] = {{21, true}, {20, true}, {19, false}, {60, true}};
    for (const Case& c : cases) {
        DrawBitmap target(80, 30);
        target.Fill(Rgb(1, 2, 3));
        DrawContext dc(target);
        theme->DrawFace(dc, {0, 0, c.width, 23}, nullptr, FaceKind::Normal, 0, {0, 0}, strip);
        EXPECT_EQ(target.Pixel(0, 0) & 0xFFFFFF, c.drawn ? 0u : 0x010203u) << c.width;
    }
    // Three rows high: the last three lines of the pressed face.
    DrawBitmap target(30, 3);
    DrawContext dc(target);
    theme->DrawFace(dc, {0, 0, 30, 3}, nullptr, FaceKind::Pressed, 0, {0, 0}, strip);
    for (int y = 0; y < 3; ++y)
        EXPECT_NEAR(int(target.Pixel(5, y) & 0xFF), 10 * (20 + y) + 1, 1) << y;
}

TEST_F(RetoucherUiTest, KeyCapsHaveTheirLeastWidthAndShortNames)
{
    DrawBitmap target(400, 40);
    DrawContext dc(target);
    // The marker followed by this number, the largest int, makes the text behind it a key cap; a
    // small number, as in the last check, picks an icon of the strip.
    const std::wstring cap = std::wstring(1, kIconMarker) + L"2147483647";
    Point size;
    theme->DrawIconText(dc, cap + L"X", 0, 0, 20, 0, &size);
    EXPECT_EQ(size.x, 24);
    // A key name is cut at 79 characters.
    Point longest, cut;
    // Only the measured widths are compared: 300 letters must take no more room than the 79 that
    // are kept.
    theme->DrawIconText(dc, cap + std::wstring(79, L'W'), 0, 0, 20, 0, &cut);
    theme->DrawIconText(dc, cap + std::wstring(300, L'W'), 0, 0, 20, 0, &longest);
    EXPECT_EQ(longest.x, cut.x);
    // Icon 4, the gap and a word.
    Point word, icon;
    theme->DrawIconText(dc, L"drag", 0, 0, 20, 0, &word);
    theme->DrawIconText(dc, std::wstring(1, kIconMarker) + L"4drag", 0, 0, 20, 0, &icon);
    // The sum is built from the size table and ScaleToDpi rather than written as a number, so it
    // holds at any screen scale.
    EXPECT_EQ(icon.x, SmallIconSizes()[4].drawnWidth + ScaleToDpi(4) + word.x);
}

TEST_F(RetoucherUiTest, StripIconsStayInsideTheirCell)
{
    // A reference to the strips the theme draws from, as is the size table below. Both are changed
    // for this test only, so the table is copied into kept first and both are put back at the end.
    UiIconStrips& strips = IconStrips();
    strips.small = DrawBitmap(kSmallIcons * 40, 20);
    strips.small.Fill(Rgb(255, 0, 0));
    strips.smallDisabled = DrawBitmap(40, 20); // shorter than the strip: cells past it draw nothing
    auto& sizes = SmallIconSizes();
    const auto kept = sizes;
    // Far wider than the 40 pixel cell: drawn unchecked it would cover the whole target and reach
    // into neighbouring icons.
    sizes[0].drawnWidth = 255;
    sizes[9].drawnWidth = 255;
    DrawBitmap target(100, 40);
    target.Fill(Rgb(255, 255, 255));
    {
        DrawContext dc(target);
        theme->DrawStripIcon(dc, {0, 0, 100, 40}, 0, false);
        theme->DrawStripIcon(dc, {0, 0, 100, 40}, 9, true);
    }
    // A 40 pixel cell centred in 100 covers x 30 to 69, so 50 is red while 25 and 75 stay white.
    // Icon 9 is drawn on the same spot from the one-cell disabled strip and must leave the red as
    // it is.
    EXPECT_EQ(target.Pixel(50, 20) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(target.Pixel(75, 20) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(target.Pixel(25, 20) & 0xFFFFFF, 0xFFFFFFu);
    sizes = kept;
    strips = UiIconStrips();
}

TEST_F(RetoucherUiTest, SvgIconsFitTheirCells)
{
    WriteSvg(folder / "wide.svg", 64, 32);
    WriteSvg(folder / "wider.svg", 96, 32);
    const std::wstring wide = FromNativePath((folder / "wide.svg").string());
    DrawBitmap cell(32, 32);
    Point size;
    // A 64 x 32 drawing fitted into 32 x 32 becomes 32 x 16 and is centred: (32 - 16) / 2 = 8
    // clear rows above, ink in rows 8 to 23, clear again from 24.
    ASSERT_TRUE(RasterizeSvgIcon(wide, 32, 32, 32, cell, 0, true, false, false, &size));
    EXPECT_EQ(size.x, 32);
    EXPECT_EQ(size.y, 16);
    EXPECT_EQ(cell.Pixel(16, 7) >> 24, 0u);
    EXPECT_EQ(cell.Pixel(16, 8) >> 24, 255u);
    EXPECT_EQ(cell.Pixel(16, 23) >> 24, 255u);
    EXPECT_EQ(cell.Pixel(16, 24) >> 24, 0u);

    struct Case
    {
        const char* file;
        int width;
    } cases[] = {{"wide.svg", 36}, {"wider.svg", 40}};
    // At a height of 18, the 2:1 drawing is 36 wide and fits. The 3:1 drawing would be 54 wide, so
    // it is held to the 40 of the cell while its height stays 18. Both go into the second cell,
    // which starts at x 40.
    for (const Case& c : cases) {
        DrawBitmap strip(80, 20);
        ASSERT_TRUE(RasterizeSvgIcon(FromNativePath((folder / c.file).string()), 18, 40, 20, strip, 40, false, true,
                                     true, &size));
        EXPECT_EQ(size.x, c.width) << c.file;
        EXPECT_EQ(size.y, 18);
        EXPECT_EQ(strip.Pixel(0, 0), 0u) << "the cell before stays untouched";
    }
    // A drawing that is not there is reported by the result alone; the caller decides what to do.
    EXPECT_FALSE(RasterizeSvgIcon(FromNativePath((folder / "none.svg").string()), 18, 40, 20, cell, 0, false, true,
                                  true, nullptr));
}

TEST_F(RetoucherUiTest, SmallStripIsBuiltCachedAndRebuiltWhenCut)
{
    // The icon drawings: "pickcolor" twice as wide as high, the rest square, and the marker.
    const auto svg2 = folder / "data" / "ui" / "svg2";
    WriteSvg(svg2 / "line.svg", 10, 10);
    for (const wchar_t* name : {L"selreplace", L"seladd", L"selsub", L"leftmouse", L"rightmouse", L"vertdivider",
                                L"plus", L"plus_dark", L"help"})
        WriteSvg(svg2 / (WideToUtf8(name) + ".svg"), 10, 10);
    WriteSvg(svg2 / "pickcolor.svg", 20, 10);
    UseOwnProgramFolder();
    const std::wstring custom = CustomFolder() + L"user\\";

    // The first call draws the strip and returns the path of its picture file, whose name carries
    // the theme's suffix and the strip height. The later calls must return this same path.
    const std::string built = FindSmallIconStrip(L"_dark", 20, custom);
    ASSERT_FALSE(built.empty());
    EXPECT_NE(built.find("sm_icon_strip_rtx_dark_100_20.png"), std::string::npos);
    unsigned char trailer[kSmallTrailerSize];
    ASSERT_TRUE(ReadSmallIconStripTrailer(built, trailer));
    // After two leading bytes the trailer holds one drawn width per icon, icon 0 at index 2. At a
    // height of 18 the 20 x 10 drawing is 36 wide and a square one 18, and loading copies these
    // widths into the size table.
    EXPECT_EQ(trailer[0], 0x64);
    EXPECT_EQ(trailer[1], 0x0A);
    EXPECT_EQ(trailer[2], 36);
    EXPECT_EQ(trailer[3], 18);
    EXPECT_EQ(SmallIconSizes()[0].drawnWidth, 36);

    // A cached strip is taken as it is: its own widths, no drawing parsed.
    {
        DrawBitmap picture(kSmallIcons * 40, 20);
        // No drawing here gives a width of 7, so finding 7 in the size table proves that the
        // widths came from this trailer and not from a new build.
        unsigned char own[kSmallTrailerSize] = {0x64, 0x0A, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
        ASSERT_TRUE(SaveIconStrip(built, picture, own, sizeof own));
    }
    // With its drawing gone, a rebuild could not produce this icon, so the next call has to rely
    // on the cached file.
    std::filesystem::remove_all(svg2 / "pickcolor.svg");
    EXPECT_EQ(FindSmallIconStrip(L"_dark", 20, custom), built);
    EXPECT_EQ(SmallIconSizes()[0].drawnWidth, 7);

    // Cut short, it is built again.
    WriteSvg(svg2 / "pickcolor.svg", 20, 10);
    // The cut takes the end of the file with it, so the trailer no longer reads and the strip
    // counts as absent. The width going from 7 back to 36 shows it was really drawn again.
    std::filesystem::resize_file(built, std::filesystem::file_size(built) / 2);
    EXPECT_FALSE(ReadSmallIconStripTrailer(built, trailer));
    EXPECT_EQ(FindSmallIconStrip(L"_dark", 20, custom), built);
    ASSERT_TRUE(ReadSmallIconStripTrailer(built, trailer));
    EXPECT_EQ(trailer[2], 36);
    EXPECT_EQ(SmallIconSizes()[0].drawnWidth, 36);
    SetProgramFolder(saved);
}

TEST_F(RetoucherUiTest, SmallIconSizesScaleOnce)
{
    auto& sizes = SmallIconSizes();
    EXPECT_EQ(sizes[4].offset, -2);
    EXPECT_EQ(sizes[5].offset, -2);
    EXPECT_EQ(sizes[0].renderSize, 18);
    // A copy, while sizes refers to the live table. Initialising must work from the base values:
    // if it scaled what is already there, the two calls would enlarge the sizes twice at any scale
    // other than 1.
    const auto before = sizes;
    InitSmallIconSizes();
    InitSmallIconSizes();
    for (size_t i = 0; i < sizes.size(); ++i)
        EXPECT_EQ(sizes[i].renderSize, before[i].renderSize);
}

TEST_F(RetoucherUiTest, HelpBarExpandsItsTokens)
{
    Helpbar bar(nullptr, HelpTokens(), HelpbarSetup());
    const std::wstring marker(1, kIconMarker);
    const std::wstring select = L"Hold " + marker + L"2147483647Shift to add to the current selection, or " +
                                marker + L"2147483647Ctrl to subtract from the current selection.";
    // Names match in either case, as $lclick shows. In two rows nothing is replaced: when $select
    // has more text behind it, and when the text starts with the unknown $1. The $LCLICK that
    // follows then stays as written too.
    const struct
    {
        std::wstring in, out;
    } cases[] = {
        {L"$LCLICK and drag", L"click" + marker + L"4 and drag"},
        {L"$SHIFT", marker + L"2147483647Shift"},
        {L"$lclick", L"click" + marker + L"4"},
        {L"$SELECT", select},
        {L"$select then $LCLICK", L"$select then $LCLICK"},
        {L"$1 $LCLICK", L"$1 $LCLICK"},
        {L"$F1", marker + L"2147483647F1 for help"},
        {L"$BAR $PLUS", marker + L"6 " + marker + L"7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bar.ExpandTokens(c.in.c_str()), c.out) << WideToUtf8(c.in);
    // Overlong text is cut to the limit, not refused. It holds no tokens, so the output is as long
    // as the input that was kept.
    EXPECT_EQ(bar.ExpandTokens(std::wstring(2000, L'x').c_str()).size(), Helpbar::kMaxInput);
}

TEST_F(RetoucherUiTest, TooltipsComeFromTheEditorsTable)
{
    // The exact count makes this fail when a command is added to or removed from the table; change
    // the number along with it.
    EXPECT_EQ(TooltipTable().size(), 30u);
    int topic = -1;
    std::wstring title;
    EXPECT_EQ(GetCommandToolTip(57644, topic, title), L"Redo your last undone action or selection.");
    EXPECT_EQ(title, L"Redo (Ctrl+Shift+Z)");
    EXPECT_EQ(topic, 1330);
    const std::wstring zoom = GetCommandToolTip(1035, topic, title);
    EXPECT_EQ(title, L"Zoom Rectangle");
    // Searching backwards from position 0 can only match at the start, so this tests for a prefix.
    EXPECT_EQ(zoom.rfind(L"Zoom into a rectangular area.", 0), 0u);
    const std::wstring draw = GetCommandToolTip(1021, topic, title);
    EXPECT_NE(draw.find(LoadStr(7010)), std::wstring::npos);
    EXPECT_EQ(draw.find(LoadStr(7009)), std::wstring::npos);
    EXPECT_NE(GetCommandToolTip(1009, topic, title).find(LoadStr(7009)), std::wstring::npos);
    // A command with a tip but no help topic must write 0 and not leave the value of an earlier
    // call. The unknown command below must likewise empty the title that this call filled.
    GetCommandToolTip(1027, topic, title);
    EXPECT_EQ(topic, 0);
    EXPECT_EQ(GetCommandToolTip(57600, topic, title), L"");
    EXPECT_EQ(topic, 0);
    EXPECT_EQ(title, L"");

    ToolTip tip(host.get());
    Logged().clear();
    {
        struct Collect : CoreHostOverlay
        {
            // The view may not outlive the call, so the line is stored as a string of its own.
            void LogLine(std::wstring_view line) override { Logged().emplace_back(line); }
        } log;
        // This command has no text: it adds no tool and logs one line. The next one has text and
        // adds the only tool without logging, which gives the two counts of 1 below.
        tip.AddCommandTool(57600, nullptr, false);
        tip.AddCommandTool(57643, nullptr, true);
    }
    ASSERT_EQ(tip.Tools().size(), 1u);
    ASSERT_EQ(Logged().size(), 1u);
    EXPECT_NE(Logged()[0].find(L"ToolTip text is missing for 57600"), std::wstring::npos);
    EXPECT_EQ(tip.Tools()[0].helpTopic, 1330);
    EXPECT_EQ(tip.Tools()[0].footer, LoadStr(7011));
    EXPECT_TRUE(tip.Tools()[0].passThrough);
}

TEST_F(RetoucherUiTest, WidgetsDrawInEachTheme)
{
    // Each primitive drawn in a 60 x 24 cell: light is brighter than medium, medium than dark,
    // and every cell shows some ink of its own.
    double previous[6] = {1e9, 1e9, 1e9, 1e9, 1e9, 1e9};
    // The order matters, as each theme is compared with the one before it: light, medium, dark.
    // The starting values of 1e9 let the first pass.
    for (int index : {0, 1, 2}) {
        theme->Load(index, false);
        DrawBitmap picture(6 * 60, 24);
        DrawContext dc(picture);
        const auto cell = [](int i) { return Rect{i * 60, 0, i * 60 + 60, 24}; };
        theme->FillBackground(dc, {0, 0, picture.Width(), 24});
        theme->DrawNormalFace(dc, cell(0), L"OK");
        theme->DrawCheckGlyph(dc, {cell(1).left, 5, cell(1).left + 13, 18}, L"On", 0, false, false);
        theme->DrawRadioGlyph(dc, {cell(2).left, 5, cell(2).left + 13, 18}, L"On", 0, true, false);
        theme->DrawDropArrow(dc, cell(3), true);
        theme->DrawSpinGlyph(dc, cell(4), true, FaceKind::Pressed);
        theme->DrawThumb(dc, {cell(5).left + 20, 2, cell(5).left + 32, 22}, false);
        for (int i = 0; i < 6; ++i) {
            const PixelStats stats = Stats(picture, cell(i));
            EXPECT_LT(stats.meanLuma, previous[i]) << "theme " << index << " cell " << i;
            previous[i] = stats.meanLuma;
        }
        // Ink of the glyphs and text stands out of the background.
        const Color back = UiColors().BackColor;
        // Pixels hold red in the high byte; the colour is taken apart and put together in that
        // order so that the two can be compared.
        const uint32_t backPixel = uint32_t(RedOf(back)) << 16 | uint32_t(GreenOf(back)) << 8 | uint32_t(BlueOf(back));
        int differing = 0;
        // Columns 60 to 119 are cell 1, the check box with its label.
        for (int x = 60; x < 120; ++x)
            for (int y = 0; y < 24; ++y)
                differing += (picture.Pixel(x, y) & 0xFFFFFF) != backPixel;
        EXPECT_GT(differing, 20) << index;
    }
}

TEST_F(RetoucherUiTest, DisabledIconsAreFainterOnEachSchemesBar)
{
    // The scheme's icon ink (light drawings on the dark scheme's bar) and its dimmed copy: grey
    // (0.3, 0.59, 0.11), contrast -65 about the middle (0.35 x + 82.875), then 0.8925 x the
    // scheme's brightness for disabled icons (+50 light, +40 medium, -30 dark), cut to whole
    // levels. Against the bar the copy keeps at most 0.7 of the icon's distance and at least 20;
    // the +50 made for the light bar kept 0.88 of it on the dark one.
    const struct
    {
        int scheme;
        Color ink;
        int dimmed; // the grey level of the copy
    } cases[] = {{0, Rgb(58, 67, 80), 150}, {1, Rgb(58, 67, 80), 141}, {2, Rgb(226, 230, 236), 136}};
    const auto lightness = [](int r, int g, int b) { return 0.3 * r + 0.59 * g + 0.11 * b; };
    // Worked for scheme 0: the ink's grey is 65.73, the contrast makes it 105.88 and the
    // brightness 150.5, cut to 150. The cut comes once, at the end; cutting after each step would
    // give 149.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scheme);
        // DimmedCopy takes no scheme, so the one it dims for has to be loaded before the call.
        theme->Load(c.scheme, false);
        DrawBitmap icon(1, 1);
        icon.SetPixel(0, 0, 0xFF000000u | uint32_t(RedOf(c.ink)) << 16 | uint32_t(GreenOf(c.ink)) << 8 | BlueOf(c.ink));
        const uint32_t dimmed = Bitmap::DimmedCopy(icon).Pixel(0, 0);
        // Multiplying by 0x010101 repeats the grey level in red, green and blue; the alpha stays
        // at 255.
        EXPECT_EQ(dimmed, 0xFF000000u | uint32_t(c.dimmed) * 0x010101u);
        const Color bar = UiColors().BackColor;
        const double ground = lightness(RedOf(bar), GreenOf(bar), BlueOf(bar));
        const double enabled = std::abs(lightness(RedOf(c.ink), GreenOf(c.ink), BlueOf(c.ink)) - ground);
        const double disabled = std::abs(double(dimmed & 0xFF) - ground);
        // On the medium bar, whose grey is 198.06, the icon is 132.3 away and its copy 57.1: under
        // the limit of 92.6 and well over 20.
        EXPECT_LE(disabled, 0.7 * enabled);
        EXPECT_GE(disabled, 20);
    }
}

TEST_F(RetoucherUiTest, ToolbarTakesTheEditorsTipsAndStates)
{
    DrawBitmap frame(12, 4 * 40);
    frame.Fill(Rgb(235, 236, 240));
    DrawBitmap icons(kToolbarIcons * 32, 32);
    icons.Fill(Rgb(40, 40, 40));
    // Three kinds of command: one with a tip and a help topic, one with a tip but topic 0, and one
    // without a text, which gets a button but no tip.
    const std::vector<ToolbarEntry> entries = {{57644, 6, false}, {1027, 34, false}, {57600, 1, false}};
    Toolbar bar(host.get(), 900, entries, frame, nullptr, icons, nullptr, icons, false, true);
    bar.MoveWindow({0, 0, 300, 80});
    bar.ShowWindow(true);
    const auto& buttons = bar.Buttons();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[0]->helpTopic, 1330);
    ASSERT_NE(bar.Tip(), nullptr);
    EXPECT_EQ(bar.Tip()->Tools().size(), 2u); // New has no text in the editor's table
    // Each part is cut to whole pixels on its own. With a base unit of 13 that is 48 + 30 = 78,
    // where a single 49 * 13 / 8 would give 79.
    EXPECT_EQ(bar.GetThickness(), (BaseUnitY() * 30) / 8 + (BaseUnitY() * 19) / 8);

    // Checked and hovered draws pressed; clearing also enables a disabled button.
    bar.SetButtonState(57644, 1);
    // State 1 is checked and -1 disabled; ClearStates takes both back to 0.
    bar.SetButtonState(1027, -1);
    input->MoveTo(&bar, buttons[0]->rect.CenterPoint());
    EXPECT_EQ(bar.LookOf(0), 2);
    bar.ClearStates();
    EXPECT_EQ(buttons[0]->state, 0);
    EXPECT_EQ(buttons[1]->state, 0);
    // The line break falls after the second word, and the last word, which would need a third
    // line, is dropped.
    EXPECT_EQ(Toolbar::CaptionFromMenuText(L"Select Similar Colors Now"), L"Select Similar\nColors");
}

} // namespace
} // namespace retoucher
