// Shared by GrassInstShader and its family.
#ifndef GRASSGEOM0_H
#define GRASSGEOM0_H
#endif
