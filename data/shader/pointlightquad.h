// Shared by PointLightShaderQ and its family.
#ifndef POINTLIGHTQUAD_H
#define POINTLIGHTQUAD_H
#endif
