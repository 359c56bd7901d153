// Shared by SmaaShader and its family.
#ifndef SMAA_H
#define SMAA_H
#endif
