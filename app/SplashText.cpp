/*
 * Supplies the drawing helpers of the greeting windows. The legal notice runs through most of
 * them: the year is parsed from the program's full name, put into a text whose two lines are
 * parted by a carriage return, and handed to DrawTextBlock for right alignment. Missing pictures
 * and an empty version text have fallbacks, so callers can draw without checking first.
 */
#include "app/SplashText.h"

#include "app/AppState.h"
#include "app/ProgramIdentity.h"
#include "core/Edition.h"
#include "core/ScreenScale.h"
#include "core/StringTable.h"
#include "document/PathUtils.h"
#include "platform/draw/DrawContext.h"
#include "ui/UiMetrics.h"

#include <algorithm>
#include <vector>

DrawBitmap LoadProgramBitmap(int id)
{
    DrawBitmap picture;
    const std::wstring path = ProgramFolder() + L"data\\ui\\bitmaps\\" + std::to_wstring(id) + L".png";
    if (!picture.Load(NativePath(path).string()))
        return DrawBitmap();
    return picture;
}

DrawBitmap LoadBackground(int id, const Rect& client)
{
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    const DrawBitmap picture = LoadProgramBitmap(id);
    if (picture.Width() > 0)
        return picture.Scaled(width, height);
    DrawBitmap white(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            white.SetPixel(x, y, 0xFFFFFFFFu);
    return white;
}

DrawBitmap ScaledByInterface(const DrawBitmap& picture)
{
    const float scale = UiScale();
    if (scale == 1.0f || picture.Width() == 0)
        return picture;
    // Adding 0.5 rounds to the nearest pixel: 33 pixels at a scale of 1.5 make 49.5, which becomes
    // 50.
    return picture.Scaled(static_cast<int>(picture.Width() * scale + 0.5f), static_cast<int>(picture.Height() * scale + 0.5f));
}

DrawFont GreetingFont(int height96)
{
    DrawFont font;
    font.family = L"Arial";
    font.pixelHeight = ScaleForDpi(height96);
    return font;
}

Color GreetingTextColor(const DrawBitmap& picture, int x, int y)
{
    const uint32_t argb = picture.Pixel(x, y);
    // Only the red channel decides, so a pure blue pixel counts as dark and gets white text.
    return ((argb >> 16) & 0xFF) >= 128 ? Rgb(75, 75, 75) : Rgb(255, 255, 255);
}

void DrawTextBlock(DrawContext& dc, const DrawFont& font, std::wstring_view text, Point at, Color color,
                   bool rightAlign)
{
    // Starts with one line, so text without a carriage return is one line and a trailing return
    // adds an empty last one.
    std::vector<std::wstring> lines(1);
    for (wchar_t c : text) {
        if (c == L'\r')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    const DrawFont previous = dc.Font();
    dc.SetFont(font);
    dc.SetTextColor(color);
    int lineHeight = 0;
    int blockWidth = 0;
    std::vector<int> widths;
    // Everything is measured before anything is drawn, because right alignment needs the widest
    // line and the spacing needs the tallest.
    for (const std::wstring& line : lines) {
        const Point extent = dc.TextExtent(line);
        widths.push_back(extent.x);
        lineHeight = std::max(lineHeight, extent.y);
        blockWidth = std::max(blockWidth, extent.x);
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        // With at.x 100 and widths 200 and 120, the right-aligned lines start at 100 and 180, and
        // both end at 300.
        const int x = rightAlign ? at.x + blockWidth - widths[i] : at.x;
        dc.TextOut(x, at.y + static_cast<int>(i) * lineHeight, lines[i]);
    }
    dc.SetFont(previous);
}

int LegalNoticeYear(std::wstring_view fullName)
{
    // Trailing spaces are skipped, so "Name 2024 " still yields 2024; an empty or blank name takes
    // the minimum year.
    const size_t end = fullName.find_last_not_of(L' ');
    if (end == std::wstring_view::npos)
        return 2023;
    const size_t start = fullName.find_last_of(L' ', end);
    const std::wstring_view word = fullName.substr(start == std::wstring_view::npos ? 0 : start + 1,
                                                   end - (start == std::wstring_view::npos ? 0 : start + 1) + 1);
    long year = 0;
    for (wchar_t c : word) {
        // Reading stops at the first character that is not a digit, and the bound on year keeps a
        // long run of digits from overflowing. "2025b" gives 2025; a word without leading digits
        // gives 0, which the minimum lifts to 2023.
        if (c < L'0' || c > L'9' || year > 100000)
            break;
        year = year * 10 + (c - L'0');
    }
    return static_cast<int>(std::max(year, 2023L));
}

std::wstring LegalNoticeText(int year, std::wstring_view programName)
{
    return L"Copyright \u00A9 " + std::to_wstring(year) + L" Brackenfold. All rights reserved.\r" +
           std::wstring(programName) + L" is a trademark of Brackenfold.";
}

void DrawLegalNotice(DrawContext& dc, const DrawFont& font, Point at, Color color)
{
    // The running program's own names: the photo program is built from the same code.
    DrawTextBlock(dc, font, LegalNoticeText(LegalNoticeYear(TheEdition().ownNameYear), TheEdition().ownName), at,
                  color, true);
}

std::wstring GreetingVersionText()
{
    const std::wstring& text = TheAppState().versionText;
    return text.empty() ? LoadStr(1807) + L" 23.11" : text;
}
