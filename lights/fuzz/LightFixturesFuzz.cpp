// A light fixture's keys come from designs, the clipboard and undo: any text must load into each
// of the four fixtures, which then rebuild and save without harm, with light settings that
// stay in their ranges (a beam or range that is no number would size the shadow map from
// nothing), and what they save must load again alike.
#include "document/PersistStream.h"
#include "document/fuzz/FuzzHome.h"
#include "lights/BuildingLight.h"
#include "lights/Light.h"
#include "lights/PoolLight.h"
#include "lights/StreetLight.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

void Check(const LightComponent& c)
{
    if (!(c.Range >= 4 && c.Range <= 1200) || !(c.BeamAngle >= 10 && c.BeamAngle < 160) ||
        !(c.Falloff >= 0 && c.Falloff <= 100) || !std::isfinite(c.Brightness) || c.Brightness < 0 ||
        !std::isfinite(c.Temperature) || !std::isfinite(c.EffectSpeed) || !std::isfinite(c.EffectOffset))
        std::abort();
    const float range = c.EffectiveRange();
    if (!std::isfinite(range) || range < 4)
        std::abort();
    for (const auto& e : c.Emitters)
        if (!std::isfinite(e->ShadowDistance) || !std::isfinite(e->ConeScale))
            std::abort();
}

void Same(const Object& a, const Object& b)
{
    for (int id = LightComponent::kFirstRow; id <= LightComponent::kLastRow; ++id) {
        std::wstring x, y;
        a.GetProperty(id, x);
        b.GetProperty(id, y);
        if (x != y)
            std::abort();
    }
}

template <class T>
void RoundTrip(const std::wstring& text)
{
    PersistStream in(text);
    T object;
    object.Load(in);
    object.Rebuild();
    Check(object.light);
    PersistStream out;
    object.Save(out);
    PersistStream again(out.Text());
    T copy;
    copy.Load(again);
    Check(copy.light);
    Same(object, copy);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Scene& scene = FuzzScene();
    {
        std::wstring text;
        text.reserve(size);
        for (size_t i = 0; i < size; ++i)
            text += wchar_t(data[i]);
        RoundTrip<Light>(text);
        RoundTrip<PoolLight>(text);
        RoundTrip<StreetLight>(text);
        RoundTrip<BuildingLight>(text);
    }
    EndFuzzInput(scene);
    return 0;
}
