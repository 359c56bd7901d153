/*
 * Fills an owner-drawn combo box whose rows pair an icon with a name. The item data of a row is a
 * raw pointer to an Entry owned by m_entries, so AddItem fills the list and the vector together
 * and FreeItems empties both. Painting goes the other way, from the item index through GetEntry to
 * the Entry.
 */
#include "ui/ObjectComboBox.h"

#include "platform/draw/DrawBitmap.h"
#include "ui/UiHost.h"
#include "ui/UiMetrics.h"

ObjectComboBox::ObjectComboBox()
{
    margin = ScalePx(3);
}

ObjectComboBox::~ObjectComboBox()
{
    // The window goes first, while the entries its rows point to still exist.
    DestroyWindow();
    FreeItems();
}

int ObjectComboBox::IconSize()
{
    return ScalePx(32);
}

bool ObjectComboBox::Create(unsigned style, const Rect& rect, Wnd* parent, int id)
{
    if (!ComboBox::Create(style, rect, parent, id))
        return false;
    m_style = (m_style & ~(CBS_HASSTRINGS | CBS_OWNERDRAWFIXED)) | CBS_OWNERDRAWVARIABLE;
    return true;
}

void ObjectComboBox::PreSubclassWindow()
{
    ComboBox::PreSubclassWindow();
    m_style = (m_style & ~(CBS_HASSTRINGS | CBS_OWNERDRAWFIXED)) | CBS_OWNERDRAWVARIABLE;
    // Index -1 sets the height of the closed box and 0 that of the list rows. A 32 pixel icon with
    // margin 3 gives 32 + 2 * 3 = 38.
    SetItemHeight(-1, IconSize() + 2 * margin);
    SetItemHeight(0, IconSize() + 2 * margin);
}

int ObjectComboBox::MeasureItem(int item)
{
    (void)item;
    return IconSize() + 2 * margin;
}

int ObjectComboBox::AddItem(const std::wstring& text, int classId)
{
    auto entry = std::make_unique<Entry>();
    entry->text = text;
    entry->classId = classId;
    entry->icon = TheUiHost().MakeClassIcon(classId, Rgb(255, 255, 255));
    m_entries.push_back(std::move(entry));
    const int index = AddString(text);
    // The Entry is a heap object, so this pointer stays valid when the vector grows.
    SetItemData(index, reinterpret_cast<intptr_t>(m_entries.back().get()));
    return index;
}

const ObjectComboBox::Entry* ObjectComboBox::GetEntry(int index) const
{
    const intptr_t data = GetItemData(index);
    // Besides a bad index, this turns away -1, the combo's error value, and 0, a row without data.
    return index >= 0 && index < GetCount() && data != -1 && data != 0 ? reinterpret_cast<const Entry*>(data) : nullptr;
}

void ObjectComboBox::FreeItems()
{
    if (HasWindow())
        ResetContent();
    m_entries.clear();
}

void ObjectComboBox::DrawItem(DrawContext& dc, const ComboDrawItem& item)
{
    dc.FillRect(item.rect, Rgb(255, 255, 255));
    if (const Entry* entry = item.item != -1 ? GetEntry(item.item) : nullptr) {
        if (entry->icon && !entry->icon->IsNull())
            dc.Blit(item.rect.left + margin, item.rect.top + margin, *entry->icon,
                    {0, 0, entry->icon->Width(), entry->icon->Height()});
        dc.SetTextColor(Rgb(0, 0, 0));
        Rect rect{item.rect.left + IconSize() + 2 * margin, item.rect.top, item.rect.right, item.rect.bottom};
        // A name longer than the box ends in "..." before the box's arrow rather than under it.
        dc.DrawText(entry->text, rect, kTextLeft | kTextVCenter | kTextSingleLine | kTextEndEllipsis);
    }
    if (item.state & ODS_FOCUS)
        dc.FrameRect(item.rect, Rgb(0, 0, 0));
}
