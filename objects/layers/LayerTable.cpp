/*
 * Keeps the ordered layers and the current index, and stores them as numbered keys in the design's
 * stream. Objects refer to layers by index, so the order matters. Load falls back to one default
 * layer, so the table is not empty after loading.
 */
#include "objects/layers/LayerTable.h"
#include "core/TextCompare.h"
#include "document/PersistStream.h"
#include "objects/PersistValues.h"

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
        // Names may occur twice; the lowest index wins.
        if (EqualNoCase(layers[i].name, name))
            return i;
    }
    return -1;
}

void LayerTable::RemoveLayer(int index)
{
    // An index outside the table is ignored. current is not adjusted, so the caller has to set it
    // when the removal shifts or removes that layer.
    if (IsInside(index))
        layers.erase(layers.begin() + index);
}

bool LayerTable::IsUnavailable(int index, bool disableInactiveLayers) const
{
    if (!IsInside(index))
        return false;
    const LayerInfo& layer = layers[index];
    // With three visible, unlocked layers and current 1, layers 0 and 2 are unavailable when
    // inactive layers are disabled; otherwise none is.
    return layer.hidden || layer.locked || (disableInactiveLayers && index != current);
}

bool LayerTable::SameAs(const LayerTable& other) const
{
    if (Count() != other.Count() || current != other.current)
        return false;
    for (int i = 0; i < Count(); ++i) {
        const LayerInfo& a = layers[i];
        const LayerInfo& b = other.layers[i];
        // The id is left out on purpose of the comparison: it only has a meaning while the dialog
        // edits a copy.
        if (!EqualNoCase(a.name, b.name) || a.hidden != b.hidden || a.locked != b.locked)
            return false;
    }
    return true;
}

void LayerTable::Save(PersistStream& stream) const
{
    WriteIntValue(stream, L"[Layers]", Count());
    WriteIntValue(stream, L"CurLayer", current);
    // The index is part of each key, so layer 0 is written as Name0, Hidden0 and Locked0.
    for (int i = 0; i < Count(); ++i) {
        const std::wstring n = std::to_wstring(i);
        stream.WriteString(L"Name" + n, layers[i].name);
        WriteIntValue(stream, L"Hidden" + n, layers[i].hidden ? 1 : 0);
        WriteIntValue(stream, L"Locked" + n, layers[i].locked ? 1 : 0);
    }
}

void LayerTable::Load(PersistStream& stream)
{
    layers.clear();
    const size_t start = stream.Tell();
    const bool found = SeekToLineStartingWith(stream, L"[Layers]=");
    int count = 0;
    int cur = 0;
    if (found) {
        ReadIntValue(stream, L"[Layers]", count);
        ReadIntValue(stream, L"CurLayer", cur);
    } else {
        // Going back lets the sections that follow still be found. count stays 0, which leads to
        // the default table below.
        stream.Seek(start);
    }
    // A count cannot exceed what the stream holds; a damaged one must not allocate the world.
    if (count >= 1 && static_cast<size_t>(count) <= stream.Size() && cur != -1) {
        layers.resize(count);
        for (int i = 0; i < count; ++i) {
            const std::wstring n = std::to_wstring(i);
            stream.ReadString(L"Name" + n, layers[i].name, {});
            int flag = 0;
            // A flag that cannot be read counts as off, as does any value of 0 or less.
            layers[i].hidden = ReadIntValue(stream, L"Hidden" + n, flag) && flag > 0;
            flag = 0;
            layers[i].locked = ReadIntValue(stream, L"Locked" + n, flag) && flag > 0;
        }
        // The rest of the system relies on current naming a layer.
        current = cur >= 0 && cur < count ? cur : 0;
        return;
    }
    layers.assign(1, {kDefaultLayerName, false, false, 0});
    current = 0;
}
