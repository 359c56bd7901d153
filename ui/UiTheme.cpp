/*
 * Loads one of three interface themes and gives the widgets its colours, pictures, sizes and
 * drawing calls. UiTheme::Load picks the index, reads the theme's text file into the shared table
 * behind UiColors(), decodes the strips from the same folder, sets the sizes and then recolours
 * open windows. The colour table belongs to the process and not to a UiTheme, so drawing code can
 * read it with no theme registered. InitUiMetrics has to run before a UiTheme is made or loaded,
 * since both steps scale sizes by the screen DPI.
 */
#include "ui/UiTheme.h"

#include "core/Log.h"
#include "core/TextConv.h"
#include "document/KeyValueFile.h"
#include "document/PathUtils.h"
#include "platform/texkit/TexCodecs.h"
#include "platform/texkit/TexImage.h"
#include "platform/texkit/TexOps.h"
#include "platform/draw/DrawContext.h"
#include "platform/window/Dialog.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Wnd.h"
#include "ui/SmallIconStrip.h"
#include "ui/ThemedDraw.h"
#include "ui/UiMetrics.h"
#include "ui/UiHost.h"

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {
// The registered theme, not owned here; the UiTheme destructor clears the pointer if it refers to
// the dying object.
UiTheme* g_theme = nullptr;

const wchar_t* const kThemeFiles[3] = {L"data\\ui\\theme\\light\\uitheme_light.txt",
                                       L"data\\ui\\theme\\medium\\uitheme_medium.txt",
                                       L"data\\ui\\theme\\dark\\uitheme_dark.txt"};

// A colour "r,g,b"; each number taken modulo 256, a missing one 0.
Color ParseColor(const std::wstring& text)
{
    int c[3] = {0, 0, 0};
    std::swscanf(text.c_str(), L"%d,%d,%d", &c[0], &c[1], &c[2]);
    // A remainder is negative for a negative number in C++, hence the added 256 and the second
    // remainder: -1 gives 255 and 300 gives 44.
    for (int& v : c)
        v = ((v % 256) + 256) % 256;
    return Rgb(c[0], c[1], c[2]);
}

// A brightness adjustment, -100 to 100 like every other: a theme file's wild or overflowing
// number would otherwise turn disabled icons into arbitrary colours.
int ParseBrightness(const std::wstring& text)
{
    const long value = std::wcstol(text.c_str(), nullptr, 10);
    // Clamped while still a long, because narrowing first could turn a huge number into a small
    // one that passes the clamp. wcstol gives 0 for text without a number and the nearest long on
    // overflow.
    return static_cast<int>(std::clamp(value, -100L, 100L));
}

// Theme pictures are strips of a few hundred pixels; a file far larger is not one.
constexpr std::uintmax_t kMaxThemePictureBytes = 64u << 20;

bool ReadPictureFile(const std::filesystem::path& path, std::string& bytes)
{
    std::error_code ec;
    const std::uintmax_t size = path.empty() ? 0 : std::filesystem::file_size(path, ec);
    // The size is tested before the buffer is allocated, so an oversized file costs no memory. An
    // empty path is answered without asking the file system.
    if (path.empty() || ec || size == 0 || size > kMaxThemePictureBytes)
        return false;
    std::ifstream in(path, std::ios::binary);
    bytes.resize(size_t(size));
    // A short read counts as failure, so a file that shrank after its size was taken is not
    // decoded in part.
    return in.read(bytes.data(), std::streamsize(size)) && in.gcount() == std::streamsize(size);
}

DrawBitmap LoadPicture(const std::wstring& folder, const wchar_t* name)
{
    DrawBitmap picture;
    std::string bytes;
    if (ReadPictureFile(NativePath(ResolvePath(folder + name)), bytes))
        picture = DecodeThemePicture(bytes, folder + name);
    // Failure to read and failure to decode both end here as a null bitmap with one log line;
    // callers test IsNull instead of handling an error.
    if (picture.IsNull())
        Log("Error loading %s", WideToUtf8(folder + name).c_str());
    return picture;
}
} // namespace

DrawBitmap LoadBitmapResource(int id)
{
    return LoadPicture(L"data\\ui\\bitmaps\\", (std::to_wstring(id) + L".png").c_str());
}

ThemeBitmap LoadThemeBitmap(int id)
{
    ThemeBitmap bitmap;
    // The id is set before loading, so a failed picture still carries it. CellPicture takes id 0
    // to mean not yet loaded and therefore does not retry a missing file at each call.
    bitmap.id = id;
    bitmap.pixels = LoadBitmapResource(id);
    if (bitmap.pixels.IsNull())
        return bitmap;
    const float scale = UiScale();
    // Sizes are rounded to the nearest pixel and kept at 1 or more: at scale 1.25 a width of 33
    // becomes 41.25 and then 41.
    if (scale != 1.0f)
        bitmap.pixels = bitmap.pixels.Scaled(std::max(1, int(bitmap.pixels.Width() * scale + 0.5f)),
                                             std::max(1, int(bitmap.pixels.Height() * scale + 0.5f)));
    bitmap.width = bitmap.pixels.Width();
    bitmap.height = bitmap.pixels.Height();
    return bitmap;
}

Color ThemeShadeColor(Color background, int green)
{
    const int v = std::clamp(green, 0, 255);
    // Below 128 the channel is darkened in proportion; from 128 up it is scaled down while a
    // rising amount of white is added. For a channel of 100, green 64 gives 50, 128 gives 99, 192
    // gives 74 + 128 = 202, and 255 gives 304, which is cut to 255.
    auto shade = [v](int c) { return std::min(255, v < 128 ? c * v / 128 : c * (383 - v) / 256 + 2 * v - 256); };
    return Rgb(shade(RedOf(background)), shade(GreenOf(background)), shade(BlueOf(background)));
}

void DrawThemeShade(DrawContext& dc, const ThemeBitmap& picture, Point at)
{
    if (picture.pixels.IsNull())
        return;
    const Color back = UiColors().BackColor;
    // The shaded copy is kept in the picture and made again when BackColor differs from the colour
    // it was made over, so a theme switch needs no separate reset. A change to pixels alone would
    // not be noticed.
    if (picture.shaded.IsNull() || picture.shadedOver != back) {
        DrawBitmap shaded(picture.pixels.Width(), picture.pixels.Height());
        for (int y = 0; y < shaded.Height(); ++y)
            for (int x = 0; x < shaded.Width(); ++x) {
                // Bits 8 to 15 hold the green channel, the one channel that steers the shade; the
                // picture's own red, blue and alpha are ignored and the result is opaque.
                const Color c = ThemeShadeColor(back, int((picture.pixels.Pixel(x, y) >> 8) & 255));
                shaded.SetPixel(x, y, 0xFF000000u | uint32_t(RedOf(c)) << 16 | uint32_t(GreenOf(c)) << 8 |
                                          uint32_t(BlueOf(c)));
            }
        picture.shaded = std::move(shaded);
        picture.shadedOver = back;
    }
    dc.Blit(at.x, at.y, picture.shaded, {0, 0, picture.shaded.Width(), picture.shaded.Height()});
}

const ThemeBitmap& UiTheme::CellPicture(int resourceId) const
{
    // 2068 to 2070 map to slots 0 to 2, and any other id falls back to slot 0, which is picture
    // 2068.
    const int index = resourceId >= 2068 && resourceId <= 2070 ? resourceId - 2068 : 0;
    ThemeBitmap& cell = cellPictures[index];
    // Each picture is loaded on first request. The returned reference points into this theme and
    // is valid as long as the theme is.
    if (cell.id == 0)
        cell = LoadThemeBitmap(2068 + index);
    return cell;
}

DrawBitmap LoadUiThemePicture(const std::wstring& name)
{
    const UiTheme* theme = GetUiTheme();
    // Without a registered theme there is no folder to look in, so the answer is a null bitmap and
    // nothing is logged.
    return theme ? LoadPicture(theme->themeFolder, name.c_str()) : DrawBitmap();
}

// Decodes in three steps: load whatever format the bytes hold, bring the first image to 8-bit
// RGBA, then copy it into a DrawBitmap with red and blue exchanged. Any failing step returns a
// null bitmap, which LoadPicture reports.
DrawBitmap DecodeThemePicture(const std::string& bytes, const std::wstring& name)
{
    texkit::ScratchImage image;
    if (!texkit::LoadFromAnyMemory(bytes.data(), bytes.size(), image)) {
        // Logged when the decoder gives a reason; other failures stay silent at this point.
        if (*texkit::LastRefusal())
            Log("Picture %s refused: %s", WideToUtf8(name).c_str(), texkit::LastRefusal());
        return {};
    }
    const texkit::Metadata& meta = image.GetMetadata();
    if (meta.format != texkit::kR8G8B8A8) {
        // Just the first image is copied before converting, as it is the one used below.
        // Block-compressed formats go through Decompress and the rest through Convert.
        texkit::ScratchImage top, rgba;
        if (!top.InitializeFromImage(image.GetImages()[0]) ||
            !(texkit::IsCompressed(meta.format) ? texkit::Decompress(top, texkit::kR8G8B8A8, rgba)
                                                : texkit::Convert(top, texkit::kR8G8B8A8, 0, 0.5f, rgba)))
            return {};
        image = std::move(rgba);
    }
    const texkit::Image& level = image.GetImages()[0];
    DrawBitmap picture(int(level.width), int(level.height));
    if (picture.IsNull())
        return {};
    for (int y = 0; y < picture.Height(); ++y) {
        // Rows are found by rowPitch and not by width * 4, since a row may carry padding at its
        // end.
        const uint8_t* from = level.pixels + size_t(y) * level.rowPitch;
        uint8_t* to = picture.Row(y);
        for (uint32_t x = 0; x < level.width; ++x, from += 4, to += 4) {
            // The source order is red, green, blue, alpha; the bitmap wants blue first, so bytes 0
            // and 2 change places.
            to[0] = from[2], to[1] = from[1], to[2] = from[0], to[3] = from[3];
        }
    }
    return picture;
}

UiThemeColors& UiColors()
{
    // Made on first use and shared by everyone. The reference is writable, and Load overwrites the
    // colours in place, so code that needs the old scheme must take a copy first.
    static UiThemeColors colors;
    return colors;
}

UiTheme::UiTheme()
{
    // These two sizes are fixed at construction, unlike the ones Load works out each time.
    keyIconPitch = ScaleToDpi(40);
    keyCapHeight = ScaleToDpi(20);
    // The design programs scale their table when the main window loads its strips.
    if (SmallIconStrip::HasOwnLayout())
        SmallIconStrip::ScaleIconTable(SmallIconStrip::ActiveLayout());
}

UiTheme::~UiTheme()
{
    // Another theme may have been registered since, and that registration must survive this one's
    // end.
    if (g_theme == this)
        g_theme = nullptr;
}

UiTheme* GetUiTheme() { return g_theme; }
void SetUiTheme(UiTheme* theme) { g_theme = theme; }

std::wstring UiThemeFilePath(int index)
{
    // An index out of range gives the light file here, whereas Load turns it into 2, the dark one,
    // before asking for the path.
    return kThemeFiles[index < 0 || index > 2 ? 0 : index];
}

std::wstring GetThemeSuffix()
{
    return g_theme ? g_theme->GetSuffix() : std::wstring();
}

std::wstring UiTheme::GetSuffix() const
{
    return themeIndex == 1 ? L"_med" : themeIndex == 2 ? L"_dark" : L"";
}

void UiTheme::FreeImages()
{
    buttons = keys = tabsLower = tabsUpper = tabsMain = DrawBitmap();
    // With the index at -1 the next Load cannot take its early return, so freed pictures do get
    // loaded again.
    themeIndex = -1;
}

void LoadUiTheme(int index, bool rebuild)
{
    if (g_theme)
        g_theme->Load(index, rebuild);
}

// Switches to the theme of the given index, or to the one saved in the profile for -1. The order
// matters: the old colours are copied before the table is overwritten, the folder is set before
// the strips are loaded from it, and open windows and bars are told last, when everything they
// read is new.
void UiTheme::Load(int index, bool rebuild)
{
    UiTheme* theme = this;
    // Asking for the theme already loaded does nothing, not even the rebuild. An index of -1 gets
    // past this test and reloads the saved theme.
    if (theme->themeIndex >= 0 && index == theme->themeIndex)
        return;
    // The colours the open windows were made in, for them to follow the new scheme.
    const bool switching = theme->themeIndex >= 0 && g_theme == this;
    const UiThemeColors before = UiColors();
    // This resets themeIndex, so whether a switch is taking place has to be worked out before it.
    FreeImages();
    if (index == -1) {
        // Nothing saved means 0, the light theme; a saved value other than 0 or 1 means 2.
        index = TheUiHost().ProfileInt("Settings", "UITheme", 0);
        if (index != 0 && index != 1)
            index = 2;
    }
    if (index < 0 || index > 2)
        index = 2;
    theme->themeIndex = index;
    // The index is stored after it has been brought into 0 to 2, so a bad saved value is replaced
    // by a valid one.
    TheUiHost().WriteProfileInt("Settings", "UITheme", index);

    const std::wstring path = MakeRelativePath(ResolvePath(UiThemeFilePath(index)));
    theme->themeFolder = GetFolderOfPath(path);
    // Picture names are joined straight onto the folder, so it must end in a backslash.
    AddTrailingBackslash(theme->themeFolder);
    KeyValueFile file;
    // FatalError does not return, so the code below can rely on the file having been read.
    if (!file.Read(ResolvePath(path)))
        TheUiHost().FatalError(L"Error opening " + path);

    UiThemeColors& colors = UiColors();
    // A missing key of the first group shows pure red, so the gap is seen at once; the second
    // group keeps the values it had.
    const struct
    {
        const wchar_t* key;
        Color* value;
        bool redWhenMissing;
    } keys[] = {{L"BackColor", &colors.BackColor, true},
                {L"ToolbarDivColor0", &colors.ToolbarDivColor0, true},
                {L"ToolbarDivColor1", &colors.ToolbarDivColor1, true},
                {L"ToolbarTextColor", &colors.ToolbarTextColor, true},
                {L"DlgTextColor", &colors.DlgTextColor, true},
                {L"DlgDisabledTextColor", &colors.DlgDisabledTextColor, true},
                {L"DownTabTextColor", &colors.DownTabTextColor, true},
                {L"UpTabTextColor", &colors.UpTabTextColor, true},
                {L"MainTabDownTextColor", &colors.MainTabDownTextColor, true},
                {L"MainTabUpTextColor", &colors.MainTabUpTextColor, true},
                {L"RangeCurveColor", &colors.RangeCurveColor, true},
                {L"RulerBackColor", &colors.RulerBackColor, true},
                {L"RulerLitColor", &colors.RulerLitColor, true},
                {L"DivLineColor", &colors.DivLineColor, true},
                {L"MainTabBackColor", &colors.MainTabBackColor, true},
                {L"EditBackColor", &colors.EditBackColor, true},
                {L"EditBorderColor", &colors.EditBorderColor, true},
                {L"SelTextBackColor", &colors.SelTextBackColor, true},
                {L"SelTextColor", &colors.SelTextColor, true},
                {L"HelpbarBackColor", &colors.HelpbarBackColor, false},
                {L"HelpbarTextColor", &colors.HelpbarTextColor, false},
                {L"AnimPausedTextColor", &colors.AnimPausedTextColor, false},
                {L"WarningTextColor", &colors.WarningTextColor, false},
                {L"KeyTextColor", &colors.KeyTextColor, false}};
    for (const auto& key : keys) {
        // Find answers null for a missing key, and then the flag decides between red and leaving
        // the colour as the previous theme or the defaults had it.
        if (const KeyValueFile::Entry* entry = file.Find(key.key))
            *key.value = ParseColor(entry->value);
        else if (key.redWhenMissing)
            *key.value = Rgb(255, 0, 0);
    }
    // A theme without the value takes 50, not the one the theme before it set.
    const KeyValueFile::Entry* brightness = file.Find(L"DisabledIconBrightness");
    colors.DisabledIconBrightness = brightness ? ParseBrightness(brightness->value) : 50;
    // Message boxes stand in the scheme as the dialogs do: their text on the dialogs' ground.
    SetMessageBoxColors({colors.DlgTextColor, colors.DlgDisabledTextColor, colors.BackColor, colors.EditBackColor});
    // Every dialog answers its ground as the themed dialogs do (the dialog kind of ThemeCtlColor),
    // the library browser's foot around its path line and buttons too.
    Dialog::SetDialogGround(colors.BackColor);

    // A strip that fails to load is logged and left null, and loading goes on.
    theme->buttons = LoadPicture(theme->themeFolder, L"ui_buttons.bmp");
    theme->keys = LoadPicture(theme->themeFolder, L"ui_key.bmp");
    theme->tabsLower = LoadPicture(theme->themeFolder, L"ui_tabs_lower.bmp");
    theme->tabsUpper = LoadPicture(theme->themeFolder, L"ui_tabs_upper.bmp");
    theme->tabsMain = LoadPicture(theme->themeFolder, L"ui_tabs_main.bmp");

    // ScalePx rounds up, but by less than a whole pixel at the margin: at 120 DPI 32 is exactly 40
    // and 48 is exactly 60.
    theme->iconSize = ScalePx(32);
    theme->cursorSize = ScalePx(48);
    toolbarButtonWidth = ScaleToDpi(40);
    labelledButtonWidth = ScaleToDpi(44);
    labelFontHeight = ScaleToDpi(14);
    thumbWidth = ScaleToDpi(12);
    thumbHeight = ScaleToDpi(20);
    spinWidth = ScaleToDpi(13);
    helpbarHeight = ScaleToDpi(28);
    keyCapMargin = ScaleToDpi(4);
    keyCapLeastText = 4 * keyCapMargin;
    // The strip holds five faces one above another, so a height of 115 gives 23, which is 29 at
    // 120 DPI. 23 also stands in when the strip did not load, which keeps rows from collapsing to
    // nothing.
    theme->buttonHeight = theme->buttons.IsNull() ? ScalePx(23) : ScalePx(theme->buttons.Height() / 5);
    SetRowHeight(theme->buttonHeight);

    // Panels, dialogs and browsers open now took their labels' inks and their rows' grounds when
    // they were made: they move to the new scheme's as if made in it. The bars are made again.
    if (switching)
        Wnd::ChangeColors(SchemeColorChange(before, colors));
    // Last of all, so the new bars pick up the new colours, pictures and sizes; a theme that is
    // not the registered one leaves the bars alone.
    if (rebuild && g_theme == this)
        TheUiHost().RebuildBars();
}

// Pairs each old colour with its counterpart in the new scheme, in separate lists for grounds,
// fields and inks. The separation lets one old colour move to different new ones by its use:
// BackColor, for instance, is listed both as a ground and as a field.
ColorChange SchemeColorChange(const UiThemeColors& from, const UiThemeColors& to)
{
    using Key = Color UiThemeColors::*;
    // Grounds: what windows, rows and labels are filled with. The edits' white of the light
    // scheme is a field's, not a ground: a tooltip's or a pane's own white stays white. A
    // disabled field stands on the dialogs' ground. Inks: the dialogs' text first, as the tab
    // texts share its colour in the light scheme.
    const struct
    {
        // A pointer to the ColorChange list that this row of the table fills, which lets one loop
        // serve all three lists.
        ColorChange::Moves ColorChange::*moves;
        std::vector<Key> keys;
    } kinds[] = {
        {&ColorChange::grounds, {&UiThemeColors::BackColor, &UiThemeColors::HelpbarBackColor,
                                 &UiThemeColors::RulerBackColor, &UiThemeColors::MainTabBackColor}},
        {&ColorChange::fields, {&UiThemeColors::EditBackColor, &UiThemeColors::SelTextBackColor, &UiThemeColors::BackColor}},
        {&ColorChange::inks, {&UiThemeColors::DlgTextColor, &UiThemeColors::DlgDisabledTextColor,
                              &UiThemeColors::WarningTextColor, &UiThemeColors::HelpbarTextColor,
                              &UiThemeColors::ToolbarTextColor, &UiThemeColors::AnimPausedTextColor,
                              &UiThemeColors::DivLineColor, &UiThemeColors::EditBorderColor}},
    };
    ColorChange change;
    for (const auto& kind : kinds)
        for (Key key : kind.keys)
            (change.*kind.moves).emplace_back(from.*key, to.*key);
    return change;
}

void UiTheme::FillBackground(DrawContext& dc, const Rect& rect) const { dc.FillRect(rect, UiColors().BackColor); }

void UiTheme::DrawFace(DrawContext& dc, const Rect& rect, const wchar_t* text, FaceKind kind, Color textColour,
                       Point textOffset, const DrawBitmap& faceStrip) const
{
    // The kind's number is handed on as the face to draw, so the FaceKind values must agree with
    // what DrawSkinnedButton expects.
    DrawSkinnedButton(dc, rect, text, static_cast<int>(kind), textColour, textOffset, false, faceStrip, 9);
}

void UiTheme::DrawNormalFace(DrawContext& dc, const Rect& rect, const wchar_t* text) const
{
    DrawFace(dc, rect, text, FaceKind::Normal, UiColors().DlgTextColor, {0, 0}, buttons);
}

void UiTheme::DrawPressedFace(DrawContext& dc, const Rect& rect, const wchar_t* text) const
{
    // The label moves one pixel right and down, so that it appears to sink with the button.
    DrawFace(dc, rect, text, FaceKind::Pressed, UiColors().DlgTextColor, {1, 1}, buttons);
}

void UiTheme::DrawHoverFace(DrawContext& dc, const Rect& rect, const wchar_t* text) const
{
    DrawFace(dc, rect, text, FaceKind::Hover, UiColors().DlgTextColor, {0, 0}, buttons);
}

void UiTheme::DrawCheckedFace(DrawContext& dc, const Rect& rect, const wchar_t* text) const
{
    DrawFace(dc, rect, text, FaceKind::Checked, UiColors().DlgTextColor, {0, 0}, buttons);
}

void UiTheme::DrawDisabledFace(DrawContext& dc, const Rect& rect, const wchar_t* text) const
{
    DrawFace(dc, rect, text, FaceKind::Disabled, UiColors().DlgDisabledTextColor, {0, 0}, buttons);
}

void UiTheme::DrawThumb(DrawContext& dc, const Rect& rect, bool disabled) const
{
    // A thumb uses the faces of the button strip without a label.
    DrawFace(dc, rect, nullptr, disabled ? FaceKind::Disabled : FaceKind::Normal,
             disabled ? UiColors().DlgDisabledTextColor : UiColors().DlgTextColor, {0, 0}, buttons);
}

void UiTheme::DrawCheckGlyph(DrawContext& dc, const Rect& box, const wchar_t* text, int state, bool hover,
                             bool disabled) const
{
    DrawCheckBox(dc, box, text, state, hover, disabled);
}

void UiTheme::DrawRadioGlyph(DrawContext& dc, const Rect& box, const wchar_t* text, int state, bool hover,
                             bool disabled) const
{
    DrawRadioButton(dc, box, text, state, hover, disabled);
}

// The body calls the free function of the same name with a leading ::, because the plain name
// would find this method and recurse without end.
void UiTheme::DrawDropArrow(DrawContext& dc, const Rect& rect, bool withDivider) const
{
    ::DrawDropArrow(dc, rect, withDivider);
}

void UiTheme::DrawSpinGlyph(DrawContext& dc, const Rect& rect, bool plus, FaceKind kind) const
{
    DrawSpinFace(dc, rect, plus, static_cast<int>(kind));
}

void UiTheme::DrawStripIcon(DrawContext& dc, const Rect& rect, int index, bool dimmed) const
{
    DrawUiIcon(dc, rect, index, dimmed);
}

void UiTheme::DrawPicture(DrawContext& dc, const Rect& rect, const DrawBitmap& picture, const DrawBitmap* mask) const
{
    DrawBitmapCentred(dc, rect, picture, mask);
}

void UiTheme::DrawIconText(DrawContext& dc, const std::wstring& text, int x, int y, int centreY, Color colour,
                           Point* size) const
{
    DrawTextWithIcons(dc, text, {x, y}, centreY, colour, size);
}

CtlColors UiTheme::DialogCtlColor(CtlKind ctlType) const { return ThemeCtlColor(ctlType); }
CtlColors UiTheme::EditCtlColor(bool disabled) const { return ThemeOwnCtlColor(disabled); }

// Chooses ink and ground by the kind of control: message boxes, buttons, dialogs and statics share
// the dialog ground, while edits get their own. The table is read at each call, so the answer
// follows a theme switch.
CtlColors ThemeCtlColor(CtlKind kind)
{
    const UiThemeColors& colors = UiColors();
    CtlColors answer;
    switch (kind) {
    case CtlKind::MsgBox:
    case CtlKind::Button:
    case CtlKind::Dialog:
    case CtlKind::Static:
        answer = {true, colors.DlgTextColor, colors.BackColor, true};
        break;
    case CtlKind::Edit:
        answer = {true, colors.DlgTextColor, colors.EditBackColor, false};
        break;
    default:
        // Other kinds get false in the first field and no theme colours.
        answer = {false, 0, Rgb(255, 255, 255), false};
        break;
    }
    return answer;
}

// Unlike the Edit case above, this switches the ground to BackColor when the flag is set;
// EditCtlColor passes its disabled flag here. The ink stays DlgTextColor either way.
CtlColors ThemeOwnCtlColor(bool backFlag)
{
    const UiThemeColors& colors = UiColors();
    return {true, colors.DlgTextColor, backFlag ? colors.BackColor : colors.EditBackColor, true};
}
