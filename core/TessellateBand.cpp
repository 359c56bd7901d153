/*
 * Lets Tessellator fill the area between two lines and appends the result to trianglesOut, which
 * is not cleared.
 */
#include "core/TessellateBand.h"

#include "core/Tessellator.h"

void TessellateBand(const std::vector<Vec3>& a, const std::vector<Vec3>& b, std::vector<Vec3>& trianglesOut,
                    bool closed)
{
    std::vector<std::vector<Vec3>> contours;
    if (closed) {
        // The two must turn opposite ways: under the nonzero rule equal senses would merge and
        // fill the hole.
        contours.push_back(a);
        contours.push_back(b);
    } else {
        contours.emplace_back(a);
        contours.back().insert(contours.back().end(), b.begin(), b.end());
    }
    Tessellator tessellator;
    tessellator.Triangulate(contours.data(), int(contours.size()));
    for (size_t k = 0; k + 2 < tessellator.indices.size(); k += 3) {
        bool valid = true;
        for (size_t j = 0; j < 3; ++j)
            valid = valid && tessellator.indices[k + j] >= 0 &&
                    size_t(tessellator.indices[k + j]) < tessellator.vertices.size();
        // A triangle is dropped whole, so trianglesOut grows by threes.
        if (!valid)
            continue;
        for (size_t j = 0; j < 3; ++j)
            trianglesOut.push_back(tessellator.vertices[size_t(tessellator.indices[k + j])]);
    }
}
