#pragma once

// The effect definitions of "data\effect\" (one text file each, "name=value" lines) and the
// factory that makes effects from them. One library per design, read when the design is made.
#include "core/Vec3.h"
#include "render/shaders/SoundEffect.h"

#include <string>
#include <string_view>
#include <vector>

class Effect;
class Object;

// A definition's keys and values; keys compare without regard to case.
using EffectDefinition = SoundDefinition;

struct EffectDefinitionEntry
{
    std::wstring name;
    EffectDefinition keys;
};

class EffectLibrary
{
public:
    // Every text file of "data\effect\", in the order the file system lists them; a file that
    // does not read is left out.
    void Load();
    // A definition of the name and type, as a file holding only "Type=<type>" would give, ahead
    // of those read from files.
    void AddDefinition(std::wstring_view name, std::wstring_view type);
    // The first definition of the name, without regard to case; null when there is none.
    const EffectDefinition* Find(std::wstring_view name) const;
    // The definition's "Type"; empty when the definition or the key is missing.
    std::wstring GetType(std::wstring_view name) const;
    // A new effect of the definition's type, initialised from it at the position, or null for
    // no definition, a type the factory does not make, or a fire while fires are off.
    Effect* CreateEffect(std::wstring_view name, const Vec3& position, const Vec3& normal, Object* owner) const;

    const std::vector<EffectDefinitionEntry>& Entries() const { return m_entries; }

private:
    std::vector<EffectDefinitionEntry> m_entries;
};

// A definition's value of the key; null when missing.
const std::wstring* FindEffectKey(const EffectDefinition& definition, std::wstring_view key);
// A number of the definition ("%f"); the fallback when missing or not finite.
float EffectKeyFloat(const EffectDefinition& definition, std::wstring_view key, float fallback);
int EffectKeyInt(const EffectDefinition& definition, std::wstring_view key, int fallback);
// A "%f,%f,%f" vector (missing components stay as the fallback's).
Vec3 EffectKeyVec3(const EffectDefinition& definition, std::wstring_view key, const Vec3& fallback);
