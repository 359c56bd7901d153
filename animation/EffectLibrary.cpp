#include "animation/EffectLibrary.h"

#include "animation/Effect.h"
#include "core/TextCompare.h"
#include "objects/Object.h"
#include "objects/ObjectTable.h"

void EffectLibrary::AddDefinition(std::wstring_view name, std::wstring_view type)
{
    m_types[std::wstring(name)] = type;
}

Effect* EffectLibrary::CreateEffect(std::wstring_view name, const Vec3& position,
                                    const Vec3& direction, Object* owner) const
{
    auto it = m_types.find(name);
    if (it == m_types.end())
        return nullptr;
    int classId = 0;
    if (EqualNoCase(it->second, L"Particle"))
        classId = ClassIds::ParticleEmitter;
    else if (EqualNoCase(it->second, L"Sound"))
        classId = ClassIds::SoundEffect;
    else if (EqualNoCase(it->second, L"Fire"))
        classId = ClassIds::FireEffect;
    else
        return nullptr;
    auto* effect = static_cast<Effect*>(ObjectTable::CreateControl(classId));
    if (!effect)
        return nullptr;
    effect->Name = name;
    effect->Position = position;
    effect->Direction = direction;
    effect->Owner = owner ? owner->Handle() : kNoHandle;
    return effect;
}
