#pragma once

#include "core/Vec3.h"

#include <map>
#include <string>
#include <string_view>

class Effect;
class Object;

// The named effect definitions and the factory that makes effects from them. The definition
// files of "data\effect\" are read with the animation subsystem; until then definitions are
// added by name and type ("Particle", "Sound", "Fire").
class EffectLibrary
{
public:
    void AddDefinition(std::wstring_view name, std::wstring_view type);
    // A new effect of the definition's type at the position, or null when the library has no
    // such definition or type.
    Effect* CreateEffect(std::wstring_view name, const Vec3& position, const Vec3& direction,
                         Object* owner) const;

private:
    std::map<std::wstring, std::wstring, std::less<>> m_types;
};
