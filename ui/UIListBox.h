#pragma once

// A drop list row whose value is the index of the chosen entry (empty: none). Entries may
// show a picture beside their text; the pictures stay the caller's and must outlive the row.
#include "ui/BitmapComboBox.h"
#include "ui/UIListRow.h"

#include <string>
#include <vector>

class DrawBitmap;

class UIListBox : public UIListRow
{
public:
    // bitmaps: one per entry or fewer (null: no picture).
    UIListBox(UIControl* parentControl, int propertyId, const std::wstring& value, const std::wstring& caption,
              const std::vector<std::wstring>& entries, const std::vector<const DrawBitmap*>& bitmaps = {});
    ~UIListBox() override;

    // Refills the list; the selection is kept, limited to the last entry.
    void SetItems(const std::vector<std::wstring>& entries, const std::vector<const DrawBitmap*>& bitmaps = {});

    // The number at the start of the text (0 when none), or none for an empty text; reports
    // only a change of index.
    void SetText(const std::wstring& text, bool isFinal, bool notify) override;

    BitmapComboBox list;
    int selected = -1;

protected:
    bool OnCommand(int commandId, int code) override;
};
