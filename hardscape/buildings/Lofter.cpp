/*
 * Builds the swept surface ring by ring: each rail point gets a transformed copy of the profile,
 * and each pair of neighbouring rings is joined by quads handed to the section meshes. Only the
 * last two rings are kept, together with the running distances that drive u. Creased corners get
 * their normals turned per quad, while pinched spots are merely noted during the sweep. A second
 * pass over the meshes averages the normals there, so it has to come after the last quad.
 */
#include "hardscape/buildings/Lofter.h"
#include "render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace {
// Turns a direction about the vertical: +x goes to (cos a, 0, -sin a).
Vec3 TurnAboutVertical(const Vec3& v, float a)
{
    const float c = std::cos(a), s = std::sin(a);
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

bool WithinEach(const Vec3& a, const Vec3& b, float tolerance)
{
    return std::fabs(a.x - b.x) < tolerance && std::fabs(a.y - b.y) < tolerance &&
           std::fabs(a.z - b.z) < tolerance;
}

// With the default scale of 0.027777778, a distance of 36 gives u = 1 in modes 0 and 2, and -1 in
// mode 1.
float BaseU(int mode, float a, float b, float c, float scale)
{
    switch (mode) {
    case 0: return a * scale;
    case 1: return -b * scale;
    case 2: return c * scale;
    default: return 0;
    }
}

// How far a mitred ring leans along the segment, in texture units.
float LeanU(int mode, float along, float scale)
{
    switch (mode) {
    case 0:
    case 2: return along * scale;
    case 1: return -along * scale;
    default: return 0;
    }
}
} // namespace

void Lofter::Build(const std::vector<LoftSection>& sections, const std::vector<MeshVertex>& profile,
                   const std::vector<Vec3>& railA, const std::vector<Vec3>& railB,
                   const std::vector<uint8_t>& cornerFlags, bool closed, float profileWidth,
                   LoftDistances* distances)
{
    const size_t n = railA.size(), m = profile.size();
    // Short rails or flags would be read past their ends: such a loft builds nothing.
    if (n < 2 || m < 2 || railB.size() < n || cornerFlags.size() < n)
        return;
    float w = profileWidth != 0 ? profileWidth : std::fabs(profile.back().position.x - profile.front().position.x);
    // The lower bound keeps the division by w finite for an upright profile, whose ends share one
    // x.
    w = std::max(w, 0.1f);

    std::vector<size_t> entry(sections.size(), 0);
    std::vector<std::vector<Vec3>> pinches(sections.size());
    for (size_t s = 0; s < sections.size(); ++s) {
        const Mesh* mesh = sections[s].mesh;
        // Remembers where this build's vertices begin, so that the smoothing at the end leaves
        // geometry already in the mesh alone.
        entry[s] = mesh && !mesh->Vertices().empty() ? mesh->weldVertices.size() : 0;
    }
    std::vector<Vec3> across(n);
    std::vector<float> width(n);
    for (size_t i = 0; i < n; ++i) {
        across[i] = railB[i] - railA[i];
        width[i] = Length(across[i]);
        // Rails that meet have no direction across; the near-zero vector is left as it is.
        if (width[i] > kEpsilon)
            Vec3Normalize(across[i]);
    }
    // Starts from the caller's distances, or from 0 without them. An early return above leaves the
    // caller's values unchanged.
    float a = distances ? distances->alongA : 0, b = distances ? distances->alongB : 0,
          c = distances ? distances->mean : 0;

    std::vector<MeshVertex> previous(m), current(m);
    float previousAngle = 0;
    // A closed path takes one more pass, which returns to rail point 0. The rails must not repeat
    // their first point for this.
    const size_t passes = closed ? n + 1 : n;
    for (size_t i = 0; i < passes; ++i) {
        const size_t j = i < n ? i : 0;
        const float angle = HeadingAngle(-across[j]);
        // The stretch makes the profile span the rails exactly: with w = 2 and rails 3 apart, sx
        // is 1.5 and profile x = -2 lands 3 away from rail A, on rail B. Heights are not
        // stretched.
        const float sx = width[j] / w, cs = std::cos(angle), sn = std::sin(angle);
        const Mat4 ring = {{sx * cs, 0, -sx * sn, 0, 0, 1, 0, 0, sn, 0, cs, 0, railA[j].x,
                            railA[j].y, railA[j].z, 1}};
        for (size_t k = 0; k < m; ++k) {
            const Vec3 p = profile[k].position, nv = profile[k].normal;
            current[k] = profile[k];
            current[k].position = {p.x * ring[0] + p.y * ring[4] + p.z * ring[8] + ring[12],
                                   p.x * ring[1] + p.y * ring[5] + p.z * ring[9] + ring[13],
                                   p.x * ring[2] + p.y * ring[6] + p.z * ring[10] + ring[14]};
            current[k].normal = {nv.x * ring[0] + nv.y * ring[4] + nv.z * ring[8],
                                 nv.x * ring[1] + nv.y * ring[5] + nv.z * ring[9],
                                 nv.x * ring[2] + nv.y * ring[6] + nv.z * ring[10]};
        }
        // The first ring has no segment behind it and only serves as the start of the next pass.
        if (i == 0) {
            previous.swap(current);
            previousAngle = angle;
            continue;
        }

        const size_t p = i - 1;
        const Vec3 dA = railA[j] - railA[p], dB = railB[j] - railB[p];
        const float lenA = Length(dA), lenB = Length(dB);
        const float a2 = a + lenA, b2 = b + lenB, c2 = c + (lenA + lenB) / 2;
        Vec3 t = dA + dB;
        if (Length(t) > kEpsilon)
            Vec3Normalize(t);
        const bool creaseP = cornerFlags[p] != 0, creaseJ = cornerFlags[j] != 0;
        // The heading a ring would have if it stood square to this segment; its difference from
        // the ring's own angle is the mitre.
        const float side = HeadingAngle({t.z, -t.y, -t.x});

        for (size_t s = 0; s < sections.size(); ++s) {
            const LoftSection& sec = sections[s];
            if (!sec.mesh)
                continue;
            const int first = std::max(sec.first, 0);
            const int last = std::min(sec.last, static_cast<int>(m) - 1);
            const int mode = sec.texMode;
            const float base = BaseU(mode, a, b, c, sec.texScale);
            for (int k = first; k <= last; ++k) {
                // Later rings already carry the u they were given as the current ring of the pass
                // before.
                if (p == 0)
                    previous[k].u = base;
                // The lean depends on the segment's direction, so a creased ring is measured anew
                // for the segment that leaves it. In mode 0 at the default scale, a point 18 ahead
                // of rail A along the segment gets 0.5 more.
                if (creaseP)
                    previous[k].u = base + LeanU(mode, Dot(t, previous[k].position - railA[p]), sec.texScale);
                // On the closing pass u keeps growing instead of falling back to its start: a loop
                // of 72 along rail A ends at 2 in mode 0 at the default scale.
                current[k].u = BaseU(mode, a2, b2, c2, sec.texScale);
                if (creaseP || creaseJ)
                    current[k].u += LeanU(mode, Dot(t, current[k].position - railA[j]), sec.texScale);
            }
            for (int k = first; k < last; ++k) {
                // A profile may repeat a point to give it a second normal; the zero-width strip
                // between the two is left out.
                if (WithinEach(profile[k].position, profile[k + 1].position, 0.01f))
                    continue;
                // These are copies: turning normals here must not alter the rings, because the
                // next segment starts from the same ring with a different turn.
                MeshVertex q[4] = {previous[k], current[k], current[k + 1], previous[k + 1]};
                auto crease = [](MeshVertex& v, float by) {
                    v.normal = TurnAboutVertical(v.normal, by);
                    if (Length(v.normal) > kEpsilon)
                        Vec3Normalize(v.normal);
                };
                if (creaseP) {
                    crease(q[0], side - previousAngle);
                    crease(q[3], side - previousAngle);
                }
                if (creaseJ) {
                    crease(q[1], side - angle);
                    crease(q[2], side - angle);
                }
                if (mode == 3) {
                    for (MeshVertex& v : q) {
                        const Vec3& x = v.position;
                        const Mat4& tm = sec.texMatrix;
                        // Replaces the running u and the profile's v by a projection of the final
                        // position.
                        v.u = x.x * tm[0] + x.y * tm[4] + x.z * tm[8] + tm[12];
                        v.v = x.x * tm[1] + x.y * tm[5] + x.z * tm[9] + tm[13];
                    }
                }
                if (!creaseP && !creaseJ) {
                    // Rings that meet in one point but face different ways pinch the surface:
                    // their normals are averaged once the loft is built.
                    auto pinched = [](const MeshVertex& x, const MeshVertex& y) {
                        return WithinEach(x.position, y.position, 0.001f) &&
                               !WithinEach(x.normal, y.normal, 0.001f);
                    };
                    if (pinched(q[0], q[1]))
                        pinches[s].push_back(q[0].position);
                    if (pinched(q[3], q[2]))
                        pinches[s].push_back(q[2].position);
                }
                sec.mesh->AddQuad(q[0], q[1], q[2], q[3]);
            }
        }
        a = a2;
        b = b2;
        c = c2;
        previous.swap(current);
        previousAngle = angle;
    }

    for (size_t s = 0; s < sections.size(); ++s) {
        if (pinches[s].empty())
            continue;
        Mesh& mesh = *sections[s].mesh;
        // Works on a copy and hands it back whole once all pinches of this mesh are averaged.
        std::vector<MeshVertex> smoothed = mesh.weldVertices;
        for (const Vec3& pinch : pinches[s]) {
            Vec3 sum{0, 0, 0};
            std::vector<size_t> found;
            for (size_t v = entry[s]; v < smoothed.size(); ++v) {
                if (WithinEach(smoothed[v].position, pinch, kEpsilon)) {
                    found.push_back(v);
                    sum += smoothed[v].normal;
                }
            }
            if (Length(sum) > kEpsilon)
                Vec3Normalize(sum);
            for (size_t v : found)
                smoothed[v].normal = sum;
        }
        mesh.ReplaceVertices(smoothed);
    }

    // Lets a following loft continue the texture where this one ended.
    if (distances)
        *distances = {a, b, c};
}
