/*
 * Draws the welcome menu by hand and turns mouse positions into item numbers. The tables hold
 * unscaled rectangles, and TextRect, HitRect and HitTest scale them on each call, so painting,
 * hovering and clicking work from the same numbers. A timer compares what lies under the cursor
 * with the stored hover state and repaints on a change. A click ends the dialog with the item's
 * number, or acts in place and leaves it open.
 */
#include "app/IntroDlg.h"

#include "core/Edition.h"
#include "app/AppProfile.h"
#include "app/AppWin.h"
#include "app/ProgramIdentity.h"
#include "app/SplashText.h"
#include "core/ScreenScale.h"
#include "core/StringTable.h"
#include "core/TextConv.h"
#include "platform/draw/DrawContext.h"
#include "platform/shell/DesktopOpen.h"
#include "settings/Settings.h"
#include "ui/UiMetrics.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

struct Item
{
    int stringId;
    Rect text;
};
// Texts and rectangles at 96 DPI; items 0 to 5 grow by 68 to the left and 14 up and down to
// their hit rectangles, item 6 by 18 to the left.
const Item kItems[IntroDlg::kItems] = {
    {9214, {233, 138, 542, 163}}, {9215, {233, 187, 542, 212}}, {9216, {233, 236, 542, 261}},
    {9217, {233, 285, 542, 310}}, {9218, {233, 334, 542, 359}}, {9219, {233, 383, 542, 408}},
    {9220, {400, 447, 569, 472}},
};
// The order decides where grown rectangles overlap. Unscaled, item 0 reaches down to 177 and item
// 1 starts at 173, so a click at y 175 goes to item 0; at y 224 items 1 and 2 both match and item
// 2 wins.
constexpr int kHitOrder[IntroDlg::kItems] = {2, 0, 1, 3, 4, 5, 6};
constexpr int kPaintOrder[IntroDlg::kItems] = {0, 1, 2, 3, 4, 6, 5};
constexpr Rect kIntroClose{549, 6, 611, 23};
constexpr Point kCheckAt{384, 454};
constexpr Rect kIntroVersion{477, 114, 582, 124};
constexpr int kUnderline = 19;
constexpr int kIntroTimer = 1;

// "Design over a photo" runs the photo program: the photo program itself has no such row.
constexpr int kIntroPhotoItem = 5;
// The one test for whether a row exists: painting skips a refused item, and its text and hit
// rectangles come back empty.
bool IntroOffers(int item) { return item >= 0 && item < IntroDlg::kItems && !(item == kIntroPhotoItem && TheEdition().photoFrame); }

Rect IntroScaled(const Rect& r) { return {ScaleForDpi(r.left), ScaleForDpi(r.top), ScaleForDpi(r.right), ScaleForDpi(r.bottom)}; }


// The item's text: the first line of its string (the tutorials item keeps a second line for
// the help bar).
std::wstring ItemText(int item)
{
    std::wstring text = LoadStr(kItems[item].stringId);
    const size_t end = text.find(L'\n');
    return end == std::wstring::npos ? text : text.substr(0, end);
}

} // namespace

IntroDlg::IntroDlg(Wnd* parent) : BaseDialog(ScaleForDpi(kWidth), ScaleForDpi(kHeight), L"Welcome")
{
    (void)parent;
    SetHelpTopic(654);
    m_check = ScaledByInterface(LoadProgramBitmap(8354));
    m_close = ScaledByInterface(LoadProgramBitmap(2225));
    m_closeHot = ScaledByInterface(LoadProgramBitmap(2224));
}

// Destroying the window here, while the object is still an IntroDlg, keeps the OnDestroy override
// reachable; from the base destructor it no longer would be.
IntroDlg::~IntroDlg() { DestroyWindow(); }

Rect IntroDlg::TextRect(int item) { return IntroOffers(item) ? IntroScaled(::kItems[item].text) : Rect{}; }

Rect IntroDlg::HitRect(int item)
{
    if (!IntroOffers(item))
        return {};
    // The growth is added before scaling, so it keeps its proportion at any DPI. Item 0 becomes
    // {165, 124, 542, 177}.
    Rect r = ::kItems[item].text;
    if (item == kShowIntroItem) {
        r.left -= 18;
    } else {
        r.left -= 68;
        r.top -= 14;
        r.bottom += 14;
    }
    return IntroScaled(r);
}

int IntroDlg::HitTest(Point point)
{
    for (int item : kHitOrder) {
        const Rect r = HitRect(item);
        // Right and bottom edges are exclusive, so the empty rectangle of a refused item holds no
        // point.
        if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom)
            return item;
    }
    return -1;
}

Rect IntroDlg::CloseRect() { return IntroScaled(kIntroClose); }

bool IntroDlg::OnInitDialog()
{
    m_background = LoadBackground(2238, GetClientRect());
    // The picture is both programs': a program without the photo row paints the paper beside
    // the row's picture over it, so that no picture stands for a row that is not there.
    if (!IntroOffers(kIntroPhotoItem) && m_background.Width() > 0) {
        Rect cell = ::kItems[kIntroPhotoItem].text;
        cell = IntroScaled({cell.left - 68, cell.top - 14, cell.left, cell.bottom + 14});
        // The sample comes from the first column right of the cell, at unscaled (233, 369) for a
        // cell of {165, 369, 233, 422}. The minimum keeps that column inside a narrower picture,
        // and the loops below are clipped to the bitmap in the same way.
        const uint32_t paper = m_background.Pixel(std::min(cell.right, m_background.Width() - 1), cell.top);
        for (int y = std::max(cell.top, 0); y < std::min(cell.bottom, m_background.Height()); ++y)
            for (int x = std::max(cell.left, 0); x < std::min(cell.right, m_background.Width()); ++x)
                m_background.SetPixel(x, y, paper);
    }
    // Hovering is polled every 10 ms instead of following mouse messages, so the highlight also
    // goes out once the cursor has left the window.
    SetTimer(kIntroTimer, 10);
    return BaseDialog::OnInitDialog();
}

void IntroDlg::OnPaint(DrawContext& dc)
{
    const int width = m_background.Width();
    const int height = m_background.Height();
    dc.Blit(0, 0, m_background, Rect{0, 0, width, height});
    // The picture's top-left corner, as the splash and the about box read theirs: a light
    // corner gets dark grey text.
    const Color text = GreetingTextColor(m_background, 4, 4);
    const DrawFont font = GreetingFont(12);
    dc.SetFont(font);
    dc.SetTextColor(text);
    for (int item : kPaintOrder) {
        if (!IntroOffers(item))
            continue;
        Rect r = TextRect(item);
        const std::wstring label = ItemText(item);
        dc.DrawText(label, r, kTextLeft | kTextVCenter | kTextSingleLine);
        if (item == m_hovered) {
            const Rect t = TextRect(item);
            const int y = t.top + ScaleForDpi(kUnderline);
            // The underline is as wide as the drawn label, not as the whole rectangle.
            dc.Line(t.left, y, t.left + dc.TextExtent(label).x, y, text);
        }
    }
    const DrawBitmap& close = m_overClose ? m_closeHot : m_close;
    const Rect closeRect = CloseRect();
    dc.AlphaBlend(closeRect.left, closeRect.top, close, Rect{0, 0, close.Width(), close.Height()});
    const Settings* settings = Settings::Current();
    // The tick follows the settings object alone; without one it is not drawn.
    if (settings && settings->ShowIntro)
        dc.AlphaBlend(ScaleForDpi(kCheckAt.x), ScaleForDpi(kCheckAt.y), m_check, Rect{0, 0, m_check.Width(), m_check.Height()});
    Rect version = IntroScaled(kIntroVersion);
    dc.DrawText(GreetingVersionText(), version, kTextLeft | kTextVCenter | kTextSingleLine);
}

void IntroDlg::OnTimer(int id)
{
    // While the program is inactive the hover state stays as it was.
    if (id != kIntroTimer || !IsAppActive() || !HasWindow())
        return;
    const Point point = ScreenToClient(GetCursorPos());
    const int item = HitTest(point);
    const Rect close = CloseRect();
    const bool overClose = point.x >= close.left && point.x < close.right && point.y >= close.top && point.y < close.bottom;
    // A resting mouse stops here, otherwise each tick would repaint the whole picture.
    if (item == m_hovered && overClose == m_overClose)
        return;
    m_hovered = item;
    m_overClose = overClose;
    Invalidate();
    // Paints at once instead of waiting until the message queue is empty.
    UpdateWindow();
}

// The close box is tested before the items and gives the same result as Enter and Escape.
void IntroDlg::ClickAt(Point point)
{
    const Rect close = CloseRect();
    if (point.x >= close.left && point.x < close.right && point.y >= close.top && point.y < close.bottom) {
        EndDialog(-1);
        return;
    }
    switch (const int item = HitTest(point)) {
    case -1:
        break;
    case kTutorialsItem: {
        const std::string page = WideToUtf8(Product().TutorialsPage);
        // With no page configured the click does nothing; in both cases the menu stays open.
        if (!page.empty()) {
            shell::OpenWebAddress(page);
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
        break;
    }
    case kShowIntroItem:
        ToggleShowIntro();
        break;
    default:
        EndDialog(item);
        break;
    }
}

void IntroDlg::OnLButtonDown(unsigned flags, Point point)
{
    (void)flags;
    ClickAt(point);
}

void IntroDlg::ToggleShowIntro()
{
    Settings* settings = Settings::Current();
    // Without a settings object the stored profile value is flipped instead. A missing entry reads
    // as 1, so the first toggle then writes 0.
    const bool show = settings ? !settings->ShowIntro : AppProfile::GetInt("Settings", "ShowIntro", 1) == 0;
    if (settings)
        settings->ShowIntro = show;
    // Written in both cases, so the profile follows the settings object.
    AppProfile::WriteInt("Settings", "ShowIntro", show ? 1 : 0);
    Invalidate();
}

bool IntroDlg::OnCommand(int id, int code)
{
    // The command runs the same toggle as a click on the last item.
    if (id == kToggleCommand) {
        ToggleShowIntro();
        return true;
    }
    return BaseDialog::OnCommand(id, code);
}

void IntroDlg::OnDestroy()
{
    KillTimer(kIntroTimer);
    if (AppWin* frame = AppWin::Current())
        frame->Invalidate();
    BaseDialog::OnDestroy();
}

void IntroDlg::OnOK() { EndDialog(-1); }
void IntroDlg::OnCancel() { EndDialog(-1); }
