// Shared by GrassInstShader and its family.
#ifndef GRASS_H
#define GRASS_H
#endif
