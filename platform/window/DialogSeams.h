#pragma once

// What tests put in place of the person answering the window layer's dialogs. A program never
// includes this: its dialogs are answered by the user (message boxes and file dialogs by a
// DialogScript in automated runs).
#include <cstdint>
#include <functional>

class Dialog;

// Runs instead of the modal loop of every Dialog::DoModal until it is removed (an empty function
// removes it): the hook drives the shown dialog and ends it; a dialog it leaves open is
// cancelled.
using ModalHook = std::function<void(Dialog&)>;
void SetModalHook(ModalHook hook);

// Answers every colour chooser instead of showing it, until it is removed (an empty function
// removes it): true with the chosen colour (0x00BBGGRR) and the custom colours, or false for
// Cancel.
using ColorDialogHook = std::function<bool(uint32_t& color, uint32_t customColors[16])>;
void SetColorDialogHook(ColorDialogHook hook);
