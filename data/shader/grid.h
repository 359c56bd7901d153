// Shared by GridShader and its family.
#ifndef GRID_H
#define GRID_H
#endif
