// Shared by GrassInstShader and its family.
#ifndef RANDOM_H
#define RANDOM_H
#endif
