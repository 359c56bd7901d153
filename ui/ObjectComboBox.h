#pragma once

// A combo box of design object types, each entry with its tool-palette icon on white.
#include "ui/ComboBox.h"

#include <memory>
#include <string>
#include <vector>

class DrawBitmap;

class ObjectComboBox : public ComboBox
{
public:
    struct Entry
    {
        std::wstring text;
        int classId = 0;
        std::unique_ptr<DrawBitmap> icon;
    };

    ObjectComboBox();
    ~ObjectComboBox() override;

    // Without has-strings, with owner-draw variable; icon-sized entries.
    bool Create(unsigned style, const Rect& rect, Wnd* parent, int id);
    int AddItem(const std::wstring& text, int classId);
    const Entry* GetEntry(int index) const;
    void FreeItems();
    int MeasureItem(int item) override;
    void DrawItem(DrawContext& dc, const ComboDrawItem& item) override;

    // Icon margin, the same for both axes; set by every construction.
    static inline int margin = 3;
    // The palette's icon size.
    static int IconSize();

protected:
    void PreSubclassWindow() override;

private:
    std::vector<std::unique_ptr<Entry>> m_entries;
};
