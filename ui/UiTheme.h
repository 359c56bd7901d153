#pragma once

// The interface theme: the colours, pictures and sizes every owner-drawn widget draws with.
// Three themes exist, light (0), medium (1) and dark (2), each a key=value text file in
// data/ui/theme/<name>/ with its pictures beside it. The profile value "UITheme" of "Settings"
// names the chosen one.
#include "platform/draw/DrawBitmap.h"
#include "platform/draw/DrawTypes.h"

#include <memory>
#include <string>

// The theme's colours, named as the theme file's keys. Process-wide; read by every widget.
struct UiThemeColors
{
    Color BackColor = Rgb(240, 240, 242);
    Color ToolbarDivColor0 = Rgb(200, 200, 206);
    Color ToolbarDivColor1 = Rgb(255, 255, 255);
    Color ToolbarTextColor = Rgb(32, 32, 32);
    Color DlgTextColor = Rgb(20, 20, 20);
    Color DlgDisabledTextColor = Rgb(150, 150, 150);
    Color DownTabTextColor = Rgb(20, 20, 20);
    Color UpTabTextColor = Rgb(80, 80, 80);
    Color MainTabDownTextColor = Rgb(20, 20, 20);
    Color MainTabUpTextColor = Rgb(80, 80, 80);
    Color RangeCurveColor = Rgb(40, 110, 200);
    Color RulerBackColor = Rgb(230, 230, 234);
    Color RulerLitColor = Rgb(255, 230, 150);
    Color DivLineColor = Rgb(180, 180, 188);
    Color MainTabBackColor = Rgb(220, 220, 226);
    Color EditBackColor = Rgb(255, 255, 255);
    Color EditBorderColor = Rgb(160, 160, 170);
    Color SelTextBackColor = Rgb(51, 153, 255);
    Color SelTextColor = Rgb(255, 255, 255);
    Color HelpbarBackColor = Rgb(218, 218, 222);
    Color HelpbarTextColor = Rgb(32, 32, 32);
    Color AnimPausedTextColor = Rgb(100, 30, 30);
    Color WarningTextColor = Rgb(128, 0, 0);
    Color KeyTextColor = Rgb(255, 255, 255);
    int DisabledIconBrightness = 50;
};
UiThemeColors& UiColors();

// How a scheme chosen while the program runs moves the colours its windows kept from the scheme
// before (Wnd::ChangeColors): each theme colour of the old scheme becomes the same key's of the
// new one, by the part it plays. Keys that share an old colour move to the first one's.
struct ColorChange;
ColorChange SchemeColorChange(const UiThemeColors& from, const UiThemeColors& to);

// The rows of a face strip, from the top.
enum class FaceKind { Normal = 0, Pressed = 1, Hover = 2, Checked = 3, Disabled = 4 };

class DrawContext;
enum class CtlKind;

// A bitmap resource of the program ("data\ui\bitmaps\<id>.png") as the theme uses it: scaled
// by the interface scale factor (whole pixels) when that is not 1. Null pixels when missing.
struct ThemeBitmap
{
    int id = 0;
    int width = 0;
    int height = 0;
    DrawBitmap pixels;
    // The shading last drawn and the background colour it was made for: a grid of cells draws
    // the same shading many times.
    mutable DrawBitmap shaded;
    mutable Color shadedOver = 0;
};
// The resource's picture at its own size; null (and logged) when it cannot be read.
DrawBitmap LoadBitmapResource(int id);
ThemeBitmap LoadThemeBitmap(int id);
// The shading of a cell picture over the theme's background colour: per channel, with v the
// picture's green value, the background value c becomes c v / 128 below 128, else
// c (383 - v) / 256 + 2v - 256, at most 255. Only the result's pixels, for tests and the drawing.
Color ThemeShadeColor(Color background, int green);
// Draws the picture at the position (its top-left corner) as that shading of "BackColor".
void DrawThemeShade(DrawContext& dc, const ThemeBitmap& picture, Point at);
struct CtlColors;

// The theme object: pictures and sizes of the loaded theme. One instance, made at start-up.
class UiTheme
{
public:
    UiTheme();
    ~UiTheme();

    // Loads the theme of the index (-1: the profile's choice) into this object; see LoadUiTheme.
    void Load(int index, bool redraw);
    // "" for the light theme, "_med" for the medium one, "_dark" for the dark one.
    std::wstring GetSuffix() const;
    // Drops the five pictures; no theme counts as loaded afterwards.
    void FreeImages();

    void FillBackground(DrawContext& dc, const Rect& rect) const;
    // One face of the strip (five rows, FaceKind order) stretched to the rectangle over
    // BackColor, with the text (markers allowed) centred and moved by textOffset. A rectangle
    // narrower than the strip's width less one, or at most one pixel high, draws nothing.
    void DrawFace(DrawContext& dc, const Rect& rect, const wchar_t* text, FaceKind kind, Color textColour,
                  Point textOffset, const DrawBitmap& faceStrip) const;
    void DrawNormalFace(DrawContext& dc, const Rect& rect, const wchar_t* text) const;
    void DrawPressedFace(DrawContext& dc, const Rect& rect, const wchar_t* text) const;
    void DrawHoverFace(DrawContext& dc, const Rect& rect, const wchar_t* text) const;
    void DrawCheckedFace(DrawContext& dc, const Rect& rect, const wchar_t* text) const;
    void DrawDisabledFace(DrawContext& dc, const Rect& rect, const wchar_t* text) const;
    void DrawThumb(DrawContext& dc, const Rect& rect, bool disabled) const;
    // State 0 checked (selected), 1 clear, 2 mixed; the caption goes right of the box.
    void DrawCheckGlyph(DrawContext& dc, const Rect& box, const wchar_t* text, int state, bool hover,
                        bool disabled) const;
    void DrawRadioGlyph(DrawContext& dc, const Rect& box, const wchar_t* text, int state, bool hover,
                        bool disabled) const;
    void DrawDropArrow(DrawContext& dc, const Rect& rect, bool withDivider) const;
    // A spin button's face, spinWidth square and centred, with a minus or plus sign.
    void DrawSpinGlyph(DrawContext& dc, const Rect& rect, bool plus, FaceKind kind) const;
    // Icon index of the small strip (its dimmed copy when dimmed), centred, kept inside its cell.
    void DrawStripIcon(DrawContext& dc, const Rect& rect, int index, bool dimmed) const;
    void DrawPicture(DrawContext& dc, const Rect& rect, const DrawBitmap& picture, const DrawBitmap* mask) const;
    // Text with icon and key-cap markers from x, y; with size, only measured.
    void DrawIconText(DrawContext& dc, const std::wstring& text, int x, int y, int centreY, Color colour,
                      Point* size) const;
    CtlColors DialogCtlColor(CtlKind ctlType) const;
    CtlColors EditCtlColor(bool disabled) const;

    // The five pictures; a picture that did not load is null and is skipped by its users.
    DrawBitmap buttons;     // "ui_buttons.bmp": five button faces stacked (normal, pressed, hot,
                        // selected, disabled)
    DrawBitmap keys;        // "ui_key.bmp": the key cap and mouse icons, 5 rows
    DrawBitmap tabsLower;   // "ui_tabs_lower.bmp"
    DrawBitmap tabsUpper;   // "ui_tabs_upper.bmp"
    DrawBitmap tabsMain;    // "ui_tabs_main.bmp"
    // Height of one of the button strip's five faces, scaled.
    int buttonHeight = 0;
    // 0, 1, 2; -1 while none is loaded.
    int themeIndex = -1;
    // The thumbnail grid's cell pictures of the preview sizes Small, Medium and Large: bitmap
    // resources 2068, 2069 and 2070, read on first use. Another id gives the Small one.
    const ThemeBitmap& CellPicture(int resourceId) const;
    mutable ThemeBitmap cellPictures[3];
    // Folder of the loaded theme file, ending with a backslash.
    std::wstring themeFolder;

    // Sizes scaled for the screen when the theme loads.
    int iconSize = 32;     // an icon of the toolbars' strip
    int cursorSize = 48;   // a cursor picture
    int keyIconPitch = 40; // distance of the icons in the key picture
    int keyCapHeight = 20; // height of a key cap
    int toolbarButtonWidth = 40;   // a toolbar button without labels
    int labelledButtonWidth = 44;  // least width of a labelled toolbar button
    int labelFontHeight = 14;      // toolbar label font
    int thumbWidth = 12;           // slider thumb
    int thumbHeight = 20;
    int spinWidth = 13;            // spin button width and spin glyph square
    int helpbarHeight = 28;
    int keyCapMargin = 4;          // text margin inside a key cap
    int keyCapLeastText = 16;      // least text width of a key cap
};

// The theme object while one exists (null before start-up makes it and after shutdown).
UiTheme* GetUiTheme();
void SetUiTheme(UiTheme* theme);

// Loads the theme (index, or -1 for the profile's choice): the colours from its file, its
// pictures, the sizes for the screen. Loading the theme already loaded does nothing. A theme
// file that cannot be read is a fatal error "Error opening <path>". With rebuild, the program
// makes its frame's bars again (UiHost::RebuildBars) so that they show the change.
void LoadUiTheme(int index, bool rebuild);
// A theme picture from a picture file's bytes (BMP, PNG, JPEG, GIF, TGA or DDS); a null
// picture when no decoder takes it, and a log line naming the picture when its header states
// more than the file holds.
DrawBitmap DecodeThemePicture(const std::string& bytes, const std::wstring& name);
// A picture of the loaded theme's folder (the bars' button strips); null when it cannot be read.
DrawBitmap LoadUiThemePicture(const std::wstring& name);
// The theme file of the index (relative to the program folder).
std::wstring UiThemeFilePath(int index);
// "" for the light theme, "_med" for the medium one, "_dark" for the dark one.
std::wstring GetThemeSuffix();

// Colours for the program's themed controls (the platform's control-colour answers).
enum class CtlKind { MsgBox = 0, Edit = 1, ListBox = 2, Button = 3, Dialog = 4, ScrollBar = 5, Static = 6 };
struct CtlColors
{
    bool changed = false;       // false: the defaults (white background) stand
    Color text = 0;
    Color background = 0;       // the brush's colour
    bool transparent = false;
};
CtlColors ThemeCtlColor(CtlKind kind);
CtlColors ThemeOwnCtlColor(bool backFlag);
