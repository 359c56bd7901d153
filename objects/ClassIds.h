#pragma once

// Class ids of every control class. An id is the class's position in the creator registry and is
// stored in designs (type filters), so ids never change and new classes are only appended.
namespace ClassIds {
namespace Detail {
// Positions in the class list, counted from 0; the ids count from 1 because registry entry 0 is
// the null entry.
enum class Position : int
{
#define SODWICK_CLASS_ENTRY(Name, Creator, Creatable, State) Name,
#include "objects/ControlClassList.inc"
    kEnd
};
} // namespace Detail

enum : int
{
#define SODWICK_CLASS_ENTRY(Name, Creator, Creatable, State) Name = static_cast<int>(Detail::Position::Name) + 1,
#include "objects/ControlClassList.inc"
};

// Number of registered classes; the registry holds one more entry (the null entry 0).
inline constexpr int kCount = static_cast<int>(Detail::Position::kEnd);
} // namespace ClassIds
