#pragma once

// The choices of a water-effect list that cannot choose "No water": the label "Water effect"
// and the effects from "Calm" on, comma-separated; the row's value is the effect less 1.
#include <string>

std::wstring BuildWaterEffectChoices();
