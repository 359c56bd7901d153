// The spot light's full-screen variant draws one triangle over the picture.
#ifndef SPOTLIGHTQUAD_H
#define SPOTLIGHTQUAD_H
#endif
