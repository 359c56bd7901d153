#include "render/TextureDisplayName.h"

std::wstring GetTextureDisplayName(const std::wstring& texture) { return texture; }
