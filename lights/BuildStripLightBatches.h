#pragma once

// The light volumes of a lit path (strip lights, string lights): the path cut into batches of
// at most 512 segments, each beam turned about the path by its point's rotation, one lit box
// for them all grown by the end range.
#include "core/Box3.h"
#include "core/Vec3.h"

#include <cstdint>
#include <vector>

class StripLightBatchList;

// Rotations in radians, one per point; flags mark the points that are control points. Ranges
// in inches, beam in radians. Returns the lit box (empty with fewer than two points).
Box3 BuildStripLightBatches(const std::vector<Vec3>& points, const std::vector<float>& rotations,
                            const std::vector<uint8_t>& flags, float startRange, float endRange,
                            float beamAngle, StripLightBatchList& list);

// The phase of the day of each hour 0..23 that the lights' on-time settings test.
extern const int DayPhaseByHour[24];
// Whether a light of the on-time setting (0 Off, 1 Night, 2 Dusk to dawn, 3 Always) is on at
// the hour (values outside 0..23 count as 23).
bool IsOnAtHour(int onTime, float hour);
