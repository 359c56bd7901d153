/*
 * Hosts the shape options button in a row window that it fills completely; the row's enabled state
 * is the button's.
 */
#include "ui/UIShapeOptions.h"

#include "ui/UiMetrics.h"
#include "ui/UiHost.h"

UIShapeOptions::UIShapeOptions(UIControl* parentControl, int propertyId) : UIControl(propertyId, parentControl)
{
    Wnd* parentWnd = parentControl ? parentControl->GetWnd() : nullptr;
    if (!CreateChild(parentWnd, {0, 0, 0, 0}, 0))
        TheUiHost().FatalError(L"Error creating shapeopts group window");
    // The button carries the property id, while the row window has id 0.
    button.Create(this, {0, 0, 0, 0}, propertyId);
}

UIShapeOptions::~UIShapeOptions()
{
    DestroyWindow();
}

UiExtent UIShapeOptions::Measure(int availableWidth)
{
    return SplitColumn(availableWidth, RowHeight(), 1, 2);
}

void UIShapeOptions::OnSize(int cx, int cy)
{
    button.MoveWindow({0, 0, cx, cy});
}
