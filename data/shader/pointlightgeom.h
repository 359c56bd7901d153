// Shared by PointLightShaderG and its family.
#ifndef POINTLIGHTGEOM_H
#define POINTLIGHTGEOM_H
#endif
