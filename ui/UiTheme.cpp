#include "ui/UiTheme.h"

#include "core/Log.h"
#include "core/TextConv.h"
#include "document/KeyValueFile.h"
#include "document/PathUtils.h"
#include "ui/UiMetrics.h"
#include "ui/UiServices.h"

#include <cwchar>

namespace {
UiTheme* g_theme = nullptr;
void (*g_rebuildHook)() = nullptr;

const wchar_t* const kThemeFiles[3] = {L"data\\ui\\theme\\light\\uitheme_light.txt",
                                       L"data\\ui\\theme\\medium\\uitheme_medium.txt",
                                       L"data\\ui\\theme\\dark\\uitheme_dark.txt"};

// A colour "r,g,b"; each number taken modulo 256, a missing one 0.
Color ParseColor(const std::wstring& text)
{
    int c[3] = {0, 0, 0};
    std::swscanf(text.c_str(), L"%d,%d,%d", &c[0], &c[1], &c[2]);
    for (int& v : c)
        v = ((v % 256) + 256) % 256;
    return Rgb(c[0], c[1], c[2]);
}

DrawBitmap LoadPicture(const std::wstring& folder, const wchar_t* name)
{
    DrawBitmap picture;
    const std::filesystem::path path = NativePath(ResolvePath(folder + name));
    if (path.empty() || !picture.Load(path.string()))
        Log("Error loading %s", WideToUtf8(folder + name).c_str());
    return picture;
}
} // namespace

UiThemeColors& UiColors()
{
    static UiThemeColors colors;
    return colors;
}

UiTheme::UiTheme()
{
    keyIconPitch = ScalePx(40);
    keyCapHeight = ScalePx(20);
}

UiTheme::~UiTheme()
{
    if (g_theme == this)
        g_theme = nullptr;
}

UiTheme* GetUiTheme() { return g_theme; }
void SetUiTheme(UiTheme* theme) { g_theme = theme; }
void SetUiThemeRebuildHook(void (*hook)()) { g_rebuildHook = hook; }

std::wstring UiThemeFilePath(int index)
{
    return kThemeFiles[index < 0 || index > 2 ? 0 : index];
}

std::wstring GetThemeSuffix()
{
    const int index = g_theme ? g_theme->themeIndex : 0;
    return index == 1 ? L"_med" : index == 2 ? L"_dark" : L"";
}

void LoadUiTheme(int index, bool rebuild)
{
    UiTheme* theme = g_theme;
    if (!theme)
        return;
    if (theme->themeIndex >= 0 && index == theme->themeIndex)
        return;
    theme->buttons = theme->keys = theme->tabsLower = theme->tabsUpper = theme->tabsMain = DrawBitmap();
    theme->themeIndex = -1;
    if (index == -1) {
        index = UiProfileInt("Settings", "UITheme", 0);
        if (index != 0 && index != 1)
            index = 2;
    }
    if (index < 0 || index > 2)
        index = 2;
    theme->themeIndex = index;
    UiWriteProfileInt("Settings", "UITheme", index);

    const std::wstring path = MakeRelativePath(ResolvePath(UiThemeFilePath(index)));
    theme->themeFolder = GetFolderOfPath(path);
    AddTrailingBackslash(theme->themeFolder);
    KeyValueFile file;
    if (!file.Read(ResolvePath(path)))
        UiFatalError(L"Error opening " + path);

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
        if (const KeyValueFile::Entry* entry = file.Find(key.key))
            *key.value = ParseColor(entry->value);
        else if (key.redWhenMissing)
            *key.value = Rgb(255, 0, 0);
    }
    if (const KeyValueFile::Entry* entry = file.Find(L"DisabledIconBrightness"))
        colors.DisabledIconBrightness = static_cast<int>(std::wcstol(entry->value.c_str(), nullptr, 10));

    theme->buttons = LoadPicture(theme->themeFolder, L"ui_buttons.bmp");
    theme->keys = LoadPicture(theme->themeFolder, L"ui_key.bmp");
    theme->tabsLower = LoadPicture(theme->themeFolder, L"ui_tabs_lower.bmp");
    theme->tabsUpper = LoadPicture(theme->themeFolder, L"ui_tabs_upper.bmp");
    theme->tabsMain = LoadPicture(theme->themeFolder, L"ui_tabs_main.bmp");

    theme->iconSize = ScalePx(32);
    theme->cursorSize = ScalePx(48);
    theme->buttonHeight = theme->buttons.IsNull() ? ScalePx(23) : ScalePx(theme->buttons.Height() / 5);
    SetRowHeight(theme->buttonHeight);

    if (rebuild && g_rebuildHook)
        g_rebuildHook();
}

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
        answer = {false, 0, Rgb(255, 255, 255), false};
        break;
    }
    return answer;
}

CtlColors ThemeOwnCtlColor(bool backFlag)
{
    const UiThemeColors& colors = UiColors();
    return {true, colors.DlgTextColor, backFlag ? colors.BackColor : colors.EditBackColor, true};
}
