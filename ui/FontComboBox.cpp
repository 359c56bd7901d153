/*
 * Fills a combo box from the host's comma-separated font list and draws each row in the font it
 * names. Create runs the fill, which also sets the scroll extent and dropped width from the widest
 * preview; row heights and drawing then come through the two overrides. That width is static, so
 * later boxes reuse the first measurement.
 */
#include "ui/FontComboBox.h"

#include "core/TextCompare.h"
#include "platform/draw/DrawFont.h"
#include "ui/UiHost.h"
#include "ui/UiMetrics.h"

#include <algorithm>

namespace {
DrawFont PreviewFont(const std::wstring& family)
{
    DrawFont font = UiFont();
    font.family = family;
    font.pixelHeight = BaseUnitsY(14, 8);
    return font;
}
} // namespace

FontComboBox::~FontComboBox()
{
    // Destroyed here, while m_entries, which the item data points into, still exists.
    DestroyWindow();
}

bool FontComboBox::Create(unsigned style, const Rect& rect, Wnd* parent, int id)
{
    if (!ComboBox::Create(style, rect, parent, id))
        return false;
    FillFonts();
    return true;
}

void FontComboBox::FillFonts()
{
    const std::wstring list = TheUiHost().FontListText();
    // Read before the loop, because the first measured name already makes widestPreview nonzero.
    const bool measure = widestPreview == 0;
    // The list text starts with a separator: the piece before it is no family.
    size_t start = list.find(L',');
    int index = 0;
    while (start != std::wstring::npos) {
        const size_t next = list.find(L',', start + 1);
        // For ",Arial,Tahoma" the first pass takes "Arial" with index 0; the last finds no further
        // comma, so a count of npos takes the rest, "Tahoma".
        const std::wstring name = list.substr(start + 1, next == std::wstring::npos ? next : next - start - 1);
        m_entries.push_back(std::make_unique<Entry>(Entry{name, index}));
        const int item = AddString(name);
        // The item holds a raw pointer; each Entry has its own allocation, so it stays valid when
        // m_entries grows.
        SetItemData(item, reinterpret_cast<intptr_t>(m_entries.back().get()));
        if (measure) {
            widestPreview = std::max(widestPreview, MeasureTextWidth(PreviewFont(name), name));
            ++previewMeasures;
        }
        ++index;
        start = next;
    }
    SetHorizontalExtent(widestPreview);
    SetDroppedWidth(2 * BorderHeight() + ScrollBarWidth() + widestPreview);
}

void FontComboBox::SelectFont(const std::wstring& name)
{
    int found = -1;
    if (!name.empty())
        for (int i = 0; i < GetCount() && found < 0; ++i)
            if (EqualNoCase(GetLBText(i), name))
                found = i;
    SetCurSel(found);
}

int FontComboBox::MeasureItem(int item)
{
    return item < 0 ? BaseUnitsY(12, 8) : BaseUnitsY(14, 8);
}

void FontComboBox::DrawItem(DrawContext& dc, const ComboDrawItem& item)
{
    FillItem(dc, item);
    const std::wstring name = GetLBText(item.item);
    if (item.item == -1 || name.empty())
        return;
    // The edit-field bit is masked out, so the colour follows the other state bits alone.
    dc.SetTextColor(ItemTextColor(item.state & ~ODS_COMBOBOXEDIT));
    Rect rect = item.rect;
    rect.left = std::max(rect.left, 3);
    if (item.state & ODS_COMBOBOXEDIT) {
        dc.SetFont(UiFont());
        dc.DrawText(name, rect, kTextLeft | kTextVCenter | kTextSingleLine);
        return;
    }
    DrawFont font = PreviewFont(name);
    // Two units below the row height, which leaves the text a margin; the widths were measured at
    // the full 14.
    font.pixelHeight = BaseUnitsY(14, 8) - BaseUnitsY(2, 8);
    const DrawFont previous = dc.Font();
    dc.SetFont(font);
    rect.left = item.rect.left + 3;
    dc.DrawText(name, rect, kTextLeft | kTextVCenter | kTextSingleLine);
    dc.SetFont(previous);
}
