#pragma once

// What the pages of the two model wizards (1909 imports a model file, 1912 makes a model of the
// selected objects) share.
#include "catalog/custom/CustomModelKind.h"

#include <string>

class WizardPage;

// What the pages of both wizards share: the wizard's caption from the string table, and the
// kind's name as the final messages write it, in lower case.
void SetModelWizardCaption(WizardPage& page, int captionId);
std::wstring KindNameInLowerCase(CustomModelKind kind);
