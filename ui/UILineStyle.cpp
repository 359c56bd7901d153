/*
 * Edits one line style for a whole selection through a dialog. OnControlChanged, called with the
 * button's id, collects the property text of the shown objects, merges the texts field by field
 * and runs the dialog on the result. An accepted style is formatted and goes through SetText as a
 * final, notifying change.
 */
#include "ui/UILineStyle.h"

#include "core/StringTable.h"
#include "core/LineStyle.h"
#include "objects/Object.h"
#include "ui/UIButton.h"
#include "ui/UiMetrics.h"
#include "ui/UiHost.h"
#include "ui/UiTheme.h"

#include <cmath>

namespace {
constexpr uint32_t kDefaultCaption = 6683; // "Line Style..."

LineStyle Mixed()
{
    LineStyle style;
    style.type = -1;
    style.width = -1;
    style.corner = -1;
    style.color = 0;
    return style;
}
} // namespace

UILineStyle::UILineStyle(UIControl* parentControl, int propertyId, bool flag, const std::wstring& caption, int col,
                         int columns)
    : UIControl(propertyId, parentControl), dialogFlag(flag), column(col), columnCount(columns)
{
    Wnd* parentWnd = parentControl ? parentControl->GetWnd() : nullptr;
    if (!CreateChild(parentWnd, {0, 0, 0, 0}, propertyId))
        TheUiHost().FatalError(L"Error creating string group window");
    SetBackgroundColor(UiColors().BackColor);
    button = std::make_unique<UIButton>(this, kButtonId, caption.empty() ? LoadStr(kDefaultCaption) : caption, column,
                                        columnCount);
}

UILineStyle::~UILineStyle()
{
    // The button lives in this window, so it is released while its parent window still exists.
    button.reset();
    DestroyWindow();
}

bool UILineStyle::OnCommand(int commandId, int code)
{
    (void)code;
    if (commandId != kButtonId)
        return false;
    button->Clicked();
    return true;
}

LineStyle UILineStyle::MergeStyles(const std::vector<std::wstring>& texts)
{
    LineStyle merged;
    for (size_t i = 0; i < texts.size(); ++i) {
        LineStyle style;
        style.Parse(texts[i]);
        if (i == 0) {
            merged = style;
            continue;
        }
        // A marker stays once set: widths 1, 2, 1 give -1 after the second text, and the third
        // differs from -1, so the field remains mixed.
        const LineStyle mixed = Mixed();
        if (style.type != merged.type)
            merged.type = mixed.type;
        // Written as a negated "less than" so that a NaN width counts as different.
        if (!(std::fabs(style.width - merged.width) < 1e-5f))
            merged.width = mixed.width;
        if (style.corner != merged.corner)
            merged.corner = mixed.corner;
        if (style.color != merged.color)
            merged.color = mixed.color;
    }
    return merged;
}

void UILineStyle::OnControlChanged(int childId)
{
    if (childId != kButtonId)
        return;
    // The property's value of every object the panel shows; none for a class's defaults.
    std::vector<std::wstring> values;
    // The result of GetProperty is not looked at, so each non-null object adds a text, even if the
    // call leaves it empty.
    for (Object* object : ShownObjects())
        if (object)
            object->GetProperty(id, values.emplace_back());
    LineStyle current;
    if (values.empty())
        current.Parse(GetText());
    else
        current = MergeStyles(values);
    // The dialog works on a copy, and a cancelled one ends here with nothing set or reported.
    LineStyle chosen = current;
    if (!TheUiHost().RunLineStyleDlg(chosen, dialogFlag))
        return;
    // A field the user left alone keeps its mixed marker, which each object reads as "keep".
    SetText(chosen.Format(), true, true);
}

void UILineStyle::Enable(bool enable)
{
    EnableWindow(enable);
    button->Enable(enable);
}

UiExtent UILineStyle::Measure(int availableWidth)
{
    return SplitColumn(availableWidth, RowHeight(), column, columnCount);
}

void UILineStyle::OnSize(int cx, int cy)
{
    // button is null until the constructor has made the row's window, so a size message arriving
    // before then is ignored.
    if (button)
        button->MoveWindow({0, 0, cx, cy});
}
