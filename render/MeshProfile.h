#pragma once

#include "core/MeshVertex.h"
#include "core/Vec3.h"
#include <cstdint>
#include <vector>

// One cross-section of a modelled strip piece: vertices of equal x, ordered across the piece.
struct MeshProfileRow
{
    std::vector<MeshVertex> vertices;
    uint32_t tag = 0;
};

// A modelled piece of a strip object (a sidewalk's straight, driveway or ramp piece) as a stack
// of cross-sections, which the strip builders copy, scaled and moved, to stretch the piece along
// a path. The piece must be a regular grid: every cross-section has as many vertices.
class MeshProfile
{
public:
    MeshProfile() = default;
    ~MeshProfile();
    MeshProfile(const MeshProfile&) = delete;
    MeshProfile& operator=(const MeshProfile&) = delete;

    // From the vertices of one piece, placed to start at the origin. A piece that is not a
    // regular grid gives no rows.
    void Build(const std::vector<MeshVertex>& vertices);
    // Appends a copy of every row scaled to the target size and moved by the offset, with the
    // caller's tag and u, v of one repeat per 36 along and 60 across. The caller owns them.
    void Instantiate(std::vector<MeshProfileRow*>& output, const Vec3& targetSize,
                     const Vec3& offset, uint32_t tag) const;
    void DeleteRows();

    std::vector<MeshProfileRow*> rows;
    bool owns = true;
    Vec3 size{0, 0, 0};               // extent of the source vertices
    std::vector<bool> segmentKinds;   // per run of cross-section segments: true when across
    std::vector<int32_t> segmentRuns; // per cross-section vertex: its run number
};
