/*
 * Builds the six wizard pages on the stack and runs the dialog over them until it closes.
 */
#include "terrain/ElevationImportWizard.h"

#include "terrain/ElevWizPage1.h"
#include "terrain/ElevWizPage2.h"
#include "terrain/ElevWizPage3.h"
#include "terrain/ElevWizPage4.h"
#include "terrain/ElevWizPage5.h"
#include "terrain/ElevWizPage6.h"
#include "ui/WizardDialog.h"

namespace {
constexpr int kHelpTopic = 1214;
} // namespace

void RunElevationImportWizard(Wnd* parent)
{
    ElevWizPage1 welcome;
    ElevWizPage2 file;
    ElevWizPage3 layers;
    ElevWizPage4 format;
    ElevWizPage5 units;
    ElevWizPage6 finish;
    WizardDialog wizard(parent, kHelpTopic);
    // Order matters: ElevWizPage6 looks for the layers page at index 2 and the units page at index
    // 4.
    wizard.pages = {&welcome, &file, &layers, &format, &units, &finish};
    wizard.DoModal(parent);
}
