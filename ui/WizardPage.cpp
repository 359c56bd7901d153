/*
 * Makes a wizard page as a child window of the frame and fits its heading to the frame's title
 * font. InitHeading needs the controls and the wizard pointer, so it comes after Create.
 */
#include "ui/WizardPage.h"

#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"
#include "ui/WizardDialog.h"

WizardPage::WizardPage(int id, int width, int height) : Dialog(width, height, L""), pageId(id) {}

WizardPage::~WizardPage() { DestroyWindow(); }

bool WizardPage::Create(int templateId, WizardDialog* parent)
{
    // Set before the window is made, so that OnInitDialog can already reach the frame.
    wizard = parent;
    if (!CreateChild(parent, {0, 0, DialogWidth(), DialogHeight()}, templateId, 0))
        return false;
    return OnInitDialog();
}

bool WizardPage::OnInitDialog()
{
    SetFont(UiFont());
    Dialog::OnInitDialog();
    return true;
}

Color WizardPage::BackgroundColor() const { return ThemeCtlColor(CtlKind::Dialog).background; }

bool WizardPage::InitHeading()
{
    Wnd* heading = GetDlgItem(kHeadingId);
    // A page without a heading is valid and counts as success.
    if (!heading || !wizard)
        return true;
    heading->SetFont(wizard->TitleFont());
    const int height = MeasureFont(wizard->TitleFont()).height;
    // A child's window rectangle is in its parent's client coordinates.
    const Rect r = heading->GetWindowRect();
    heading->MoveWindow({r.left, r.top, r.right, r.top + height});
    return true;
}
