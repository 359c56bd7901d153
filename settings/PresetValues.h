#pragma once

// Values of a graphics preset file as its pages take them: each only when its key is there,
// and each held to the range of the control that shows it (a hand-edited file never hands the
// renderer a value the dialog could not make).
#include <cstdint>

class KeyValueFile;

void ReadPresetFlag(const KeyValueFile& file, const wchar_t* key, bool& value);
void ReadPresetFloat(const KeyValueFile& file, const wchar_t* key, float& value, float min,
                     float max);
void ReadPresetInt(const KeyValueFile& file, const wchar_t* key, int& value, int min, int max);
void ReadPresetColor(const KeyValueFile& file, const wchar_t* key, uint32_t& value);
// The leading whole number of a text (0 when it has none), held to the range of int.
long long LeadingWholeNumber(const wchar_t* text);
