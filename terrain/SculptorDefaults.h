#pragma once

// The rows that the class default tables and property lists of the ground shapers share.
#include <cstdint>
#include <string>

class PropList;

namespace sculptor {

inline constexpr int kTitleRow = 0, kGroupRow = 1, kNumberRow = 4, kPictureRow = 5, kToggleRow = 11,
                     kLineStyleRow = 28;
inline constexpr int kPlainUnits = 0, kLengthUnits = 1;

// Title row 11 "Add <name>" and the generic object rows after their title: the start of every
// class default table.
void BeginClassDefaults(PropList& table, uint32_t nameId);
// Title row 11 "<name>" when the list is still empty.
void AddTitle(PropList& props, uint32_t nameId);
// Group row 12 "Options", opened, remembered under the class name.
void AddOptionsGroup(PropList& props, const wchar_t* className);
// The row's value read as a number; fallback when the row is missing or holds none.
float DefaultNumber(const PropList& table, int id, float fallback);

}  // namespace sculptor
