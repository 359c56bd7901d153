#pragma once

// The line style row of a property panel: a button that opens the line style dialog with the
// selection's style. Fields on which the selected objects differ stay "mixed" in the report
// unless the user changed them, so each object keeps its own value there.
#include "platform/window/Wnd.h"
#include "ui/UIControl.h"

#include <memory>
#include <string>
#include <vector>

struct LineStyle;
class UIButton;

class UILineStyle : public Wnd, public UIControl
{
public:
    static constexpr int kButtonId = 100;

    UILineStyle(UIControl* parentControl, int propertyId, bool dialogFlag, const std::wstring& caption, int column,
                int columnCount);
    ~UILineStyle() override;

    Wnd* GetWnd() override { return this; }
    void OnControlChanged(int childId) override;
    void Enable(bool enable) override;
    bool IsEnabled() override { return IsWindowEnabled(); }
    UiExtent Measure(int availableWidth) override;

    // The merged style of the texts: fields where all agree, else -1 (style, width, kind) and 0
    // (colour). Widths within 1e-5 agree.
    static LineStyle MergeStyles(const std::vector<std::wstring>& texts);

    std::unique_ptr<UIButton> button;
    bool dialogFlag = false;
    int column = 0;
    int columnCount = 2;

protected:
    void OnSize(int cx, int cy) override;
    bool OnCommand(int commandId, int code) override;
};
