/*
 * Paints the about box from bitmaps and texts at fixed places, which pass through ScaleForDpi when
 * they are used. The constructor loads the two close pictures; OnInitDialog loads the background
 * and starts a timer that OnDestroy stops. The timer polls the cursor and keeps the answer in
 * m_overClose, from which OnPaint picks the close picture.
 */
#include "app/AboutBox.h"

#include "app/AppWin.h"
#include "app/SplashText.h"
#include "core/Edition.h"
#include "core/ScreenScale.h"
#include "platform/draw/DrawContext.h"
#include "ui/UiMetrics.h"

namespace {

constexpr Rect kAboutClose{499, 0, 561, 17};
constexpr Point kSupport{160, 142};
constexpr Point kLegal{278, 315};
constexpr Point kAboutVersion{420, 84};
constexpr int kAboutTimer = 1;


// The right and bottom edges are outside: a height from 0 to 17 takes in 0 to 16.
bool InsideRect(const Rect& r, Point p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

} // namespace

AboutBox::AboutBox(Wnd* parent) : BaseDialog(ScaleForDpi(kWidth), ScaleForDpi(kHeight), L"About " + std::wstring(TheEdition().ownName))
{
    (void)parent;
    m_close = ScaledByInterface(LoadProgramBitmap(2225));
    m_closeHot = ScaledByInterface(LoadProgramBitmap(2224));
}

// While this destructor runs, virtual calls still reach this class and its bitmaps still exist; in
// the base destructor neither would hold.
AboutBox::~AboutBox() { DestroyWindow(); }

Rect AboutBox::CloseRect()
{
    return {ScaleForDpi(kAboutClose.left), ScaleForDpi(kAboutClose.top), ScaleForDpi(kAboutClose.right), ScaleForDpi(kAboutClose.bottom)};
}

std::wstring AboutBox::SupportText()
{
    return L"Technical support: support@brackenfold.example\r"
           L"Product hotline: see the Help menu's contact page\r"
           L"Monday to Friday, 9:00 to 17:00";
}

bool AboutBox::OnInitDialog()
{
    m_background = LoadBackground(2000, GetClientRect());
    SetTimer(kAboutTimer, 10);
    return BaseDialog::OnInitDialog();
}

void AboutBox::OnPaint(DrawContext& dc)
{
    dc.Blit(0, 0, m_background, Rect{0, 0, m_background.Width(), m_background.Height()});
    // The text colour is taken from the background, so the picture has to be loaded before the
    // first paint.
    const Color text = GreetingTextColor(m_background, 4, 4);
    const DrawBitmap& close = m_overClose ? m_closeHot : m_close;
    const Rect closeRect = CloseRect();
    dc.AlphaBlend(closeRect.left, closeRect.top, close, Rect{0, 0, close.Width(), close.Height()});
    DrawTextBlock(dc, GreetingFont(12), SupportText(), Point{ScaleForDpi(kSupport.x), ScaleForDpi(kSupport.y)}, text, false);
    DrawLegalNotice(dc, GreetingFont(10), Point{ScaleForDpi(kLegal.x), ScaleForDpi(kLegal.y)}, text);
    DrawTextBlock(dc, GreetingFont(12), GreetingVersionText(), Point{ScaleForDpi(kAboutVersion.x), ScaleForDpi(kAboutVersion.y)}, text,
                  false);
}

void AboutBox::OnLButtonDown(unsigned flags, Point point)
{
    (void)flags, (void)point;
    OnCancel();
}

void AboutBox::OnTimer(int id)
{
    // While the program is inactive the close box keeps its last look.
    if (id != kAboutTimer || !IsAppActive() || !HasWindow())
        return;
    const bool over = InsideRect(CloseRect(), ScreenToClient(GetCursorPos()));
    // Only crossing the edge of the close box repaints; the other ticks end here.
    if (over == m_overClose)
        return;
    m_overClose = over;
    Invalidate();
    UpdateWindow();
}

void AboutBox::OnDestroy()
{
    KillTimer(kAboutTimer);
    // There may be no main frame any more when the box goes.
    if (AppWin* frame = AppWin::Current())
        frame->Invalidate();
    BaseDialog::OnDestroy();
}
