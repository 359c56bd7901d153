// The Object keys that begin every object's section in a design.
#include "document/PersistStream.h"
#include "objects/Object.h"
#include "objects/ObjectListOwner.h"
#include "objects/PersistValues.h"

void Object::Save(PersistStream& stream)
{
    WriteIntValue(stream, L"Index", m_host.Index);
    WriteUnsignedValue(stream, L"Magic", m_host.Magic);
    WriteIntValue(stream, L"Layer", Layer);
    WriteUnsignedValue(stream, L"AdvFlags", AdvFlags);
    WriteFloatValue(stream, L"PlanShadowOffset", PlanShadowOffset);
}

void Object::Load(PersistStream& stream)
{
    using namespace std::string_view_literals;  // names whose length is known without a call
    ReadObjectHandle(m_host, stream);
    Layer = 0;
    ReadIntValue(stream, L"Layer"sv, Layer);
    AdvFlags = kDefaultAdvFlags;
    ReadUnsignedValue(stream, L"AdvFlags"sv, AdvFlags);
    const ObjectListOwner* design = ListOwner();
    // Designs before file version 515 have no absolute elevation, whatever they stored.
    int version = design ? design->fileVersion : 0;
    if (version >= 1000)
        version -= 1000;
    if (version % 100 <= 14)
        AdvFlags &= ~AdvAbsoluteElevation;
    ReadFloatValue(stream, L"PlanShadowOffset"sv, PlanShadowOffset);
    if (design && static_cast<uint32_t>(Layer) >= static_cast<uint32_t>(design->layers.Count()))
        Layer = design->layers.current;
}
