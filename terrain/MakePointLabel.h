#pragma once

// The plan label of one surveyed point: its name, height and comment beside a filled dot.
#include <string>

class CadLabel;
struct Vec3;

// A new label (through the object table, not yet in the design) at the design point; null when
// the program makes none.
CadLabel* MakePointLabel(const Vec3& point, const std::wstring& name, const std::wstring& comment);
