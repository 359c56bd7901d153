// Any bytes handed over as a texture file read as a drawing or are refused cleanly; a drawing
// read draws its whole and a part of it within the picture.
#include "document/MemStream.h"
#include "import/DwgDrawing.h"
#include "import/DwgTexture.h"
#include "platform/draw/DrawBitmap.h"
#include "platform/draw/DrawContext.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MemStream stream;
    stream.Attach(data, size, TextEncoding::Raw);
    DwgTexture texture(L"fuzz.bft");
    const bool read = texture.ReadDocument(stream);
    if (read != (texture.drawing && texture.drawing->IsLoaded()))
        std::abort();
    if (!read)
        return 0;
    DrawBitmap picture(64, 32);
    picture.Fill(Rgb(255, 255, 255));
    DrawContext dc(picture);
    const float size2[2] = {texture.drawing->widthInches, texture.drawing->heightInches};
    const float whole[4] = {0, 0, size2[0], size2[1]};
    const float part[4] = {size2[0] * 0.25f, size2[1] * 0.5f, size2[0] * 0.2500001f, size2[1]};
    const int32_t pixels[2] = {64, 32};
    texture.DrawDocument(dc, whole, size2, pixels);
    texture.DrawDocument(dc, part, size2, pixels);
    return 0;
}
