#pragma once

// The system colour chooser, with its full panel and the program's 16 custom colours. Colours
// are 0x00BBGGRR (red in the low byte); the alpha byte is neither shown nor answered.
//
// Tests (and automated runs) install a hook that answers instead of the chooser; without a hook
// and without a window system the chooser answers as cancelled.
#include <cstdint>
#include <functional>

class Wnd;

// Opens the chooser over the owner at the colour; on OK answers true with the chosen colour and
// the custom colours as the user left them.
bool ChooseColorDialog(Wnd* owner, uint32_t& color, uint32_t customColors[16]);

using ColorDialogHook = std::function<bool(uint32_t& color, uint32_t customColors[16])>;
// Installs the hook for every chooser until it is removed (an empty function removes it).
void SetColorDialogHook(ColorDialogHook hook);
