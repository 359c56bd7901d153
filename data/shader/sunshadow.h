// Shared by WaterPoolShader and its family.
#ifndef SUNSHADOW_H
#define SUNSHADOW_H
#endif
