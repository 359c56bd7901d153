#pragma once

// The design's ambient sound. The time-of-day presets fill the per-hour sounds when they are
// loaded; until then "Default" plays nothing.
#include <array>
#include <string>

struct SettingsValues;

// File name of each hour's ambient sound, in data\sound\ambient\ (empty: silence).
std::array<std::wstring, 24>& TimeOfDaySounds();

// The sound file that the design's ambient sound plays, or an empty text for silence: "None"
// is silence; "Default" the sound of the preset of the hour of day when resolveDefault is set;
// any other text the file itself when the virtual file system has it.
std::wstring GetAmbientSoundPath(const SettingsValues& settings, bool resolveDefault);
