#pragma once

#include <cstdint>

// Base of all design objects. This is the part of the class the geometry core reads; the
// object model grows it into the full base (handles, persistence, properties, shapes).
class Object
{
public:
    // State bits (one word per object).
    enum StateBits : uint32_t {
        StateSelected = 0x1,
        StateCastsShadows = 0x4,
        StateNoSelectAll = 0x8,
        StateSaved = 0x10,
        StateSingleInstance = 0x20,
        StateHighlighted = 0x40,
        StateHidden = 0x80,
        StateLocked = 0x100,
        StateNotBuilt = 0x200,
        StateDirtiesAccents = 0x400,
        StateGroundLike = 0x800,  // others build on it: patios, roads, sidewalks, pool accessories
        StateModelsStandOn = 0x1000,
        StateRemoved = 0x2000,
        StateInList = 0x8000,
        StatePerspective = 0x10000,
        StateMaterialList = 0x20000,
        StateSnowPass = 0x100000,
    };

    virtual ~Object() = default;

    // True only for the design's terrain.
    virtual bool IsTerrain() const { return false; }

    uint32_t GetState() const { return m_state; }
    bool HasState(uint32_t bits) const { return (m_state & bits) != 0; }
    void SetStateBits(uint32_t bits, bool on) { m_state = on ? (m_state | bits) : (m_state & ~bits); }

protected:
    uint32_t m_state = 0;
};
