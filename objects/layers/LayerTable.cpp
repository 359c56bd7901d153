#include "objects/layers/LayerTable.h"
#include "core/TextCompare.h"

namespace {
// The default layer's name (string 7050).
constexpr const wchar_t* kDefaultLayerName = L"Layer 1";
} // namespace

void LayerTable::Reset()
{
    layers.clear();
    current = 0;
    layers.push_back({kDefaultLayerName, false, false, 0});
}

int LayerTable::AddLayer(std::wstring_view name)
{
    layers.push_back({std::wstring(name), false, false, 0});
    return Count() - 1;
}

int LayerTable::FindLayer(std::wstring_view name) const
{
    for (int i = 0; i < Count(); ++i) {
        if (EqualNoCase(layers[i].name, name))
            return i;
    }
    return -1;
}

void LayerTable::RemoveLayer(int index)
{
    if (IsInside(index))
        layers.erase(layers.begin() + index);
}

bool LayerTable::IsUnavailable(int index, bool disableInactiveLayers) const
{
    if (!IsInside(index))
        return false;
    const LayerInfo& layer = layers[index];
    return layer.hidden || layer.locked || (disableInactiveLayers && index != current);
}

bool LayerTable::SameAs(const LayerTable& other) const
{
    if (Count() != other.Count() || current != other.current)
        return false;
    for (int i = 0; i < Count(); ++i) {
        const LayerInfo& a = layers[i];
        const LayerInfo& b = other.layers[i];
        if (!EqualNoCase(a.name, b.name) || a.hidden != b.hidden || a.locked != b.locked)
            return false;
    }
    return true;
}
