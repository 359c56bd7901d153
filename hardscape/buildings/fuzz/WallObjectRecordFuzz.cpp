// Door and window records come from designs made anywhere: any bytes must read into a door or
// window that hangs on a house (or on none), rebuilds and cuts its house's walls in bounded time.
#include "core/Log.h"
#include "document/PersistStream.h"
#include "hardscape/buildings/Building.h"
#include "hardscape/buildings/Door.h"
#include "hardscape/buildings/Window.h"
#include "objects/ObjectTable.h"
#include "shape/Curve.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetLogMuted(true);
    // The first byte picks a door or a window; the rest is the record, one byte a character.
    const bool door = size > 0 && (data[0] & 1) != 0;
    std::wstring text;
    text.reserve(size);
    for (size_t i = 1; i < size; ++i)
        text.push_back(wchar_t(data[i]));
    auto* house = static_cast<Building*>(ObjectTable::CreateControl(Building::kClassId));
    house->InitFromPoints({{0, 0, 0}, {240, 0, 0}, {240, 0, 120}, {0, 0, 120}});
    house->MarkChanged(1);
    house->Rebuild();
    house->ClearChangeMask();
    auto* object = static_cast<WallObject*>(ObjectTable::CreateControl(door ? Door::kClassId : Window::kClassId));
    PersistStream stream(text);
    object->Load(stream);
    if (!(object->Width >= object->MinSize && object->Width <= object->MaxSize) ||
        !(object->Height >= object->MinSize && object->Height <= object->MaxSize) || object->Covering < 0 ||
        object->Covering > 4)
        std::abort();
    // Its house is not this one (the record's names none read before it): the nearest wall.
    std::vector<Object*> houses{house};
    object->AttachToNearestWall(object->GetPosition(), nullptr, 9999999.0f, &houses);
    object->MarkChanged(1);
    object->Rebuild();
    object->SetProperty(14, L"nan");
    object->SetProperty(21, L"99");
    object->SetTransform(object->GetTransform());
    const Mat4 m = object->GetTransform();
    for (float v : m.m)
        if (!std::isfinite(v))
            std::abort();
    house->UpdateWallOpenings();
    ObjectTable::DestroyControl(object);
    ObjectTable::DestroyControl(house);
    return 0;
}
