// Shared by SpotLightShaderQ and its family.
#ifndef SPOTLIGHTQUAD_H
#define SPOTLIGHTQUAD_H
#endif
