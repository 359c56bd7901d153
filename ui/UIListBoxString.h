#pragma once

// A drop list row whose value is the chosen entry's text. With a custom entry (the last one), a
// value that matches no entry selects it and the closed list shows the value itself.
#include "platform/window/Wnd.h"
#include "ui/ComboBox.h"
#include "ui/Static.h"
#include "ui/UIControl.h"

#include <string>
#include <vector>

class UIListBoxString : public Wnd, public UIControl
{
public:
    static constexpr int kListId = 1;

    // productNames: the entries are model paths shown by their products' names.
    UIListBoxString(UIControl* parentControl, int propertyId, const std::wstring& value, const std::wstring& caption,
                    const std::vector<std::wstring>& entries, const std::wstring& customEntry, bool productNames);
    ~UIListBoxString() override;

    void SelectText(const std::wstring& text);

    Wnd* GetWnd() override { return this; }
    // A change of letter case alone does nothing.
    void SetText(const std::wstring& text, bool isFinal, bool notify) override;
    std::wstring GetText() override { return current; }
    void Enable(bool enable) override;
    bool IsEnabled() override { return IsWindowEnabled(); }
    UiExtent Measure(int availableWidth) override;

    Static label;
    ComboBox list;
    std::wstring current;
    std::wstring customEntry;

protected:
    void OnSize(int cx, int cy) override;
    bool OnCommand(int commandId, int code) override;
};
