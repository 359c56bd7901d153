// The point light's box: the unit cube grown to the range about the light.
#ifndef POINTLIGHTGEOM_H
#define POINTLIGHTGEOM_H
#endif
