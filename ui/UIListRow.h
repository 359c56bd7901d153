#pragma once

// What the drop list rows share (index lists, text lists, font families): a label in the label
// column and the list beside it, enabled together with the row.
#include "platform/window/Wnd.h"
#include "ui/Static.h"
#include "ui/UIControl.h"

#include <string>

class ComboBox;

class UIListRow : public Wnd, public UIControl
{
public:
    static constexpr int kListId = 1;

    ~UIListRow() override;

    Wnd* GetWnd() override { return this; }
    void Enable(bool enable) override;
    bool IsEnabled() override { return IsWindowEnabled(); }
    UiExtent Measure(int availableWidth) override;

    Static label;

protected:
    // Makes the row window and the label; the derived row makes its list and calls SetList.
    UIListRow(UIControl* parentControl, int propertyId, const std::wstring& caption, const wchar_t* failureText);
    void SetList(ComboBox* combo) { list = combo; }
    void OnSize(int cx, int cy) override;

private:
    ComboBox* list = nullptr;
};
