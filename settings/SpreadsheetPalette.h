#pragma once

// The colours of the spreadsheet export: the 56 entries of the spreadsheet format's default
// palette, indexes 8 to 63.
#include <cstdint>

// The palette index (8..63) of the entry nearest to the colour (red in the low byte, then green,
// then blue; the top byte is ignored). On a tie the lower index wins, so a colour the palette
// holds twice always gives its first place.
unsigned NearestSpreadsheetColorIndex(uint32_t color);
