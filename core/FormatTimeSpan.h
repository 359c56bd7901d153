#pragma once

#include <string>

// "elapsed / total", each in whole seconds (halves away from zero) as m:ss, or h:m:ss from an
// hour on.
std::wstring FormatTimeSpan(float elapsed, float total);
