// The colour chooser over QColorDialog.
#include "platform/window/ColorDialog.h"
#include "platform/window/Termination.h"

#include "platform/window/DialogSeams.h"
#include "platform/window/QtWindow.h"
#include "platform/window/Wnd.h"

#include <QColor>
#include <QColorDialog>

namespace {
ColorDialogHook& ColorHook()
{
    static ColorDialogHook hook;
    return hook;
}

uint32_t FromQColor(const QColor& c)
{
    return Rgb(c.red(), c.green(), c.blue());
}
} // namespace

void SetColorDialogHook(ColorDialogHook hook)
{
    ColorHook() = std::move(hook);
}

bool ChooseColorDialog(Wnd* owner, uint32_t& color, uint32_t customColors[16])
{
    if (ColorHook()) {
        uint32_t chosen = color & 0x00FFFFFFu;
        if (!ColorHook()(chosen, customColors))
            return false;
        color = chosen & 0x00FFFFFFu;
        return true;
    }
    if (!CanShowWindows() || !HaveWidgetApplication() || TerminationRequested())
        return false;
    // The custom colours are the dialog's shared ones: load ours before, read them back after.
    for (int i = 0; i < 16; ++i)
        QColorDialog::setCustomColor(i, ToQColor(customColors[i]));
    QColorDialog dialog(ToQColor(color), OwnerWidget(owner ? owner->Handle() : nullptr));
    // As a modal dialog does: a window that holds the mouse would take the chooser's clicks.
    Wnd::ReleaseCapture();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    for (int i = 0; i < 16; ++i)
        customColors[i] = FromQColor(QColorDialog::customColor(i));
    color = FromQColor(dialog.selectedColor());
    return true;
}
