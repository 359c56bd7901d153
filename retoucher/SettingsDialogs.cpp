/*
 * Two dialogs are implemented here. The settings dialog copies the stored settings into its fields
 * and applies background and colour scheme changes while it is still open, so the values saved by
 * its constructor are what Cancel uses to put both back. Its control events arrive in OnCommand,
 * which calls UpdateData to move control state into the fields before anything acts on them. The
 * about box loads three bitmaps, composes them with the version text in OnPaint, and follows the
 * pointer with a timer to swap the close button's picture.
 */
#include "retoucher/SettingsDialogs.h"

#include "retoucher/App.h"
#include "retoucher/AppWin.h"
#include "retoucher/EditorSettings.h"
#include "retoucher/View.h"

#include "core/StringTable.h"
#include "document/PathUtils.h"
#include "platform/draw/DrawContext.h"
#include "platform/draw/DrawFont.h"
#include "platform/profile/ProfileFile.h"
#include "platform/window/ColorDialog.h"
#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"

#include <algorithm>
#include <cstdio>

namespace retoucher {

namespace {


// With a profile the colour goes through the setter; without an app or profile only the value in
// memory changes. Invalidate followed by UpdateWindow repaints the view at once, so the new
// background shows behind the open dialog.
void StoreBackColor(uint32_t color)
{
    App* app = App::Get();
    if (app && app->Profile())
        EditorSettings::CurrentOrDefaults().SetBackColor(*app->Profile(), color);
    else
        EditorSettings::CurrentOrDefaults().BackColor = color;
    if (View* view = View::Current(); view && view->HasWindow()) {
        view->Invalidate();
        view->UpdateWindow();
    }
}

void LoadScheme(int index)
{
    LoadUiTheme(index, true);
}

} // namespace

// Program Settings.

ProgramSettings::ProgramSettings() : BaseDialog(ScaleToDpi(342), ScaleToDpi(190), L"Program Settings")
{
    SetHelpTopic(1347);
    const uint32_t back = EditorSettings::CurrentOrDefaults().BackColor;
    // A stored colour of 0 means the checkerboard, so any other value, such as 0x010101, selects
    // the solid option.
    transparencyMode = back != 0 ? 1 : 0;
    reverseZoom = EditorSettings::CurrentOrDefaults().ReverseZoom;
    solidColor = back;
    const UiTheme* theme = GetUiTheme();
    // A missing theme or a negative index falls back to entry 0 of the scheme list.
    colorScheme = theme && theme->themeIndex >= 0 ? theme->themeIndex : 0;
    initialColorScheme = colorScheme;
    initialBackColor = back;
}

bool ProgramSettings::OnInitDialog()
{
    // Integer arithmetic drops the half before DPI scaling: du(8) passes 12 to ScaleToDpi and
    // du(13) passes 19.
    auto du = [](int x) { return ScaleToDpi(x * 3 / 2); };
    m_transparencyGroup.Create(this, Rect{du(8), du(8), du(163), du(58)}, 3065, L"Transparency");
    m_checkerboard.Create(this, Rect{du(13), du(22), du(98), du(32)}, 3069, L"Checkerboard");
    m_solid.Create(this, Rect{du(13), du(39), du(79), du(49)}, 3070, L"Solid color:");
    // ExchangeGroup is handed this same button as the head of the pair, so index 0 is the
    // checkerboard and 1 the solid colour, matching transparencyMode.
    m_checkerboard.groupStart = true;
    m_swatch.Create(this, Rect{du(82), du(36), du(125), du(52)}, 3003, solidColor);
    m_interfaceGroup.Create(this, Rect{du(8), du(65), du(163), du(118)}, 3066, L"User Interface");
    m_schemeLabel.Create(this, Rect{du(13), du(82), du(72), du(90)}, -1, L"Color scheme:");
    m_scheme.Create(kWndVisible, Rect{du(75), du(81), du(156), du(93)}, this, 7007);
    std::wstring schemes = LoadStr(7008);
    if (schemes.empty())
        schemes = L"Light,Medium,Dark";
    // The last name has no comma after it and ends the loop. "Light,Medium,Dark" therefore gives
    // entries 0 to 2, the range ChooseScheme clamps to.
    size_t start = 0;
    for (;;) {
        const size_t comma = schemes.find(L',', start);
        m_scheme.AddString(schemes.substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start));
        if (comma == std::wstring::npos)
            break;
        start = comma + 1;
    }
    m_reverseZoom.Create(this, Rect{du(13), du(102), du(160), du(112)}, 3063, L"Reverse mouse wheel zoom direction");
    m_ok.Create(this, Rect{du(171), du(12), du(221), du(26)}, 1, L"OK");
    m_cancel.Create(this, Rect{du(171), du(32), du(221), du(46)}, 2, L"Cancel");
    m_help.Create(this, Rect{du(171), du(52), du(221), du(66)}, BaseDialog::kHelpId, L"Help");
    return BaseDialog::OnInitDialog();
}

void ProgramSettings::DoDataExchange(DataExchange& dx)
{
    RadioButton::ExchangeGroup(&m_checkerboard, dx, 3069, transparencyMode);
    Checkbox::Exchange(dx, 3063, reverseZoom);
    if (dx.saveAndValidate) {
        // A negative selection means nothing is chosen; colorScheme then keeps its earlier value.
        if (m_scheme.HasWindow() && m_scheme.GetCurSel() >= 0)
            colorScheme = m_scheme.GetCurSel();
    } else if (m_scheme.HasWindow()) {
        m_scheme.SetCurSel(colorScheme);
    }
    if (m_swatch.HasWindow())
        m_swatch.EnableWindow(transparencyMode == 1);
    // Reached when loading the controls as well as when saving them. Loading unchanged settings
    // stores nothing, because ApplyBackColor compares with the current setting first.
    ApplyBackColor();
}

void ProgramSettings::ApplyBackColor()
{
    if (EffectiveBackColor() != EditorSettings::CurrentOrDefaults().BackColor)
        StoreBackColor(EffectiveBackColor());
}

void ProgramSettings::ChooseCheckerboard()
{
    transparencyMode = 0;
    ApplyBackColor();
}

void ProgramSettings::ChooseSolid()
{
    if (solidColor == 0)
        solidColor = 0x010101;
    transparencyMode = 1;
    ApplyBackColor();
}

void ProgramSettings::ChooseScheme(int index)
{
    colorScheme = std::clamp(index, 0, 2);
    LoadScheme(colorScheme);
}

bool ProgramSettings::OnCommand(int id, int code)
{
    switch (id) {
    case 3069:
    case 3063: UpdateData(true); return true;
    case 3070:
        // This has to come before UpdateData, whose exchange ends in ApplyBackColor: with
        // solidColor still 0, choosing the solid option would store the checkerboard's value.
        if (solidColor == 0)
            solidColor = 0x010101;
        UpdateData(true);
        return true;
    case 3003: {
        uint32_t custom[16];
        // The colour dialog works on a copy of the custom colours, which is handed back only after
        // it was accepted and when a profile exists.
        std::copy(std::begin(EditorSettings::CurrentOrDefaults().CustomColors), std::end(EditorSettings::CurrentOrDefaults().CustomColors), custom);
        uint32_t color = solidColor;
        if (ChooseColorDialog(this, color, custom)) {
            // Only the low 24 bits decide what counts as black, so 0xFF000000 also turns into
            // 0x010101.
            solidColor = StoredSolidColor(color);
            m_swatch.SetColor(solidColor);
            if (App* app = App::Get(); app && app->Profile())
                EditorSettings::CurrentOrDefaults().SetCustomColors(*app->Profile(), custom);
        }
        UpdateData(true);
        return true;
    }
    case 7007:
        if (code == CBN_SELCHANGE) {
            // The exchange copies the combo box selection into colorScheme, which LoadScheme reads
            // next.
            UpdateData(true);
            LoadScheme(colorScheme);
            // The label took its colour when it was made; everything else here paints in the
            // scheme's colours as it stands.
            m_schemeLabel.textColor = UiColors().DlgTextColor;
            Invalidate();
        }
        return true;
    default: break;
    }
    return BaseDialog::OnCommand(id, code);
}

// Only the zoom direction is left to store, since background and scheme took effect as they were
// chosen. reverseZoom is current because a click on its checkbox runs UpdateData(true).
void ProgramSettings::OnOK()
{
    BaseDialog::OnOK();
    App* app = App::Get();
    if (app && app->Profile())
        EditorSettings::CurrentOrDefaults().SetReverseZoom(*app->Profile(), reverseZoom);
    else
        EditorSettings::CurrentOrDefaults().ReverseZoom = reverseZoom;
}

void ProgramSettings::OnCancel()
{
    // The test is against the live setting, so an untouched background causes neither a write nor
    // a repaint. The scheme below is loaded again in either case.
    if (EditorSettings::CurrentOrDefaults().BackColor != initialBackColor)
        StoreBackColor(initialBackColor);
    LoadScheme(initialColorScheme);
    BaseDialog::OnCancel();
}

// The about box.

namespace {

constexpr int kAboutTimer = 1;

// On failure this logs the number and returns the bitmap as it stands; OnPaint tests IsNull before
// drawing each one.
DrawBitmap LoadEditorBitmap(int number)
{
    DrawBitmap picture;
    const App* app = App::Get();
    const std::wstring folder = app ? app->programFolder : std::wstring();
    const auto native = NativePath(folder + L"resources\\retoucher\\" + std::to_wstring(number) + L".bmp");
    if (native.empty() || !picture.Load(native.string())) {
        App::Log(L"Error loading bitmap %d", number);
        return picture;
    }
    // At a factor of 1 the bitmap is used unscaled. Otherwise sizes are cut to whole pixels and
    // kept at 1 or more: a width of 31 at 1.25 becomes 38.
    const float scale = app ? app->dpiScale : 1.0f;
    if (scale != 1.0f)
        picture = picture.Scaled(std::max(1, int(picture.Width() * scale)), std::max(1, int(picture.Height() * scale)));
    return picture;
}

// Left and top edges count as inside, right and bottom do not: between 496 and 527, x = 496 is in
// and x = 527 is out.
bool Inside(const Rect& r, Point p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

} // namespace

AboutBox::AboutBox(Wnd* parent) : BaseDialog(ScaleToDpi(530), ScaleToDpi(348), L"")
{
    (void)parent;
    // The picture carries the box's own close button: the window manager adds no title bar.
    SetCaptionless(true);
    m_close = LoadEditorBitmap(2094);
    m_closeHot = LoadEditorBitmap(2093);
    m_background = LoadEditorBitmap(2087);
}

// The window is destroyed while this class's overrides still apply; a virtual call from a base
// destructor would no longer reach AboutBox::OnDestroy, which stops the timer.
AboutBox::~AboutBox() { DestroyWindow(); }

Rect AboutBox::CloseRect() { return {ScaleToDpi(496), ScaleToDpi(3), ScaleToDpi(527), ScaleToDpi(20)}; }

Rect AboutBox::VersionRect() { return {ScaleToDpi(448), ScaleToDpi(84), ScaleToDpi(558), ScaleToDpi(94)}; }

std::wstring AboutBox::VersionText()
{
    wchar_t text[32];
    // The minor number is padded to two digits, so 1 and 5 would read "Version 1.05".
    std::swprintf(text, 32, L"Version %d.%02d", App::kVersionMajor, App::kVersionMinor);
    return text;
}

bool AboutBox::OnInitDialog()
{
    SetTimer(kAboutTimer, 10);
    return BaseDialog::OnInitDialog();
}

void AboutBox::OnPaint(DrawContext& dc)
{
    // Drawn off screen first and shown in one step.
    const Rect client = GetClientRect();
    // An empty client area still gets a bitmap of 1 by 1.
    DrawBitmap frame(std::max(client.Width(), 1), std::max(client.Height(), 1));
    {
        // The inner block ends this context before the frame is copied to the window.
        DrawContext off(frame);
        if (!m_background.IsNull())
            off.StretchBlit(client, m_background, Rect{0, 0, m_background.Width(), m_background.Height()});
        const DrawBitmap& close = hot ? m_closeHot : m_close;
        if (!close.IsNull())
            off.Blit(CloseRect().left, CloseRect().top, close, Rect{0, 0, close.Width(), close.Height()});
        DrawFont font;
        font.family = L"Arial";
        font.pixelHeight = ScaleToDpi(12);
        off.SetFont(font);
        off.SetTextColor(Rgb(0x4B, 0x4B, 0x4B));
        Rect version = VersionRect();
        off.DrawText(VersionText(), version, kTextSingleLine | kTextVCenter);
    }
    dc.Blit(0, 0, frame, Rect{0, 0, frame.Width(), frame.Height()});
}

// A press anywhere in the box closes it; the hot state changes only the button's picture.
void AboutBox::OnLButtonDown(unsigned, Point)
{
    OnCancel();
}

// Polling the cursor position also notices the pointer leaving the window. A repaint happens only
// when the hover state flips, and while the program is inactive the state stays as it was.
void AboutBox::OnTimer(int id)
{
    const App* app = App::Get();
    if (id != kAboutTimer || !HasWindow() || (app && !app->active))
        return;
    const bool over = Inside(CloseRect(), ScreenToClient(GetCursorPos()));
    if (over == hot)
        return;
    hot = over;
    Invalidate();
    UpdateWindow();
}

void AboutBox::OnDestroy()
{
    KillTimer(kAboutTimer);
    if (AppWin* frame = AppWin::Current())
        frame->Invalidate();
    BaseDialog::OnDestroy();
}

} // namespace retoucher
