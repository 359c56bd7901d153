#pragma once

// The fence the landscape wizard puts around the lot: round the back of the lot from one wall of
// the house to the other, or the whole lot when the house stands clear of its edges.
#include "core/Vec2.h"
#include "core/Vec3.h"

#include <string>
#include <vector>

class Fence;
class Object;

// The plan outlines (y = 0) of the buildings and decks among the objects, as last rebuilt.
void CollectHouseOutlines(const std::vector<Object*>& objects, std::vector<std::vector<Vec3>>& out);

// The fence's points for a lot of fenceLot (width, length) centred on lotCentre; empty when every
// lot corner lies inside the house.
std::vector<Vec3> WizardFencePoints(const std::vector<std::vector<Vec3>>& outlines, const Vec2& fenceLot,
                                    const Vec3& lotCentre);

// A new fence in the style (which becomes the fence defaults' style), null when no fence fits.
// fenceLot is the landscape wizard's fence lot size.
Fence* BuildWizardFence(const std::wstring& fenceStyle, const std::vector<Object*>& houseObjects,
                        const Vec3& lotCentre, const Vec2& fenceLot);
