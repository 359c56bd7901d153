// How far the add-ray pass looks: surfaces nearer than the self distance are the pixel's own,
// and a bounce weakens with its distance in the ray render's depth (1 = 1440 inches).
#ifndef AODIST_H
#define AODIST_H

#define GI_SELF_DISTANCE (4.0 / 1440.0)

float GIDistanceFade(float distance)
{
    return saturate(1 - distance * 0.5);
}

#endif
