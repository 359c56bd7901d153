/*
 * Measures a drawing against the default printer's page and paints the result as a small preview.
 * OnPaint has DrawItem fill an off-screen bitmap, and DrawItem takes its rectangles from
 * ComputeLayout. Called without rectangles, ComputeLayout gives just the sheet counts. The public
 * size, fit and sheet fields are the input and nothing is cached, so a caller changes them first
 * and then invalidates the control.
 */
#include "plan/print/PrintLayout.h"

#include "core/Measure.h"
#include "core/PrinterMargins.h"
#include "core/ScreenScale.h"
#include "core/StringTable.h"
#include "platform/draw/DrawBitmap.h"
#include "platform/draw/DrawContext.h"
#include "settings/SettingsHost.h"
#include "ui/UiTheme.h"

#include <algorithm>
#include <cmath>

namespace {

int Nearest(double v) { return RoundHalfAway(v); }

} // namespace

PrintLayout::PrintLayout() = default;

bool PrintLayout::CreateOver(Wnd* dialog, int placeholderId, const Rect& rect)
{
    Wnd* placeholder = dialog ? dialog->GetDlgItem(placeholderId) : nullptr;
    // The control is made before the placeholder is hidden, so a failed creation leaves the
    // placeholder showing. A missing placeholder is no failure.
    if (!dialog || !CreateChild(dialog, rect, 0, kWndVisible))
        return false;
    if (placeholder) {
        placeholder->ShowWindow(false);
        placeholder->EnableWindow(false);
    }
    return true;
}

// Works in paper inches up to the sheet counts, then turns inches into preview pixels. Callers
// recognise a missing or unusable printer by the counts 0 x 0 and must not read the rectangles
// then.
PrintLayout::Sheets PrintLayout::ComputeLayout(const Rect* area, Rect* paper, Rect* drawing) const
{
    Sheets sheets;
    PrinterDeviceCaps caps;
    if (!TheSettingsHost().GetPrinterDeviceCaps(caps) || caps.logPixelsX <= 0 || caps.logPixelsY <= 0 ||
        caps.horzRes <= 0 || caps.vertRes <= 0)
        return sheets;
    const double dpiX = caps.logPixelsX, dpiY = caps.logPixelsY;
    const double pw = caps.horzRes / dpiX, ph = caps.vertRes / dpiY;
    // The drawing less the unprintable margins on both sides.
    float leftTop[2], rightBottom[2];
    GetPrinterMargins(caps, leftTop, rightBottom);
    double e = double(drawingWidth) - rightBottom[0] - leftTop[0];
    double f = double(drawingHeight) - rightBottom[1] - leftTop[1];
    if (fit) {
        // The dialogs hold the counts to 1..10; a net drawing of nothing fills nothing.
        sheets.wide = std::clamp(sheetsWide, 1, 10);
        sheets.high = std::clamp(sheetsHigh, 1, 10);
        // The smaller ratio keeps the drawing within the sheets both ways. A net 20 x 10 inches on
        // 2 x 1 sheets of 8 x 10 gives min(16/20, 10/10) = 0.8, so 16 x 8 inches are covered.
        const double s = e > 0 && f > 0 ? std::min(sheets.wide * pw / e, sheets.high * ph / f) : 0;
        e *= s;
        f *= s;
    } else {
        // Adding 0.999 before truncating rounds up, but forgives an excess below a thousandth of a
        // sheet: 16 inches on 8 give 2, 16.5 give 3. The clamp keeps the value within int, and a
        // drawing smaller than its margins still takes one sheet.
        sheets.wide = std::max(1, int(std::trunc(std::clamp(e / pw + 0.999, -1e6, 1e6))));
        sheets.high = std::max(1, int(std::trunc(std::clamp(f / ph + 0.999, -1e6, 1e6))));
    }
    if (!area || !paper)
        return sheets;
    // Preview pixels per printer pixel; the smaller ratio lets the whole block of sheets fit the
    // area.
    const double k = std::min(area->Width() / (double(sheets.wide) * caps.horzRes),
                              area->Height() / (double(sheets.high) * caps.vertRes));
    const int cx = (area->left + area->right) / 2, cy = (area->top + area->bottom) / 2;
    // Half sizes keep the paper symmetric about the centre: a width of 301 becomes 150 on either
    // side.
    const int hw = Nearest(sheets.wide * double(caps.horzRes) * k) / 2;
    const int hh = Nearest(sheets.high * double(caps.vertRes) * k) / 2;
    *paper = {cx - hw, cy - hh, cx + hw, cy + hh};
    if (drawing) {
        drawing->left = paper->left;
        drawing->top = paper->top;
        // Inches times dpi are printer pixels, and k makes them preview pixels. The cap stops
        // rounding from pushing the drawing past the paper.
        drawing->right = std::min(paper->right, paper->left + Nearest(dpiX * std::max(e, 0.0) * k));
        drawing->bottom = std::min(paper->bottom, paper->top + Nearest(dpiY * std::max(f, 0.0) * k));
    }
    return sheets;
}

bool PrintLayout::DrawItem(DrawBitmap& picture) const
{
    const Rect client{0, 0, picture.Width(), picture.Height()};
    if (client.IsEmpty())
        return false;
    Rect area = client;
    // The wider bands above and below leave room for the two labels and their leader lines.
    area.left += ScaleForDpi(10);
    area.right -= ScaleForDpi(10);
    area.top += ScaleForDpi(30);
    area.bottom -= ScaleForDpi(30);
    Rect paper, drawing;
    const Sheets sheets = ComputeLayout(&area, &paper, &drawing);
    if (sheets.wide == 0 || sheets.high == 0)
        return false;
    DrawContext dc(picture);
    const UiThemeColors& colours = UiColors();
    dc.FillRect(client, colours.BackColor);
    dc.FillRect(paper, 0xFFFFFFFF);
    dc.FillRect(drawing, kDrawingColor);
    const int p = ScaleForDpi(1), c = ScaleForDpi(20);
    constexpr Color kBlack = 0xFF000000;
    // A drawing that covers the paper exactly would hide all the white, so a turned-up corner is
    // drawn at the bottom right to show the paper beneath.
    if (drawing.left == paper.left && drawing.top == paper.top && drawing.right == paper.right &&
        drawing.bottom == paper.bottom) {
        const PointF fold[3] = {{float(paper.right), float(paper.bottom)},
                                {float(paper.right), float(paper.bottom - c)},
                                {float(paper.right - c), float(paper.bottom)}};
        dc.FillPolygon(fold, 3, 0xFFFFFFFF, false);
        dc.Line(paper.right - c, paper.bottom - p, paper.right - c, paper.bottom - c, kBlack, p);
        dc.Line(paper.right - c, paper.bottom - c, paper.right - p, paper.bottom - c, kBlack, p);
    }
    constexpr Color kGrey = 0xFF808080;
    for (int i = 1; i < sheets.wide; ++i) {
        // Computed from the paper's edge for each line, so rounding does not add up: 100 pixels
        // for 3 sheets divide at 33 and 67.
        const int x = Nearest(paper.left + double(paper.right - paper.left) / sheets.wide * i);
        dc.Line(x, paper.top, x, paper.bottom, kGrey, p);
    }
    for (int j = 1; j < sheets.high; ++j) {
        const int y = Nearest(paper.top + double(paper.bottom - paper.top) / sheets.high * j);
        dc.Line(paper.left, y, paper.right, y, kGrey, p);
    }
    dc.FrameRect(paper, kBlack, p);
    dc.SetTextColor(colours.DlgTextColor);
    const std::wstring top = LoadStr(kDrawingLabel), bottom = LoadStr(kPaperLabel);
    const Point topSize = dc.TextExtent(top), bottomSize = dc.TextExtent(bottom);
    dc.Line(paper.left + 5, topSize.y + 5 + p, paper.left + 5, paper.top + 5, kBlack, p);
    // The label is centred on its leader line unless that would bring it nearer than 5 pixels to
    // the control's edge. With the line at 25 and a text 60 wide, the centre moves to 35 and the
    // text starts at 5. The lower label mirrors this at the right.
    dc.TextOut(std::max(paper.left + 5, client.left + 5 + topSize.x / 2) - topSize.x / 2, 5, top);
    dc.Line(paper.right - 5, client.bottom - bottomSize.y - 6, paper.right - 5, paper.bottom - 5, kBlack, p);
    dc.TextOut(std::min(paper.right - 5, client.right - bottomSize.x / 2 - 5) - bottomSize.x / 2,
               client.bottom - bottomSize.y - 5, bottom);
    return true;
}

void PrintLayout::OnPaint(DrawContext& dc)
{
    const Rect client = GetClientRect();
    DrawBitmap picture(client.Width(), client.Height());
    if (picture.IsNull())
        return;
    if (!DrawItem(picture)) {
        // Without a printer the control keeps its old contents: the theme's background until
        // something was drawn.
        dc.FillRect(client, UiColors().BackColor);
        return;
    }
    dc.Blit(0, 0, picture, client);
}
