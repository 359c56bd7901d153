// Shared by StripLightShaderG and its family.
#ifndef STRIPLIGHTGEOM_H
#define STRIPLIGHTGEOM_H
#endif
