/*
 * Turns a LitWaterSettings block into panel rows and into a light colour, and hands such a colour
 * on to a model's particle emitters. AddLitWaterRows only copies settings out into rows; nothing
 * here reads edited rows back. LitWaterColour depends on the current RenderContext for the hour,
 * so its result belongs to the render in progress. The three floats it fills have the form that
 * LightModelEmitters takes.
 */
#include "water/features/LitWaterRows.h"

#include "animation/ParticleEmitter.h"
#include "core/Measure.h"
#include "core/MathConst.h"
#include "core/StringTable.h"
#include "core/Vec3.h"
#include "lights/BuildStripLightBatches.h"
#include "lights/LightComponent.h"
#include "objects/ObjectTable.h"
#include "objects/properties/PropList.h"
#include "render/RenderContext.h"

namespace {
constexpr int kLitWaterGroupRow = 1, kLitWaterListRow = 13;
} // namespace

// Takes eight consecutive ids, the group's and seven more: a groupId of 50 uses 50 to 57, so a
// caller has to keep that whole span free of other rows.
void AddLitWaterRows(PropList& list, int groupId, const wchar_t* className, const LitWaterSettings& l)
{
    const int g = groupId;
    list.Set(Prop(g, StringTable::Text(10482), kLitWaterGroupRow, L"1", className, {}, 0, 0));
    list.Set(Prop::MakeTyped(g + 1, l.onTime, kLitWaterListRow, StringTable::Text(10110) + L"," +
                             StringTable::Text(10111), {}));
    list.Set(Prop::MakeColor(g + 2, l.color, StringTable::Text(6313)));
    list.Set(Prop::MakeFloat(g + 3, kValuePercent, l.brightness, 0, 1, 100, StringTable::Text(6548), 1, 100));
    list.Set(Prop::MakeFloat(g + 4, kValueKelvin, l.temperature, 0, 1000, 10000, StringTable::Text(10108), 1000,
                             10000));
    list.Set(Prop::MakeTyped(g + 5, l.effect, kLitWaterListRow, StringTable::Text(10112) + L"," +
                             StringTable::Text(10113), {}));
    list.Set(Prop::MakeFloat(g + 6, kValuePercent, l.effectSpeed, 0, 10, 1000, StringTable::Text(10114), 10, 1000));
    list.Set(Prop::MakeFloat(g + 7, kValueTime, l.effectOffset, 2, 0, 120, StringTable::Text(10115), 0, 120));
}

void LitWaterColour(const LitWaterSettings& l, bool editing, float out[3], float factor)
{
    // Cleared before the early return, so that a missing render context or a light that is off
    // leaves black, not whatever the caller's array held.
    out[0] = out[1] = out[2] = 0;
    const RenderContext* context = RenderContext::Current();
    if (!context || !IsOnAtHour(l.onTime, context->lighting.hour))
        return;
    // LightColorAt fills two colours; display is there only to satisfy the call, and intensity
    // alone is passed out.
    Vec3 intensity{0, 0, 0}, display{0, 0, 0};
    // Brightness is a percentage: 100 with the default factor of 4 becomes 1 * pi * 4, about
    // 12.57, and 50 becomes about 6.28.
    LightColorAt(l.color, l.brightness / 100.0f * kPi * factor, l.temperature, l.effect, l.effectSpeed,
                 l.effectOffset, editing, intensity, display);
    out[0] = intensity.x;
    out[1] = intensity.y;
    out[2] = intensity.z;
}

void LightModelEmitters(const std::vector<ObjectHandle>& effects, const float light[3])
{
    // Handles are resolved anew on each call, so one whose object no longer resolves is skipped.
    // The kind tests have to come before the static_cast, which checks nothing itself.
    for (const ObjectHandle& handle : effects)
        if (Control* effect = ObjectTable::ResolveHandle(handle))
            if (effect->IsKindOf(Effect::kClassId) && effect->IsKindOf(ParticleEmitter::kClassId))
                static_cast<ParticleEmitter*>(effect)->SetLightColor(light);
}
