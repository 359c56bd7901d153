#pragma once

// The end of the picture editor on an error it cannot go on from: the text in a box captioned
// "Error" (when the program has installed one), a log line, and exit code 1.
#include <string>

namespace retoucher {

using FatalErrorBox = void (*)(const std::wstring& text, const std::wstring& caption);
void SetFatalErrorBox(FatalErrorBox box);

[[noreturn]] void FatalError(const std::wstring& text);

} // namespace retoucher
