#pragma once

// What the last "Extract Shapes" run of an overlay asked for: the source layers, the design layer
// the shapes go to, their colour and the joining of connected lines. The overlay keeps it and
// stores it in the design.
#include "import/DwgDrawing.h"

#include <cstdint>
#include <string>

class PersistStream;

// "NumLayers" and, per layer, "N" and "V"; a missing "NumLayers" empties the list. The count read
// is bounded so that a damaged file cannot size the list.
void SaveDwgLayers(PersistStream& stream, const DwgLayerArray& layers);
void LoadDwgLayers(PersistStream& stream, DwgLayerArray& layers);

class DwgShapeDlgOptions
{
public:
    // At most so many layers are read from a file.
    static constexpr int32_t kMaxLayers = 65536;
    static constexpr float kMaxJoinTol = 12.0f;

    virtual ~DwgShapeDlgOptions() = default;
    virtual void Load(PersistStream& stream);
    virtual void Save(PersistStream& stream) const;

    // A tolerance in inches as the dialog keeps it: 0..12, anything not finite 0.
    static float ClampJoinTol(float inches);
    // A new design layer's name: the characters / \ : * " < > | ? removed, spaces trimmed.
    static std::wstring CleanLayerName(const std::wstring& name);

    bool SrcVisible = true;
    bool DestExisting = true;
    std::wstring DestName;
    bool UseDrawingColor = false;
    bool JoinLines = true;
    float JoinTol = 0.05f;
    // Red 64, green 128, blue 255, opaque (red in the lowest byte).
    uint32_t Color = 0xFFFF8040;
    DwgLayerArray layers;
    bool ContourLines = false;
};
