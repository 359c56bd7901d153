#pragma once

// The slab test of Woo's fast ray-box intersection, in float or double: the plane of the axis
// with the largest entry parameter is entered first. An origin inside the box hits at once;
// an entry parameter below minT or at maxT or beyond misses; the hit point must lie within
// tolerance of the box on the other two axes. hit, when given, receives the entry point.
template <class T>
bool RayBoxSlab(const T lo[3], const T hi[3], const T o[3], const T d[3], T minT, T maxT,
                T tolerance, T* hit)
{
    T candidate[3] = {0, 0, 0};
    bool middle[3];
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        middle[i] = false;
        if (o[i] < lo[i]) {
            candidate[i] = lo[i];
            inside = false;
        } else if (o[i] > hi[i]) {
            candidate[i] = hi[i];
            inside = false;
        } else {
            middle[i] = true;
        }
    }
    if (inside) {
        if (hit)
            for (int i = 0; i < 3; ++i)
                hit[i] = o[i];
        return true;
    }
    T t[3];
    for (int i = 0; i < 3; ++i)
        t[i] = !middle[i] && d[i] != T(0) ? (candidate[i] - o[i]) / d[i] : T(-1);
    int k = t[1] > t[0] ? 1 : 0;
    if (t[2] > t[k])
        k = 2;
    if (t[k] < minT || t[k] >= maxT)
        return false;
    T p[3];
    for (int i = 0; i < 3; ++i) {
        if (i == k) {
            p[i] = candidate[i];
            continue;
        }
        p[i] = o[i] + t[k] * d[i];
        if (p[i] < lo[i] - tolerance || p[i] > hi[i] + tolerance)
            return false;
    }
    if (hit)
        for (int i = 0; i < 3; ++i)
            hit[i] = p[i];
    return true;
}
