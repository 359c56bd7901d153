#pragma once

#include <cstdint>

// Names a control by its object-table slot and the creation serial it got with that slot. A
// handle stops resolving once its control is released, and a reused slot gets a new serial, so
// stale handles never reach a later occupant. Index -1, Magic 0 names nothing.
struct ObjectHandle
{
    int Index = -1;
    uint32_t Magic = 0;

    friend bool operator==(const ObjectHandle&, const ObjectHandle&) = default;
    // Stored handles are mapped to new objects ordered by Index, then Magic.
    friend bool operator<(const ObjectHandle& a, const ObjectHandle& b)
    {
        return a.Index != b.Index ? a.Index < b.Index : a.Magic < b.Magic;
    }
};

inline constexpr ObjectHandle kNoHandle = {-1, 0};
