/*
 * Draws combo box entries as a picture followed by text. AddItem stores each entry on the heap and
 * puts its address in the item data; DrawItem gets it back through GetEntry. The list's items
 * therefore depend on m_entries for as long as the window exists.
 */
#include "ui/BitmapComboBox.h"

#include "core/Bitmap.h"
#include "platform/draw/DrawBitmap.h"
#include "platform/draw/DrawFont.h"
#include "ui/UiMetrics.h"

#include <algorithm>

BitmapComboBox::BitmapComboBox() : textOffset(BaseUnitsX(2, 4)) {}

BitmapComboBox::~BitmapComboBox()
{
    // The window goes while m_entries is still alive, as its items point into it.
    DestroyWindow();
}

void BitmapComboBox::PreSubclassWindow()
{
    ComboBox::PreSubclassWindow();
    m_style |= CBS_OWNERDRAWFIXED;
    // Index -1 addresses the selection field, not a row of the list.
    SetItemHeight(-1, BaseUnitsY(12, 8));
}

int BitmapComboBox::AddItem(const std::wstring& text, int value, const DrawBitmap* bitmap)
{
    // Held by unique_ptr so that the address kept as item data stays valid when the vector grows.
    m_entries.push_back(std::make_unique<Entry>(Entry{text, value, bitmap}));
    const int index = AddString(text);
    SetItemData(index, reinterpret_cast<intptr_t>(m_entries.back().get()));
    const int gap = BaseUnitX() / 4;
    if (bitmap && !bitmap->IsNull())
        textOffset = std::max(textOffset, gap + bitmap->Width());
    // With a text of 50, a gap of 2 and an offset of 18 the entry needs 70.
    widestWidth = std::max(widestWidth, MeasureTextWidth(UiFont(), text) + gap + textOffset);
    return index;
}

const BitmapComboBox::Entry* BitmapComboBox::GetEntry(int index) const
{
    const intptr_t data = GetItemData(index);
    // -1 is the combo box's error answer and 0 means no entry was attached; neither may be used as
    // a pointer.
    if (index < 0 || index >= GetCount() || data == -1 || data == 0)
        return nullptr;
    return reinterpret_cast<const Entry*>(data);
}

void BitmapComboBox::DrawItem(DrawContext& dc, const ComboDrawItem& item)
{
    FillItem(dc, item);
    const Entry* entry = item.item != -1 ? GetEntry(item.item) : nullptr;
    if (!entry)
        return;
    // An entry without a picture starts 3 from the left; textOffset is used only beside a picture.
    int textLeft = item.rect.left + 3;
    if (entry->bitmap && !entry->bitmap->IsNull()) {
        const DrawBitmap& picture = *entry->bitmap;
        const int w = std::min(item.rect.Width(), picture.Width());
        const int h = std::min(item.rect.Height(), picture.Height());
        // Centred: a picture 16 high in a row from 0 to 20 starts at 2.
        const int y = (item.rect.top + item.rect.bottom) / 2 - picture.Height() / 2;
        DrawTransparentBitmap(dc, picture, item.rect.left, y, {0, 0, w, h});
        textLeft = item.rect.left + textOffset;
    }
    std::wstring text = entry->text;
    // Only the last entry drawn near the top takes displayText; further down it keeps its own
    // text.
    if (item.rect.top < 10 && !displayText.empty() && item.item == GetCount() - 1)
        text = displayText;
    if (text.empty())
        return;
    // The flag is masked out so the selection field gets the same text colour as a list row.
    dc.SetTextColor(ItemTextColor(item.state & ~ODS_COMBOBOXEDIT));
    Rect rect{textLeft, item.rect.top, item.rect.right, item.rect.bottom};
    dc.DrawText(text, rect, kTextLeft | kTextVCenter | kTextSingleLine);
}
