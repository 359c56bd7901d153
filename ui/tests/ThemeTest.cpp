// The interface theme files and the themed drawing operations.
#include "ui/SmallIconStrip.h"
#include "ui/Slider.h"
#include "ui/ThemedDraw.h"
#include "ui/UiIconStrips.h"
#include "ui/tests/UiTestHost.h"

#include "platform/window/ColorChange.h"
#include "platform/window/Cursor.h"
#include "platform/window/Dialog.h"
#include "ui/CursorTable.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

TEST_F(UiTest, ThemesLoadTheirColoursAndPictures)
{
    EXPECT_EQ(theme->themeIndex, 0);
    EXPECT_EQ(UiColors().BackColor, Rgb(240, 240, 242));
    EXPECT_EQ(theme->buttons.Height(), 5 * 23);
    EXPECT_EQ(RowHeight(), 23);
    EXPECT_EQ(GetThemeSuffix(), L"");
    for (int index : {1, 2}) {
        LoadUiTheme(index, false);
        EXPECT_EQ(theme->themeIndex, index);
        EXPECT_FALSE(theme->buttons.IsNull());
        EXPECT_FALSE(theme->keys.IsNull());
        EXPECT_FALSE(theme->tabsMain.IsNull());
    }
    EXPECT_EQ(GetThemeSuffix(), L"_dark");
    EXPECT_LT(RedOf(UiColors().BackColor), 100);
    // Loading the loaded theme again changes nothing.
    UiColors().BackColor = Rgb(1, 2, 3);
    LoadUiTheme(2, false);
    EXPECT_EQ(UiColors().BackColor, Rgb(1, 2, 3));
}

TEST_F(UiTest, MissingThemeKeysShowRedOrKeepTheirValue)
{
    const auto folder = std::filesystem::temp_directory_path() / ("sodwick_theme_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "data" / "ui" / "theme" / "dark");
    {
        std::ofstream file(folder / "data" / "ui" / "theme" / "dark" / "uitheme_dark.txt");
        file << "// only two keys\nDlgTextColor = 300,-1,20\nDivLineColor=1,2\n";
    }
    const std::wstring saved = ProgramFolder();
    SetProgramFolder(FromNativePath(folder.string()));
    UiColors().KeyTextColor = Rgb(9, 9, 9);
    LoadUiTheme(2, false);
    SetProgramFolder(saved);
    EXPECT_EQ(UiColors().BackColor, Rgb(255, 0, 0));
    EXPECT_EQ(UiColors().DlgTextColor, Rgb(300 % 256, 255, 20));
    EXPECT_EQ(UiColors().DivLineColor, Rgb(1, 2, 0));
    EXPECT_EQ(UiColors().KeyTextColor, Rgb(9, 9, 9));
    EXPECT_TRUE(theme->buttons.IsNull());
    std::filesystem::remove_all(folder);
}

TEST_F(UiTest, ControlColoursFollowTheTheme)
{
    EXPECT_EQ(ThemeCtlColor(CtlKind::Edit).background, UiColors().EditBackColor);
    EXPECT_EQ(ThemeCtlColor(CtlKind::Static).background, UiColors().BackColor);
    EXPECT_FALSE(ThemeCtlColor(CtlKind::ListBox).changed);
    EXPECT_EQ(ThemeCtlColor(CtlKind::ListBox).background, Rgb(255, 255, 255));
    EXPECT_EQ(ThemeOwnCtlColor(false).background, UiColors().EditBackColor);
}

TEST_F(UiTest, ASchemeSwitchMovesOnlyTheOldSchemesColours)
{
    // The light and dark theme files' colours (data/ui/theme/*/uitheme_*.txt): BackColor
    // 240,240,242 and 48,50,56; EditBackColor 255,255,255 and 34,35,40; DlgTextColor 20,20,20 and
    // 226,228,234. A colour of neither scheme (a value's dark red, a pane's white ground) stays.
    LoadUiTheme(0, false);
    const UiThemeColors light = UiColors();
    LoadUiTheme(2, false);
    const ColorChange change = SchemeColorChange(light, UiColors());
    const struct
    {
        Color (ColorChange::*kind)(Color) const;
        Color kept, moved;
    } cases[] = {
        {&ColorChange::Ground, Rgb(240, 240, 242), Rgb(48, 50, 56)},
        {&ColorChange::Ground, Rgb(255, 255, 255), Rgb(255, 255, 255)},
        {&ColorChange::Field, Rgb(255, 255, 255), Rgb(34, 35, 40)},
        {&ColorChange::Field, Rgb(240, 240, 242), Rgb(48, 50, 56)},
        {&ColorChange::Ink, Rgb(20, 20, 20), Rgb(226, 228, 234)},
        {&ColorChange::Ink, Rgb(100, 0, 0), Rgb(100, 0, 0)},
        {&ColorChange::Ink, Rgb(0, 0, 0), Rgb(0, 0, 0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ((change.*c.kind)(c.kept), c.moved) << std::hex << c.kept;
}

TEST_F(UiTest, APlainDialogStandsOnTheSchemesDialogGround)
{
    // A dialog of the platform's class that sets no ground of its own (the library browser's
    // foot, around its path line and buttons) answers the dialogs' ground of the scheme shown,
    // as it paints: the theme files' BackColor, 240,240,242 light and 48,50,56 dark.
    Dialog dialog(120, 80, L"Plain");
    ASSERT_TRUE(dialog.CreateModeless(host.get()));
    for (const auto& [scheme, ground] : {std::pair{2, Rgb(48, 50, 56)}, std::pair{0, Rgb(240, 240, 242)}}) {
        SCOPED_TRACE(scheme);
        LoadUiTheme(scheme, false);
        const uint32_t pixel = dialog.Grab().Pixel(60, 40);
        EXPECT_EQ(Rgb(int((pixel >> 16) & 255), int((pixel >> 8) & 255), int(pixel & 255)), ground);
    }
    dialog.DestroyWindow();
}

TEST_F(UiTest, TextWithIconsMeasuresAndDraws)
{
    DrawBitmap picture(300, 30);
    picture.Fill(Rgb(255, 255, 255));
    DrawContext dc(picture);
    Point plain;
    DrawTextWithIcons(dc, L"Edit Points", {0, 0}, 15, 0, &plain);
    EXPECT_EQ(plain.x, MeasureTextWidth(UiFont(), L"Edit Points"));
    EXPECT_EQ(plain.y, MeasureFont(UiFont()).height);

    // A key cap: the label up to the blank, then the blank and the words as text.
    const std::wstring key = std::wstring(1, kIconMarker) + L"2147483647Ctrl then";
    Point withKey;
    DrawTextWithIcons(dc, key, {0, 0}, 15, 0, &withKey);
    const int cap = std::max(MeasureTextWidth(UiFont(), L"Ctrl"), ScalePx(16)) + 2 * ScalePx(4);
    EXPECT_EQ(withKey.x, cap + ScalePx(4) + MeasureTextWidth(UiFont(), L" then")); // the gap after a marker
    EXPECT_EQ(withKey.y, plain.y);
    // Numbers outside the icons add nothing but the gap before more text.
    Point odd;
    DrawTextWithIcons(dc, std::wstring(1, kIconMarker) + L"500x", {0, 0}, 15, 0, &odd);
    EXPECT_EQ(odd.x, ScalePx(4) + MeasureTextWidth(UiFont(), L"x"));

    DrawTextWithIcons(dc, key, {2, 5}, 15, Rgb(0, 0, 0), nullptr);
    EXPECT_GT(Stats(picture, {0, 0, cap + 2, 30}).dark, 20); // the dark key cap
}

TEST_F(UiTest, SkinnedButtonSkipsNarrowRectangles)
{
    DrawBitmap picture(100, 40);
    picture.Fill(Rgb(255, 255, 255));
    {
        DrawContext dc(picture);
        DrawSkinnedButton(dc, {0, 0, theme->buttons.Width() - 2, 30}, nullptr, 0, 0, {0, 0}, false, theme->buttons, 9);
    }
    EXPECT_EQ(Stats(picture).meanLuma, 255.0);
    {
        DrawContext dc(picture);
        // Taller than a face row: stretched, corners kept.
        DrawSkinnedButton(dc, {0, 0, 100, 40}, nullptr, 0, 0, {0, 0}, false, theme->buttons, 9);
    }
    EXPECT_LT(Stats(picture, {10, 10, 90, 30}).meanLuma, 255.0);
    EXPECT_LT(Stats(picture, {0, 39, 100, 40}).meanLuma, Stats(picture, {0, 20, 100, 21}).meanLuma);
    EXPECT_EQ(MakeIconBitmap(-1, 0), nullptr);
}

// A face narrower than the button strip less one column is not drawn: the strip of every theme
// fits the narrowest faces, the slider's thumb (its width less a column each side) and its spin
// buttons, and the panel title's "?" button (14/4 of the base unit).
TEST_F(UiTest, ButtonStripFitsTheNarrowestFaces)
{
    const int narrowest = std::min({Slider::ThumbWidth() - 2, Slider::SpinWidth(), 14 * BaseUnitX() / 4});
    for (int index : {0, 1, 2}) {
        LoadUiTheme(index, false);
        ASSERT_FALSE(theme->buttons.IsNull()) << index;
        EXPECT_LE(theme->buttons.Width() - 1, narrowest) << index;
        DrawBitmap picture(narrowest, 24);
        picture.Fill(Rgb(255, 0, 255));
        {
            DrawContext dc(picture);
            DrawButtonFace(dc, {0, 0, narrowest, 24}, nullptr, 0, 0, {0, 0}, false, 9);
        }
        // The face's middle is the strip's, not the magenta it was drawn over.
        const uint32_t middle = picture.Pixel(narrowest / 2, 12) & 0xFFFFFF;
        EXPECT_NE(middle, 0xFF00FFu) << index;
    }
    LoadUiTheme(0, false);
}

TEST_F(UiTest, SmallIconStripWithTrailer)
{
    EXPECT_EQ(SmallIconStrip::CellWidth(96), 40);
    EXPECT_EQ(SmallIconStrip::CellHeight(96), 20);
    EXPECT_EQ(SmallIconStrip::CellWidth(144), 60);
    EXPECT_EQ(SmallIconStrip::CellHeight(144), 30);
    SmallIconStrip::ScaleIconTable();
    EXPECT_EQ(SmallIconStrip::Table()[16].renderSize, 10);
    EXPECT_EQ(SmallIconStrip::Table()[19].renderSize, 18);
    EXPECT_EQ(SmallIconStrip::Table()[9].offset, -2);

    const auto path = (std::filesystem::temp_directory_path() / ("sodwick_sm_" + std::to_string(::getpid()) + ".png")).string();
    unsigned char trailer[SmallIconStrip::kTrailerSize];
    EXPECT_FALSE(SmallIconStrip::ReadIconStripTrailer(path, trailer));
    ASSERT_TRUE(SmallIconStrip::BuildIconStrip(path));
    ASSERT_TRUE(SmallIconStrip::ReadIconStripTrailer(path, trailer));
    EXPECT_EQ(trailer[2 + 16], SmallIconStrip::Table()[16].drawnWidth);
    EXPECT_GT(trailer[2 + 0], 0);
    EXPECT_EQ(trailer[2 + 12], 0); // no file for slot 12
    DrawBitmap strip;
    ASSERT_TRUE(strip.Load(path)); // the trailer does not disturb the picture
    EXPECT_EQ(strip.Width(), 96 * 40);
    EXPECT_EQ(strip.Height(), 20);
    std::filesystem::remove(path);
    EXPECT_EQ(SmallIconStrip::StripFileName(L"_dark", 20, L""), L"data\\ui\\sm_icon_strip_dark_102_20.png");

    // Drawn through the strip, a small icon lands in its rectangle.
    IconStrips().small = strip;
    IconStrips().smallDisabled = MakeDisabledStrip(strip);
    DrawBitmap picture(40, 20);
    picture.Fill(Rgb(255, 255, 255));
    {
        DrawContext dc(picture);
        DrawUiIcon(dc, {0, 0, 40, 20}, 19, false); // "Play"
    }
    EXPECT_GT(Stats(picture).dark, 10);
}

TEST_F(UiTest, CursorsFromIconsAndPictures)
{
    DrawBitmap strip;
    ASSERT_TRUE(strip.Load(NativePath(ResolvePath(L"data\\ui\\theme\\light\\ui_buttons.bmp")).string()));
    IconStrips().large = DrawBitmap(148 * 32, 32);
    IconStrips().large.Fill(Rgb(30, 30, 30));
    IconStrips().largeSize = 32;
    LoadCursors();
    for (int id = 0; id < kCursorCount; ++id)
        EXPECT_NE(ProgramCursor(id), nullptr) << id;
    EXPECT_TRUE(ProgramCursor(0)->IsSystem());
    const Cursor* pan = ProgramCursor(10); // the icon alone, centred hot spot
    EXPECT_EQ(pan->HotSpot(), (Point{16, 16}));
    const Cursor* fence = ProgramCursor(21); // with the arrow: hot spot at its tip
    EXPECT_EQ(fence->HotSpot(), (Point{0, 0}));
    EXPECT_EQ(fence->Picture().Width(), 48);
    EXPECT_GT(fence->Picture().Pixel(1, 3) >> 24, 0u); // the arrow
    FreeCursors();
    EXPECT_EQ(ProgramCursor(0), nullptr);
}
