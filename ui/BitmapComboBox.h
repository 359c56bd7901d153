#pragma once

// A combo box with a picture beside each entry's text. Every text starts at the same offset:
// right of the widest picture added so far. Pictures stay the caller's.
#include "ui/ComboBox.h"

#include <memory>
#include <string>
#include <vector>

class DrawBitmap;

class BitmapComboBox : public ComboBox
{
public:
    struct Entry
    {
        std::wstring text;
        int value = 0;
        const DrawBitmap* bitmap = nullptr;
    };

    BitmapComboBox();
    ~BitmapComboBox() override;

    bool Create(unsigned style, const Rect& rect, Wnd* parent, int id) { return ComboBox::Create(style, rect, parent, id); }
    // Answers the entry's index.
    int AddItem(const std::wstring& text, int value, const DrawBitmap* bitmap);
    const Entry* GetEntry(int index) const;
    void DrawItem(DrawContext& dc, const ComboDrawItem& item) override;

    int textOffset = 0;
    // The widest entry so far (text, gap and offset), for an owner that sizes the list.
    int widestWidth = 0;

protected:
    void PreSubclassWindow() override;

private:
    std::vector<std::unique_ptr<Entry>> m_entries;
};
