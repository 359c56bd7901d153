#include "import/DwgShapeDlgOptions.h"

#include "core/TextUtil.h"
#include "document/PersistStream.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

// A flag is on when its key is there with a whole number above 0.
bool ReadFlag(PersistStream& stream, const wchar_t* key)
{
    int32_t v = 0;
    return stream.ReadInt(key, v) && v > 0;
}

}  // namespace

void SaveDwgLayers(PersistStream& stream, const DwgLayerArray& layers)
{
    stream.WriteInt(L"NumLayers", int32_t(std::min<size_t>(layers.size(), 2147483647u)));
    for (const DwgLayer& layer : layers) {
        stream.WriteString(L"N", layer.name);
        stream.WriteInt(L"V", layer.visible ? 1 : 0);
    }
}

void LoadDwgLayers(PersistStream& stream, DwgLayerArray& layers)
{
    layers.clear();
    int32_t count = 0;
    if (!stream.ReadInt(L"NumLayers", count))
        return;
    count = std::clamp(count, 0, DwgShapeDlgOptions::kMaxLayers);
    for (int32_t i = 0; i < count; ++i) {
        DwgLayer layer;
        if (!stream.ReadString(L"N", layer.name))
            layer.name.clear();
        layer.visible = ReadFlag(stream, L"V");
        layers.push_back(std::move(layer));
    }
}

void DwgShapeDlgOptions::Save(PersistStream& stream) const
{
    stream.WriteInt(L"SrcVisible", SrcVisible ? 1 : 0);
    stream.WriteInt(L"DestExisting", DestExisting ? 1 : 0);
    stream.WriteString(L"DestName", DestName);
    stream.WriteInt(L"UseDrawingColor", UseDrawingColor ? 1 : 0);
    stream.WriteInt(L"JoinLines", JoinLines ? 1 : 0);
    stream.WriteValue(L"JoinTol", FloatToText(JoinTol, 0));
    stream.WriteUnsigned(L"Color", Color);
    stream.WriteInt(L"ContourLines", ContourLines ? 1 : 0);
    SaveDwgLayers(stream, layers);
}

void DwgShapeDlgOptions::Load(PersistStream& stream)
{
    SrcVisible = ReadFlag(stream, L"SrcVisible");
    DestExisting = ReadFlag(stream, L"DestExisting");
    if (!stream.ReadString(L"DestName", DestName))
        DestName.clear();
    UseDrawingColor = ReadFlag(stream, L"UseDrawingColor");
    JoinLines = ReadFlag(stream, L"JoinLines");
    float tolerance = 0.0f;
    JoinTol = stream.ReadFloat(L"JoinTol", tolerance) ? ClampJoinTol(tolerance) : 0.0f;
    uint32_t colour = 0;
    Color = stream.ReadUnsigned(L"Color", colour) ? colour : 0;
    ContourLines = ReadFlag(stream, L"ContourLines");
    LoadDwgLayers(stream, layers);
}

float DwgShapeDlgOptions::ClampJoinTol(float inches)
{
    if (!std::isfinite(inches))
        return 0.0f;
    return std::clamp(inches, 0.0f, kMaxJoinTol);
}

std::wstring DwgShapeDlgOptions::CleanLayerName(const std::wstring& name)
{
    std::wstring kept;
    for (wchar_t c : name)
        if (!std::wcschr(L"/\\:*\"<>|?", c))
            kept.push_back(c);
    const size_t first = kept.find_first_not_of(L' ');
    if (first == std::wstring::npos)
        return {};
    const size_t last = kept.find_last_not_of(L' ');
    return kept.substr(first, last - first + 1);
}
