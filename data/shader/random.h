// Shared by the grass programs: a white-noise value of an integer cell, of our own hash.
#ifndef RANDOM_H
#define RANDOM_H

uint GrassHash(uint2 cell, uint seed)
{
    uint n = cell.x * 73856093u ^ cell.y * 19349663u ^ seed * 83492791u;
    n = (n ^ (n >> 13)) * 1274126177u;
    return n ^ (n >> 16);
}

// 0 (inclusive) to 1 (exclusive).
float GrassRandom(uint2 cell, uint seed)
{
    return float(GrassHash(cell, seed) & 0xFFFFu) / 65536.0;
}

#endif
