#include "ui/ThemedDraw.h"

#include "platform/window/Cursor.h"
#include "ui/SmallIconStrip.h"
#include "ui/UiIconStrips.h"
#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>

namespace {

Color PickMark(bool disabled) { return disabled ? UiColors().DlgDisabledTextColor : UiColors().DlgTextColor; }

Color PickBorder(bool hot, bool disabled)
{
    const UiThemeColors& c = UiColors();
    return disabled ? c.DlgDisabledTextColor : hot ? c.DlgTextColor : c.EditBorderColor;
}

void DrawMarkLabel(DrawContext& dc, const Rect& rect, const wchar_t* label, Color color)
{
    if (!label)
        return;
    dc.SetFont(UiFont());
    dc.SetTextColor(color);
    Rect text{rect.right + ScalePx(4), rect.top - 100, rect.right + 4000, rect.bottom + 100};
    dc.DrawText(label, text, kTextSingleLine | kTextVCenter);
}

// Blends one pixel of the source over the destination with the strips' rule.
inline void BlendPixel(uint8_t* d, const uint8_t* s, int mask)
{
    const int k = mask * 255 / 256 + 1;
    for (int i = 0; i < 3; ++i)
        d[i] = static_cast<uint8_t>(d[i] + ((k * (s[i] - d[i])) >> 8));
    d[3] = 255;
}

} // namespace

void DrawCheckBox(DrawContext& dc, const Rect& rect, const wchar_t* label, int state, bool hot, bool disabled)
{
    const UiThemeColors& c = UiColors();
    const Color mark = PickMark(disabled);
    dc.FillRect(rect, disabled ? c.BackColor : c.EditBackColor);
    if (state == 2) {
        const int inset = ScalePx(3);
        dc.FillRect({rect.left + inset, rect.top + inset, rect.right - inset + 1, rect.bottom - inset + 1}, mark);
    } else if (state == 0) {
        const float t = rect.Width() / 32.0f;
        const float x = static_cast<float>(rect.left);
        const float y = static_cast<float>(rect.top);
        const PointF tick[6] = {{x + 3 * t, y + 17 * t},  {x + 6 * t, y + 14 * t},  {x + 13 * t, y + 21 * t},
                                {x + 26 * t, y + 8 * t}, {x + 29 * t, y + 11 * t}, {x + 13 * t, y + 27 * t}};
        dc.FillPolygon(tick, 6, mark, true);
    }
    dc.FrameRect(rect, PickBorder(hot, disabled));
    DrawMarkLabel(dc, rect, label, mark);
}

void DrawRadioButton(DrawContext& dc, const Rect& rect, const wchar_t* label, int state, bool hot, bool disabled)
{
    const UiThemeColors& c = UiColors();
    const Color mark = PickMark(disabled);
    dc.FillEllipse(rect, disabled ? c.BackColor : c.EditBackColor, true);
    if (state == 0)
        dc.FillEllipse(rect.Deflated(ScalePx(3), ScalePx(3)), mark, true);
    dc.FrameEllipse(rect, PickBorder(hot, disabled), true);
    DrawMarkLabel(dc, rect, label, mark);
}

void DrawDropArrow(DrawContext& dc, const Rect& rect, bool divider)
{
    const UiThemeColors& c = UiColors();
    if (divider) {
        dc.FillRect(rect, c.DivLineColor);
        dc.FillRect({rect.left, rect.top, rect.left + 1, rect.bottom}, c.EditBorderColor);
    }
    const float k = rect.Height() / 40.0f;
    const float x = static_cast<float>(rect.left);
    const float y = static_cast<float>(rect.top);
    const PointF chevron[6] = {{x + 6 * k, y + 18 * k},  {x + 7 * k, y + 17 * k},  {x + 14 * k, y + 24 * k},
                               {x + 21 * k, y + 17 * k}, {x + 22 * k, y + 18 * k}, {x + 14 * k, y + 26 * k}};
    dc.FillPolygon(chevron, 6, c.DlgTextColor, true);
}

void DrawSkinnedButton(DrawContext& dc, const Rect& rect, const wchar_t* text, int state, Color textColor,
                       Point textOffset, bool copyBackground, const DrawBitmap& strip, int capHeight)
{
    const int W = strip.Width();
    if (strip.IsNull() || rect.Width() < W - 1 || rect.Height() <= 1)
        return;
    const int h = strip.Height() / 5;
    if (h < 2)
        return;
    const int top = std::clamp(state, 0, 4) * h;
    const int H = rect.Height();
    const int c = std::clamp(capHeight, 0, h - 2);

    // The state row stretched to the rectangle's height.
    DrawBitmap work(W, H);
    auto copyRow = [&](int from, int to) {
        const uint8_t* s = strip.Row(top + from);
        uint8_t* d = work.Row(to);
        if (s && d)
            std::copy(s, s + W * 4, d);
    };
    if (H > h) {
        int y = 0;
        for (int r = 0; r <= c; ++r)
            copyRow(r, y++);
        const int extra = H - h;
        for (int i = 0; i < extra / 2; ++i)
            copyRow(c, y++);
        for (int i = 0; i < extra - extra / 2; ++i)
            copyRow(c + 1, y++);
        for (int r = c + 1; r < h; ++r)
            copyRow(r, y++);
    } else {
        for (int y = 0; y < H; ++y)
            copyRow(y, y);
        // The bottom edge's last four rows end at the bottom; a face lower than that keeps the
        // part of them that fits.
        if (H < h)
            for (int i = std::max(0, 4 - H); i < 4; ++i)
                copyRow(h - 4 + i, H - 4 + i);
    }

    // Widened: the columns left and right of the middle one kept, the middle one stretched.
    const int RW = rect.Width();
    DrawBitmap face(RW, H);
    const int l = (W - 1) / 2;
    for (int y = 0; y < H; ++y) {
        const uint32_t* s = reinterpret_cast<const uint32_t*>(work.Row(y));
        uint32_t* d = reinterpret_cast<uint32_t*>(face.Row(y));
        for (int x = 0; x < RW; ++x) {
            int sx;
            if (x < l)
                sx = x;
            else if (x >= RW - l)
                sx = l + 1 + (x - (RW - l));
            else
                sx = l;
            d[x] = s[std::min(sx, W - 1)];
        }
    }

    DrawBitmap result = copyBackground ? dc.Target().Copy(rect) : DrawBitmap(RW, H);
    if (!copyBackground || result.Width() != RW || result.Height() != H) {
        result = DrawBitmap(RW, H);
        result.Fill(UiColors().BackColor);
    }
    for (int y = 0; y < H; ++y) {
        uint8_t* d = result.Row(y);
        const uint8_t* s = face.Row(y);
        for (int x = 0; x < RW; ++x, d += 4, s += 4)
            BlendPixel(d, s, s[3]);
    }
    if (text && *text) {
        DrawContext rdc(result);
        rdc.SetFont(dc.Font());
        Point size;
        DrawTextWithIcons(rdc, text, {0, 0}, 0, textColor, &size);
        const int x = (RW - size.x) / 2 + textOffset.x;
        const int y = (H - size.y) / 2 + textOffset.y;
        DrawTextWithIcons(rdc, text, {x, y}, y + size.y / 2, textColor, nullptr);
    }
    dc.Blit(rect.left, rect.top, result, {0, 0, RW, H});
}

void DrawButtonFace(DrawContext& dc, const Rect& rect, const wchar_t* text, int row, Color textColor,
                    Point textOffset, bool keepBackground, int cornerSize)
{
    const UiTheme* theme = GetUiTheme();
    if (!theme || theme->buttons.IsNull()) {
        // No theme picture: a plain face keeps the widget usable and visible.
        dc.FillRect(rect, UiColors().BackColor);
        dc.FrameRect(rect, UiColors().DivLineColor);
        if (text && *text) {
            Point size;
            DrawTextWithIcons(dc, text, {0, 0}, 0, textColor, &size);
            const int x = rect.left + (rect.Width() - size.x) / 2 + textOffset.x;
            const int y = rect.top + (rect.Height() - size.y) / 2 + textOffset.y;
            DrawTextWithIcons(dc, text, {x, y}, y + size.y / 2, textColor, nullptr);
        }
        return;
    }
    DrawSkinnedButton(dc, rect, text, row, textColor, textOffset, keepBackground, theme->buttons, cornerSize);
}

void DrawSpinFace(DrawContext& dc, const Rect& rect, bool plus, int row)
{
    const Color ink = UiColors().DlgTextColor;
    const Point c = rect.CenterPoint();
    const int w = ScalePx(13);
    DrawButtonFace(dc, {c.x - w / 2, c.y - w / 2, c.x - w / 2 + w, c.y - w / 2 + w}, nullptr, row, ink, {0, 0},
                   false, 9);
    int m = w - 2 * ScalePx(2);
    int o = static_cast<int>(1.5f * UiScale());
    if (o < 2)
        o = 1;
    const int r = o / 2;
    if ((r + m) % 2 == 0)
        m -= 1;
    const int h = m / 2;
    dc.FillRect({c.x - h, c.y - r, c.x - h + m, c.y - r + o}, ink);
    if (plus)
        dc.FillRect({c.x - r, c.y - h, c.x - r + o, c.y - h + m}, ink);
}

void DrawTextWithIcons(DrawContext& dc, const std::wstring& text, Point topLeft, int centreY, Color color,
                       Point* sizeOut)
{
    const DrawFont saved = dc.Font();
    dc.SetFont(UiFont());
    dc.SetTextColor(color);
    const int gap = ScalePx(4);
    const std::span<SmallIconStrip::Slot> table = SmallIconStrip::ActiveSlots();
    const int pitch = SmallIconStrip::CellWidth(ScreenDpi());
    int x = topLeft.x;
    size_t i = 0;
    while (i < text.size()) {
        const size_t marker = text.find(kIconMarker, i);
        const size_t end = marker == std::wstring::npos ? text.size() : marker;
        if (end > i) {
            // A piece holds at most kMaxTextPiece characters; the rest up to the marker is cut.
            const std::wstring run = text.substr(i, std::min(end - i, kMaxTextPiece));
            if (!sizeOut)
                dc.TextOut(x, topLeft.y, run);
            x += dc.TextExtent(run).x;
            i = end;
            continue;
        }
        // A marker: read its number.
        ++i;
        size_t digits = i;
        if (digits < text.size() && text[digits] == L'-')
            ++digits;
        while (digits < text.size() && text[digits] >= L'0' && text[digits] <= L'9')
            ++digits;
        const long long n = digits > i ? std::wcstoll(text.substr(i, digits - i).c_str(), nullptr, 10) : 0;
        i = digits;
        if (n == kKeyCapMarker) {
            size_t labelEnd = i;
            while (labelEnd < text.size() && text[labelEnd] != L' ' && text[labelEnd] != kIconMarker)
                ++labelEnd;
            // A key name is a word; a longer run is cut rather than stretching the cap.
            const std::wstring label = text.substr(i, std::min<size_t>(labelEnd - i, kMaxKeyName));
            i = labelEnd;
            const int capH = ScalePx(20);
            const int width = std::max(dc.TextExtent(label).x, 4 * ScalePx(4)) + 2 * ScalePx(4);
            if (!sizeOut) {
                const UiTheme* theme = GetUiTheme();
                const Rect cap{x, centreY - capH / 2, x + width, centreY + capH / 2};
                if (theme && !theme->keys.IsNull())
                    DrawSkinnedButton(dc, cap, label.c_str(), 0, UiColors().KeyTextColor, {0, 0}, false, theme->keys, 9);
                else
                    dc.FrameRect(cap, color);
                dc.SetFont(UiFont());
                dc.SetTextColor(color);
            }
            x += width;
        } else if (n > -static_cast<long long>(table.size()) && n < static_cast<long long>(table.size())) {
            const int index = static_cast<int>(n < 0 ? -n : n);
            const auto& slot = table[static_cast<size_t>(index)];
            const int a = slot.offset;
            if (!sizeOut) {
                const UiIconStrips& strips = IconStrips();
                const DrawBitmap& strip = n < 0 ? strips.smallDisabled : strips.small;
                const int h = slot.renderSize > 0 ? slot.renderSize : ScalePx(18);
                DrawMaskedBitmap(dc, x - std::abs(a), centreY - h / 2, strip,
                                 {index * pitch, 0, index * pitch + std::min(slot.drawnWidth, pitch), h}, nullptr);
                x += slot.drawnWidth - (a > 0 ? a : 0);
            } else {
                x += slot.drawnWidth;
            }
        }
        if (i < text.size())
            x += gap;
    }
    if (sizeOut)
        *sizeOut = {x - topLeft.x, dc.LineHeight()};
    dc.SetFont(saved);
}

void DrawMaskedBitmap(DrawContext& dc, int x, int y, const DrawBitmap& picture, const Rect& part, const DrawBitmap* mask)
{
    Rect src = part.Intersect({0, 0, picture.Width(), picture.Height()});
    if (mask)
        src = src.Intersect({0, 0, mask->Width(), mask->Height()});
    if (src.IsEmpty())
        return;
    DrawBitmap& target = dc.Target();
    const Rect dest = Rect{x, y, x + src.Width(), y + src.Height()}.Intersect({0, 0, target.Width(), target.Height()});
    if (dest.IsEmpty())
        return;
    // Under the painter the picture is read and written directly: the blend is integer maths.
    DrawBitmap under = target.Copy(dest);
    for (int row = 0; row < dest.Height(); ++row) {
        const int sy = src.top + (dest.top - y) + row;
        uint8_t* d = under.Row(row);
        const uint8_t* s = picture.Row(sy) + (src.left + dest.left - x) * 4;
        const uint8_t* m = mask ? mask->Row(sy) : nullptr;
        for (int col = 0; col < dest.Width(); ++col, d += 4, s += 4) {
            const int sx = src.left + dest.left - x + col;
            const int k = m ? m[sx * 4] : s[3];
            BlendPixel(d, s, k);
        }
    }
    dc.Blit(dest.left, dest.top, under, {0, 0, dest.Width(), dest.Height()});
}

void DrawUiIcon(DrawContext& dc, const Rect& rect, int index, bool disabled)
{
    const std::span<SmallIconStrip::Slot> table = SmallIconStrip::ActiveSlots();
    if (index < 0 || static_cast<size_t>(index) >= table.size())
        return;
    const auto& slot = table[static_cast<size_t>(index)];
    const int pitch = SmallIconStrip::CellWidth(ScreenDpi());
    // A width read from a strip's trailer may exceed its cell: the icon never reaches into the
    // next one. The strip and its dimmed copy clip the rest (DrawMaskedBitmap).
    const int w = std::clamp(slot.drawnWidth, 0, pitch);
    const int h = std::clamp(slot.renderSize > 0 ? slot.renderSize : ScalePx(18), 0, SmallIconStrip::CellHeight(ScreenDpi()));
    const UiIconStrips& strips = IconStrips();
    DrawMaskedBitmap(dc, rect.left + (rect.Width() - w) / 2, rect.top + (rect.Height() - h) / 2,
                     disabled ? strips.smallDisabled : strips.small, {index * pitch, 0, index * pitch + w, h}, nullptr);
}

void DrawPlayIcon(DrawContext& dc, const Rect& rect)
{
    const UiIconStrips& strips = IconStrips();
    const int s = strips.largeSize;
    DrawMaskedBitmap(dc, rect.left + (rect.Width() - s) / 2, rect.top + (rect.Height() - s) / 2, strips.large,
                     {147 * s, 0, 148 * s, s}, nullptr);
}

void DrawBitmapCentred(DrawContext& dc, const Rect& rect, const DrawBitmap& picture, const DrawBitmap* mask)
{
    DrawMaskedBitmap(dc, rect.left + (rect.Width() - picture.Width()) / 2,
                     rect.top + (rect.Height() - picture.Height()) / 2, picture,
                     {0, 0, picture.Width(), picture.Height()}, mask);
}

void DrawLuminanceMask(DrawContext& dc, const DrawBitmap& grey, Point position)
{
    if (grey.IsNull())
        return;
    DrawBitmap shaded(grey.Width(), grey.Height());
    shaded.Fill(UiColors().BackColor);
    for (int y = 0; y < grey.Height(); ++y) {
        uint8_t* d = shaded.Row(y);
        const uint8_t* s = grey.Row(y);
        for (int x = 0; x < grey.Width(); ++x, d += 4, s += 4) {
            const int b = s[1];
            for (int i = 0; i < 3; ++i) {
                const int c = d[i];
                d[i] = static_cast<uint8_t>(b < 128 ? c * b / 128 : std::min(255, c * (383 - b) / 256 + 2 * b - 256));
            }
        }
    }
    dc.Blit(position.x, position.y, shaded, {0, 0, shaded.Width(), shaded.Height()});
}

std::unique_ptr<DrawBitmap> MakeIconBitmap(int index, Color background)
{
    if (index < 0)
        return nullptr;
    const int size = ScalePx(32);
    auto picture = std::make_unique<DrawBitmap>(size, size);
    picture->Fill(background ? background : UiColors().BackColor);
    const UiIconStrips& strips = IconStrips();
    const int s = strips.largeSize;
    DrawContext dc(*picture);
    DrawMaskedBitmap(dc, (size - s) / 2, (size - s) / 2, strips.large, {index * s, 0, (index + 1) * s, s}, nullptr);
    return picture;
}

std::unique_ptr<Cursor> CreateCursorFromIcon(int iconSize, int x, const DrawBitmap& colorStrip, const DrawBitmap* maskStrip,
                                             bool arrow)
{
    const int size = ScalePx(48);
    DrawBitmap picture(size, size);
    if (arrow) {
        // The arrow pointer, drawn here rather than kept as a picture: black with a white rim.
        const float k = ScalePx(16) / 16.0f;
        const PointF outline[7] = {{0, 0},          {0, 16 * k},       {4 * k, 12 * k}, {7 * k, 18 * k},
                                   {9.5f * k, 17 * k}, {6.5f * k, 11 * k}, {11.5f * k, 11 * k}};
        DrawContext dc(picture);
        dc.FillPolygon(outline, 7, Rgb(255, 255, 255), true);
        PointF inner[7];
        for (int i = 0; i < 7; ++i)
            inner[i] = {outline[i].x * 0.8f + 0.9f * k, outline[i].y * 0.8f + 1.6f * k};
        dc.FillPolygon(inner, 7, Rgb(0, 0, 0), true);
    }
    const int ox = arrow ? size / 2 - iconSize / 2 + 8 : 0;
    const int oy = arrow ? (size - iconSize) / 2 : 0;
    for (int y = 0; y < iconSize && y < colorStrip.Height(); ++y) {
        for (int i = 0; i < iconSize; ++i) {
            const uint32_t c = colorStrip.Pixel(x + i, y);
            const int m = maskStrip ? static_cast<int>(maskStrip->Pixel(x + i, y) >> 24) : static_cast<int>(c >> 24);
            if (m > 32)
                picture.SetPixel(ox + i, oy + y, (c & 0x00FFFFFFu) | (static_cast<uint32_t>(m) << 24));
        }
    }
    const Point hotSpot = arrow ? Point{0, 0} : Point{iconSize / 2, iconSize / 2};
    return Cursor::FromBitmap(picture, hotSpot);
}
