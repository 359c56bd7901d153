#pragma once

// A group of panel rows: optionally collapsible under a header toggle inside a thin frame, its
// expanded state remembered in the profile ("Settings", "UIGroup_<title>_<suffix>") when the
// panel gives a key suffix. The rows are its children (not owned), stacked in build order.
#include "platform/window/Wnd.h"
#include "ui/Toggle.h"
#include "ui/UIControl.h"

#include <string>

class UIGroup : public Wnd, public UIControl
{
public:
    UIGroup(UIControl* panel, int propertyId, const std::wstring& title, bool collapsible, bool expandedByDefault,
            const std::wstring& keySuffix);
    ~UIGroup() override;

    void SetExpanded(bool expand);
    // Places the rows in the group window as it is now sized.
    void LayoutRows();
    // The window of the control above the group.
    Wnd* GetParentWnd() { return parent ? parent->GetWnd() : nullptr; }

    bool IsGroup() override { return true; }
    Wnd* GetWnd() override { return this; }
    void Enable(bool enable) override { EnableWindow(enable); }
    bool IsEnabled() override { return IsWindowEnabled(); }
    void OnControlChanged(int childId) override;
    UiExtent Measure(int availableWidth) override;

    Toggle header{true, false};
    std::wstring title;
    bool expanded = true;
    bool collapsible = false;
    std::wstring stateKey;

protected:
    void OnPaint(DrawContext& dc) override;
    bool OnCommand(int commandId, int code) override;
};
