// Shared by StripLightShaderQ and its family.
#ifndef STRIPLIGHTQUAD_H
#define STRIPLIGHTQUAD_H
#endif
