#pragma once

#include <string>

// Whether the file is a RIFF "WAVE" sound file; no sound device is needed.
bool IsValidWaveFile(const std::wstring& path);
