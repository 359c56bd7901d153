// Shared by StringBulbShader and its family.
#ifndef STRINGLIGHT_H
#define STRINGLIGHT_H
#endif
