/*
 * Stacks a caption over a camera preview whose height follows its width. The host makes the
 * preview, and an empty Static stands in when it returns none, so the later methods have a window
 * to work with. Measure and OnSize repeat the same width rule and gap and must be changed
 * together.
 */
#include "ui/UIRoamCam.h"

#include "core/StringTable.h"
#include "ui/UiMetrics.h"
#include "ui/UiHost.h"
#include "ui/UiTheme.h"

#include <algorithm>

namespace {
constexpr uint32_t kCaption = 7149; // "Camera preview:"

int PreviewWidth(int width)
{
    return std::max(width, 64);
}
} // namespace

UIRoamCam::UIRoamCam(UIControl* parentControl, int propertyId) : UIControl(propertyId, parentControl)
{
    const wchar_t* const failure = L"Error creating camera group window";
    Wnd* parentWnd = parentControl ? parentControl->GetWnd() : nullptr;
    if (!CreateChild(parentWnd, {0, 0, 0, 0}, 0))
        TheUiHost().FatalError(failure);
    SetBackgroundColor(UiColors().BackColor);
    label.textColor = UiColors().DlgTextColor;
    label.Create(this, {0, 0, 0, 0}, 0, LoadStr(kCaption));
    preview = TheUiHost().MakeCameraPreview();
    if (!preview)
        preview = std::make_unique<Static>();
    // The host may return a preview that already has its window; a second one is not created.
    if (preview && !preview->HasWindow() && !preview->CreateChild(this, {0, 0, 0, 0}, 0))
        TheUiHost().FatalError(failure);
}

UIRoamCam::~UIRoamCam()
{
    preview.reset();
    DestroyWindow();
}

void UIRoamCam::Enable(bool enable)
{
    // The row window itself stays enabled, and IsEnabled asks the preview.
    preview->EnableWindow(enable);
    label.EnableWindow(enable);
}

UiExtent UIRoamCam::Measure(int availableWidth)
{
    const int w = PreviewWidth(availableWidth);
    // Multiplying first matters in whole numbers: a width of 400 gives 300, while dividing first
    // would give 0 below 1333.
    return {0, 0, w, w * 1000 / 1333 + BaseUnitsY(12, 8) + BaseUnitsY(3, 8)};
}

void UIRoamCam::OnSize(int cx, int cy)
{
    // Creating the row window can send a size message before the preview exists.
    if (!preview)
        return;
    (void)cy;
    const int top = BaseUnitsY(12, 8);
    label.MoveWindow({0, 0, cx, top});
    const int w = PreviewWidth(cx);
    const int y = top + BaseUnitsY(3, 8);
    preview->MoveWindow({0, y, w, y + w * 1000 / 1333});
}
