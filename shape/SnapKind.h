#pragma once

// What a snap found. The bit value is also the order of preference: a higher kind always beats
// a lower one.
enum SnapKind : unsigned
{
    SnapNone = 0,
    SnapGrid = 1,
    SnapEdge = 2,
    SnapTangent = 4,
    SnapExtension = 8,
    SnapPerpendicular = 16,
    SnapMidpoint = 32,
    SnapPoint = 64,
    SnapCenter = 128,
    SnapArc = 256,
};

// Which coordinate a snapped point must keep: -1 none, 0 the cursor's z, 2 the cursor's x.
enum AxisLock : int
{
    AxisLockNone = -1,
    AxisLockKeepZ = 0,
    AxisLockKeepX = 2,
};
