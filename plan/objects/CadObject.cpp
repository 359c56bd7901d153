#include "plan/objects/CadObject.h"

#include "document/PersistStream.h"

void CadObject::Load(PersistStream& stream)
{
    Object::Load(stream);
    uint32_t priority = m_renderPriority;
    stream.ReadUnsigned(L"RenderPriority", priority);
    // A design written elsewhere may carry another class byte: plan objects keep their own.
    m_renderPriority = (priority & 0x00FFFFFFu) | kRenderClass;
}

void CadObject::Save(PersistStream& stream)
{
    Object::Save(stream);
    stream.WriteUnsigned(L"RenderPriority", m_renderPriority);
}
