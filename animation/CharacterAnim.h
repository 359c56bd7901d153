#pragma once

// One clip variant of a character action, measured on the model it plays on: whether its root
// bone carries the character forward, how far one cycle goes and the space the model sweeps.
#include "core/Box3.h"
#include "core/ResourceRef.h"

#include <memory>
#include <string>
#include <vector>

class Anim;
class Model;

class CharacterAnim
{
public:
    // Root travel from which a clip walks rather than idles, in inches.
    static constexpr float kMinTravel = 6.0f;
    // Sweeps measure at most this much of a clip: a 32-bit millisecond length is 49 days.
    static constexpr float kMaxSweptSeconds = 300.0f;

    static std::unique_ptr<CharacterAnim> Create(Model* model, const std::wstring& clipPath);
    // Whether the track name is one of the skeleton roots (compared without regard to case).
    static bool IsRootBoneName(const std::wstring& name);

    Anim* GetClip() const;

    ResourceRef clip;
    Box3 sweepBounds = kEmptyBox3;
    bool moves = false;
    float rootTravel = 0.0f;
    std::vector<std::wstring> chain;
    // The clip times at which the sweep was measured (kept for the measurement's users).
    std::vector<float> sweepTimes;
};
