#include "plan/objects/CadSymbol.h"
#include "app/App.h"
#include "core/TextCompare.h"

CadSymbol::~CadSymbol()
{
    for (Object* part : GetParts())
        App::QueueControlDeletion(part);
}

bool CadSymbol::IsSymbolFile() const
{
    return path.size() >= 4 && EqualNoCase(std::wstring_view(path).substr(path.size() - 4), L".sym");
}

void CadSymbol::AddPart(Object* part)
{
    if (part)
        m_parts.push_back(part->Handle());
}

std::vector<Object*> CadSymbol::GetParts() const
{
    std::vector<Object*> parts;
    for (const ObjectHandle& h : m_parts)
        if (Object* part = Object::FromHandle(h))
            parts.push_back(part);
    return parts;
}
