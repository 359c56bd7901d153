#include "hardscape/buildings/HostLink.h"

#include "document/PersistStream.h"
#include "objects/Control.h"
#include "objects/PersistValues.h"

#include <cmath>

void HostLink::Load(HostLink& link, PersistStream& stream)
{
    using namespace std::string_view_literals;
    ObjectHandle stored;
    ReadObjectHandle(stored, stream);
    link.ID = 0;
    stream.ReadInt(L"ID"sv, link.ID);
    float dist = 0.0f;
    stream.ReadFloat(L"Dist"sv, dist);
    // A fraction: anything else would place the object off its element.
    link.Dist = !std::isfinite(dist) ? 0.0f : dist < 0.0f ? 0.0f : dist > 1.0f ? 1.0f : dist;
    // The stored handle is the file's: only a host read from the same stream is kept.
    const auto& created = stream.ObjectMap();
    const auto it = created.find(stored);
    const ObjectHandle host = it != created.end() && it->second ? it->second->Handle() : kNoHandle;
    link.Index = host.Index;
    link.Magic = host.Magic;
}

void HostLink::Save(PersistStream& stream) const
{
    stream.WriteInt(L"Index", Index);
    stream.WriteUnsigned(L"Magic", Magic);
    stream.WriteInt(L"ID", ID);
    stream.WriteFloat(L"Dist", Dist);
}
