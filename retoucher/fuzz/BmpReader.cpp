// Reads arbitrary bytes as a BMP file of the interface.
#include "retoucher/Bitmap.h"
#include "retoucher/fuzz/FuzzFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::wstring path = WriteFuzzInput("data/ui/in.bmp", data, size);
    const auto bitmap = retoucher::Bitmap::FromBmpFile(path);
    if (!bitmap->IsNull())
        bitmap->GetPixels();
    return 0;
}
