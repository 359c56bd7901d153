#include "hardscape/buildings/HostLink.h"

#include "document/PersistStream.h"

#include <cmath>

void HostLink::Load(HostLink& link, PersistStream& stream)
{
    stream.ReadInt(L"Index", link.Index);
    stream.ReadUnsigned(L"Magic", link.Magic);
    stream.ReadInt(L"ID", link.ID);
    float dist = link.Dist;
    // A fraction: anything else would place the object off its element.
    if (stream.ReadFloat(L"Dist", dist) && std::isfinite(dist))
        link.Dist = dist < 0.0f ? 0.0f : dist > 1.0f ? 1.0f : dist;
}

void HostLink::Save(PersistStream& stream) const
{
    stream.WriteInt(L"Index", Index);
    stream.WriteUnsigned(L"Magic", Magic);
    stream.WriteInt(L"ID", ID);
    stream.WriteFloat(L"Dist", Dist);
}
