// Shared by TileGIBaseShader and its family.
#ifndef GIINC_H
#define GIINC_H
#endif
