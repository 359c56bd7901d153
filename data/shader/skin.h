// Shared by SkinShader and its family.
#ifndef SKIN_H
#define SKIN_H
#endif
