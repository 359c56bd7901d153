#include "import/WizardPageLines.h"

#include "objects/DesignHost.h"
#include "platform/window/MessageBox.h"
#include "ui/WizardDialog.h"
#include "ui/WizardPage.h"

#include <algorithm>

void AddWizardPageLines(WizardPage& page, std::vector<std::unique_ptr<Static>>& lines, const wchar_t* heading,
                        std::initializer_list<const wchar_t*> texts)
{
    lines.clear();
    lines.push_back(std::make_unique<Static>());
    lines.back()->Create(&page, {10, 8, 350, 28}, WizardPage::kHeadingId, heading);
    // Each text as tall as its lines at the dialog font (two lines' room at least), the next one
    // below it: a long note of three lines would lose its last under a fixed height.
    int top = 36;
    for (const wchar_t* text : texts) {
        const int height = std::max(30, Static::WrappedHeight(text, 340));
        lines.push_back(std::make_unique<Static>());
        lines.back()->Create(&page, {10, top, 350, top + height}, -1, text);
        lines.back()->wrap = true;
        top += height + 4;
    }
    page.InitHeading();
}

bool AskCancelWizard(WizardPage& page)
{
    if (TheDesignHost().MessageBoxRes(6168, {}, MB_YESNO | MB_ICONQUESTION, page.Handle()) != IDYES)
        return false;
    // Ended at once: the wizard's own Cancel would ask the question a second time.
    if (page.wizard)
        page.wizard->EndDialog(IDCANCEL);
    return true;
}
