#pragma once

#include "objects/layers/LayerInfo.h"

#include <string_view>
#include <vector>

class PersistStream;

// The design's ordered layers and its current layer. The design's table always holds at least
// one layer and current names one of them.
class LayerTable
{
public:
    LayerTable() { Reset(); }

    // One layer, "Layer 1", current.
    void Reset();
    // Appends a visible, unlocked layer; duplicate names are allowed here.
    int AddLayer(std::wstring_view name);
    // First layer with that name without regard to case, or -1.
    int FindLayer(std::wstring_view name) const;
    // Later layers move down by one; objects are the caller's business.
    void RemoveLayer(int index);
    // Hidden, locked, or outside the current layer while inactive layers are disabled; false
    // for an index outside the table.
    bool IsUnavailable(int index, bool disableInactiveLayers) const;
    bool IsInside(int index) const { return index >= 0 && index < Count(); }
    int Count() const { return static_cast<int>(layers.size()); }

    // The "[Layers]" section. Loading scans forward to the section; a missing or unusable one
    // (count below 1, CurLayer -1) gives the default table.
    void Save(PersistStream& stream) const;
    void Load(PersistStream& stream);

    // Same layers and current layer; names compared without regard to case.
    bool SameAs(const LayerTable& other) const;

    std::vector<LayerInfo> layers;
    int current = 0;
};
