// Reads arbitrary bytes as a TGA picture, and writes back what loaded.
#include "retoucher/Image.h"
#include "retoucher/TgaFile.h"
#include "retoucher/fuzz/FuzzFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::wstring path = WriteFuzzInput("in.tga", data, size);
    retoucher::Image picture;
    retoucher::TgaFile file;
    if (file.Read(path, picture) && int64_t(picture.Width()) * picture.Height() <= 4096)
        picture.SaveFile(FromNativePath((FuzzHome() / "prog/out.tga").string()));
    return 0;
}
