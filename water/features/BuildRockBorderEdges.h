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
