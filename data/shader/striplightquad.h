// The strip light's full-screen variant draws one triangle over the picture.
#ifndef STRIPLIGHTQUAD_H
#define STRIPLIGHTQUAD_H
#endif
