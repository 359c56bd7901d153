#pragma once

#include <cstdint>

class PersistStream;

// Where an object hangs on its host: the host's handle, the host element (a wall's or a fence
// segment's starting point id) and the position along that element as a fraction.
struct HostLink
{
    int Index = -1;
    uint32_t Magic = 0;
    int ID = 0;
    float Dist = 0.0f;

    // "Index", "Magic", "ID", "Dist" of an object being loaded (0 when missing), the host handle
    // translated to the object read from it in the same stream, or none.
    static void Load(HostLink& link, PersistStream& stream);
    void Save(PersistStream& stream) const;
};
