#pragma once

// Rocks along the flagged edges of a closed outline (data channel 0 of an edge's start point
// above 0), with the totals the material list shows.
#include "core/Vec3.h"

#include <vector>

class Model;
class Shape;
struct ObjectMaterial;

// The runs of consecutive flagged samples of the outline's sampled polygon, each closed off by
// the sample after it (sample 0 after the last); runs never join across the end of the list.
std::vector<std::vector<Vec3>> FlaggedEdgeRuns(const Shape& outline);
void BuildRockBorderEdges(Model* model, const ObjectMaterial& material, const Shape& outline, float rockSize,
                          bool smooth, float& borderLength, float& rockVolume);
// The same rocks as a pond lays them along its bank.
inline void BuildRockBank(Model* model, const ObjectMaterial& material, const Shape& outline,
                          float rockSize, bool smooth, float& borderLength, float& rockVolume)
{
    BuildRockBorderEdges(model, material, outline, rockSize, smooth, borderLength, rockVolume);
}
// The rock material of a rock-bordered outline (ponds, streams): its rows from the base id in the
// owner class's panel, its picker on the rock folders and the picture it starts with.
void SetUpRockMaterial(ObjectMaterial& material, int baseId, int classId, const wchar_t* folders,
                       const wchar_t* texture);
