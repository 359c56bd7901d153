// Reads arbitrary bytes as a picture file of the platform's codecs, as pictures and as
// interface images with their masks.
#include "retoucher/Bitmap.h"
#include "retoucher/Image.h"
#include "retoucher/fuzz/FuzzFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::wstring path = WriteFuzzInput("in.png", data, size);
    retoucher::Image picture;
    if (picture.LoadFile(path) && int64_t(picture.Width()) * picture.Height() <= 4096)
        picture.SaveFile(FromNativePath((FuzzHome() / "prog/out.bmp").string()));
    std::unique_ptr<retoucher::Bitmap> mask, dimmed;
    retoucher::Bitmap::LoadImage(path, &mask, &dimmed);
    return 0;
}
