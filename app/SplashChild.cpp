/*
 * Sizes and centres the splash window in the constructor, then paints the stretched picture and
 * three texts over it. Texts and window go through the same DPI scaling, so each text keeps its
 * place in the picture.
 */
#include "app/SplashChild.h"

#include "app/App.h"
#include "app/SplashText.h"
#include "core/ScreenScale.h"
#include "core/StringTable.h"
#include "platform/draw/DrawContext.h"
#include "platform/window/WindowOps.h"

SplashChild::SplashChild(Wnd* owner)
{
    m_picture = LoadProgramBitmap(2098);
    const int width = ScaleForDpi(kWidth);
    const int height = ScaleForDpi(kHeight);
    // For a screen from 0, 0 to 1920, 1080 and an unscaled 530 x 348 window this gives left 695
    // and top 366.
    const Rect screen = MonitorRectNearest(0, 0);
    const int left = screen.left + (screen.right - screen.left - width) / 2;
    const int top = screen.top + (screen.bottom - screen.top - height) / 2;
    if (!CreatePopup(owner, Rect{left, top, left + width, top + height}, kWndVisible | kWndToolTip)) {
        App::FatalError("Error creating splash child window");
        return;
    }
    UpdateWindow();
}

SplashChild::~SplashChild() { DestroyWindow(); }

void SplashChild::OnPaint(DrawContext& dc)
{
    const Rect client = GetClientRect();
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    DrawBitmap drawn = m_picture.Width() > 0 ? m_picture.Scaled(width, height) : DrawBitmap(width, height);
    dc.Blit(0, 0, drawn, Rect{0, 0, width, height});
    // Sampled from the stretched bitmap near its top left corner; this one colour serves all three
    // texts.
    const Color text = GreetingTextColor(drawn, 4, 4);
    DrawLegalNotice(dc, GreetingFont(10), Point{ScaleForDpi(278), ScaleForDpi(315)}, text);
    DrawTextBlock(dc, GreetingFont(24), L"Loading...", Point{ScaleForDpi(209), ScaleForDpi(162)}, text, false);
    DrawTextBlock(dc, GreetingFont(12), GreetingVersionText(), Point{ScaleForDpi(420), ScaleForDpi(84)}, text, false);
}
