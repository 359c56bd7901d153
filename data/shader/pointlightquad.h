// The point light's full-screen variant draws one triangle over the picture.
#ifndef POINTLIGHTQUAD_H
#define POINTLIGHTQUAD_H
#endif
