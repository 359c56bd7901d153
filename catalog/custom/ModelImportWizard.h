#pragma once

// The two model wizards of commands 1909 (import a model file) and 1912 (make a model of the
// selected objects), run modally over the parent.
#include "catalog/custom/CustomModelKind.h"

#include <string>

class WizardPage;
class Wnd;

void RunModelImportWizard(Wnd* parent);
void RunModelCreationWizard(Wnd* parent);

// What the pages of both wizards share: the wizard's caption from the string table, and the
// kind's name as the final messages write it, in lower case.
void SetModelWizardCaption(WizardPage& page, int captionId);
std::wstring KindNameInLowerCase(CustomModelKind kind);
