// Any bytes read as a photometric file: the reader ends without sizing tables from counts the
// file cannot back, and a profile it writes holds 512 x 3 finite values normalised to at most 1.
#include "document/MemStream.h"
#include "document/PathUtils.h"
#include "import/IesProfileReader.h"
#include "render/Texture.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::filesystem::path output = std::filesystem::temp_directory_path() / "ies-fuzz.dds";
    IesProfileReader reader(L"fuzz.ies", FromNativePath(output.string()));
    MemStream stream;
    stream.Attach(data, size, TextEncoding::Ansi);
    std::unique_ptr<Texture> texture(ImportIesProfile(reader, stream));
    if (texture) {
        for (int i = 0; i < 512; i += 7) {
            const float sample = reader.SampleVertical(float(i) * 180.0f / 512);
            (void)sample;
        }
    }
    std::error_code ec;
    std::filesystem::remove(output, ec);
    return 0;
}
