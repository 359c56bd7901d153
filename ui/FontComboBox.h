#pragma once

// A combo box of the installed font families, each entry previewed in its own face. The widest
// preview is measured once per process, by the first box that is filled.
#include "ui/ComboBox.h"

#include <memory>
#include <string>
#include <vector>

class FontComboBox : public ComboBox
{
public:
    struct Entry
    {
        std::wstring name;
        int index = 0; // position in the program's font list
    };

    ~FontComboBox() override;

    // As ComboBox::Create, then filled.
    bool Create(unsigned style, const Rect& rect, Wnd* parent, int id);
    void FillFonts();
    // The first entry equal to the name (ignoring case); none, or an empty name, clears it.
    void SelectFont(const std::wstring& name);
    int MeasureItem(int item) override;
    void DrawItem(DrawContext& dc, const ComboDrawItem& item) override;

    // The widest preview of any family, 0 until the first box is filled.
    static inline int widestPreview = 0;
    // How many families were measured for previews (once per process).
    static inline int previewMeasures = 0;

private:
    std::vector<std::unique_ptr<Entry>> m_entries;
};
