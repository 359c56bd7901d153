// Shared by GrassInstShader and its family.
#ifndef GRASSGEOM1_H
#define GRASSGEOM1_H
#endif
