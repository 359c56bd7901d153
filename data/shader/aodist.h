// Shared by GIAddRayShader and its family.
#ifndef AODIST_H
#define AODIST_H
#endif
