#pragma once

// The system colour chooser, with its full panel and the program's 16 custom colours. Colours
// are 0x00BBGGRR (red in the low byte); the alpha byte is neither shown nor answered.
//
// Without a window system the chooser answers as cancelled (tests answer it through
// DialogSeams.h).
#include <cstdint>

class Wnd;

// Opens the chooser over the owner at the colour; on OK answers true with the chosen colour and
// the custom colours as the user left them.
bool ChooseColorDialog(Wnd* owner, uint32_t& color, uint32_t customColors[16]);
