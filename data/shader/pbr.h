// Shared by SnowShader and its family.
#ifndef PBR_H
#define PBR_H
#endif
