#pragma once

// A drop list row whose value is the chosen entry's text. With a custom entry (the last one), a
// value that matches no entry selects it and the closed list shows the value itself.
#include "ui/ComboBox.h"
#include "ui/UIListRow.h"

#include <string>
#include <vector>

class UIListBoxString : public UIListRow
{
public:
    // productNames: the entries are model paths shown by their products' names.
    UIListBoxString(UIControl* parentControl, int propertyId, const std::wstring& value, const std::wstring& caption,
                    const std::vector<std::wstring>& entries, const std::wstring& customEntry, bool productNames);
    ~UIListBoxString() override;

    void SelectText(const std::wstring& text);

    // A change of letter case alone does nothing.
    void SetText(const std::wstring& text, bool isFinal, bool notify) override;
    std::wstring GetText() override { return current; }

    ComboBox list;
    std::wstring current;
    std::wstring customEntry;

protected:
    bool OnCommand(int commandId, int code) override;
};
