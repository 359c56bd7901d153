#include "plan/objects/CadShape.h"

#include "document/PersistStream.h"

#include <algorithm>

void CadShape::Save(PersistStream& stream)
{
    OutlineWithRows<CadObject>::Save(stream);
    stream.WriteInt(L"Transparency", Transparency);
    stream.WriteValue(L"LineStyle", lineStyle.Format());
}

void CadShape::Load(PersistStream& stream)
{
    OutlineWithRows<CadObject>::Load(stream);
    int32_t transparency = Transparency;
    if (stream.ReadInt(L"Transparency", transparency))
        Transparency = std::clamp(transparency, 0, 100);
    std::wstring text;
    if (stream.ReadValue(L"LineStyle", text))
        lineStyle.Parse(text);
    MarkChanged(1);
}
