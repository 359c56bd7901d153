#pragma once

// The guardrail's geometry: the beam's cross-section read once per process, the posts with
// their spacer blocks and bolt heads, and the beam swept along the outline.
#include "core/Vec3.h"

#include <cstdint>
#include <vector>

class Guardrail;

struct GuardrailProfile
{
    // In the section plane: x 0, y up (12 tall about 0), z the depth back from 0 at the posts.
    std::vector<Vec3> ProfilePoints;
    std::vector<Vec3> ProfileNormals;
};

inline constexpr const wchar_t* kGuardrailProfilePath = L"data\\road\\data\\guardrail.shp";
// The builders' smallest post step, the panel's lower bound: a design may hold any spacing.
inline constexpr float kMinPostSpacing = 24.0f;
// The most posts one guardrail gets, however long its outline: enough to ring the largest lot
// (36000 inches a side) at the closest spacing, where a damaged file's far outline would otherwise
// hold a rebuild for most of a second.
inline constexpr int kMaxGuardrailPosts = 6000;

GuardrailProfile& TheGuardrailProfile();
// Reads the profile file; the profile stays empty (and a line is logged) when it cannot.
void LoadGuardrailProfile();
// Normalises the sampled profile points: 12 tall about 0, the largest file x at depth 0.
void SetGuardrailProfile(const std::vector<Vec3>& sampled);

// The posts' places along the sampled outline: the ends, every corner and every spacing of plan
// distance between, thinned where two come closer than half a spacing.
std::vector<Vec3> GuardrailPostPositions(const std::vector<Vec3>& points, float spacing);
// The per-point direction towards the post side: the mean of the plan normals of the steps
// before and after.
std::vector<Vec3> GuardrailDirections(const std::vector<Vec3>& points);
// How far a post at a turn towards the post side stands out from the line (0 elsewhere).
float GuardrailCornerShift(const Vec3& toNext, const Vec3& dir);

// The generator the texture offsets are drawn from: the program's formula, its own state.
struct GuardrailRandom
{
    uint32_t seed = 0;
    float Next()
    {
        seed = seed * 214013u + 2531011u;
        return float((seed >> 16) & 0x7FFF) / 32767.0f;
    }
};

void BuildGuardrailPosts(Guardrail& guardrail, const std::vector<Vec3>& points);
void BuildGuardrailRail(Guardrail& guardrail, const std::vector<Vec3>& points);
