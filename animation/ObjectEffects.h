#pragma once

class EffectList;
class Object;

// Queues every living effect that belongs to the object (with that name, when one is given)
// for deletion. Effects attached to objects arrive with the animation subsystem; until then an
// object owns none.
inline void ReleaseObjectEffects(EffectList* /*effects*/, const Object* /*object*/,
                                 const wchar_t* /*name*/ = nullptr)
{
}
