// Shared by SpotLightShaderG and its family.
#ifndef SPOTLIGHTGEOM_H
#define SPOTLIGHTGEOM_H
#endif
