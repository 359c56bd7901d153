/*
 * Loads the picture as a CPU image with the record's adjustments and saves it.
 */
#include "render/TextureExport.h"

#include "core/ImageFiles.h"
#include "platform/texkit/TexImage.h"
#include "render/Texture.h"
#include "render/TextureSpec.h"

bool ExportTextureImage(const std::wstring& destination, const std::wstring& textureName, const TextureSpec* spec)
{
    TextureSpec record = spec ? *spec : TextureSpec();
    record.path = textureName;
    Texture picture(FormatTextureSpec(record), kTexCpuOnly);
    picture.Load();
    // Load falls back to the default picture; without kTexLoaded that one would be exported under
    // the wanted name.
    if (!(picture.flags & kTexLoaded) || !picture.image)
        return false;
    return SaveImageFile(destination, *picture.image);
}
