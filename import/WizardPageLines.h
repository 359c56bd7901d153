#pragma once

// What the import wizards' pages share: their fixed text lines under the heading, and the
// question whether to cancel the whole wizard.
#include "ui/Static.h"

#include <initializer_list>
#include <memory>
#include <vector>

class WizardPage;

// The heading (control 3348) and the texts one under the other from the top, each wrapped.
void AddWizardPageLines(WizardPage& page, std::vector<std::unique_ptr<Static>>& lines, const wchar_t* heading,
                        std::initializer_list<const wchar_t*> texts);
// String 6168 over the page; Yes cancels the wizard (true), No leaves it running.
bool AskCancelWizard(WizardPage& page);
