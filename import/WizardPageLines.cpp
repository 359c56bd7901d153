#include "import/WizardPageLines.h"

#include "objects/DesignHost.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowMessages.h"
#include "ui/WizardDialog.h"
#include "ui/WizardPage.h"

void AddWizardPageLines(WizardPage& page, std::vector<std::unique_ptr<Static>>& lines, const wchar_t* heading,
                        std::initializer_list<const wchar_t*> texts)
{
    lines.clear();
    lines.push_back(std::make_unique<Static>());
    lines.back()->Create(&page, {10, 8, 350, 28}, WizardPage::kHeadingId, heading);
    int top = 36;
    for (const wchar_t* text : texts) {
        lines.push_back(std::make_unique<Static>());
        lines.back()->Create(&page, {10, top, 350, top + 30}, -1, text);
        lines.back()->wrap = true;
        top += 34;
    }
    page.InitHeading();
}

bool AskCancelWizard(WizardPage& page)
{
    if (TheDesignHost().MessageBoxRes(6168, {}, MB_YESNO | MB_ICONQUESTION, page.Handle()) != IDYES)
        return false;
    if (page.wizard)
        page.wizard->PostMessage(WM_COMMAND, MakeWParam(WizardDialog::kCancelId, 0), 0);
    return true;
}
