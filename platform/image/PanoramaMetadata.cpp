#include "platform/image/PanoramaMetadata.h"

#include <exiv2/exiv2.hpp>

#include <mutex>
#include <system_error>

namespace image {
namespace {

constexpr const char* kGPanoNamespace = "http://ns.google.com/photos/1.0/panorama/";

void RegisterNamespace()
{
    static std::once_flag once;
    std::call_once(once, [] {
        try {
            Exiv2::XmpProperties::registerNs(kGPanoNamespace, "GPano");
        } catch (const Exiv2::AnyError&) {
            // Already known to this exiv2: nothing to add.
        }
    });
}

bool Fail(std::string* error, std::string text)
{
    if (error)
        *error = std::move(text);
    return false;
}

} // namespace

bool PanoramaMetadataWriter::Write(const std::filesystem::path& path, int width, int height, std::string* error)
{
    if (width <= 0 || height <= 0)
        return Fail(error, "bad panorama size");
    RegisterNamespace();
    // The tags go into a copy that replaces the picture only when exiv2 wrote it completely.
    std::filesystem::path temp = path;
    temp += ".xmp-part";
    std::error_code ec;
    std::filesystem::copy_file(path, temp, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec)
        return Fail(error, "cannot copy " + path.string() + ": " + ec.message());
    try {
        Exiv2::Image::AutoPtr picture = Exiv2::ImageFactory::open(temp.string());
        if (!picture.get())
            throw Exiv2::Error(Exiv2::kerFileContainsUnknownImageType, temp.string());
        picture->readMetadata();
        Exiv2::XmpData& xmp = picture->xmpData();
        xmp["Xmp.GPano.UsePanoramaViewer"] = "True";
        xmp["Xmp.GPano.ProjectionType"] = "equirectangular";
        xmp["Xmp.GPano.CroppedAreaImageWidthPixels"] = width;
        xmp["Xmp.GPano.CroppedAreaImageHeightPixels"] = height;
        xmp["Xmp.GPano.FullPanoWidthPixels"] = width;
        xmp["Xmp.GPano.FullPanoHeightPixels"] = height;
        xmp["Xmp.GPano.CroppedAreaLeftPixels"] = 0;
        xmp["Xmp.GPano.CroppedAreaTopPixels"] = 0;
        picture->writeMetadata();
    } catch (const Exiv2::AnyError& e) {
        std::filesystem::remove(temp, ec);
        return Fail(error, e.what());
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return Fail(error, "cannot replace " + path.string());
    }
    return true;
}

bool ReadPanoramaMetadata(const std::filesystem::path& path, std::string& projection, int& width, int& height)
{
    RegisterNamespace();
    try {
        Exiv2::Image::AutoPtr picture = Exiv2::ImageFactory::open(path.string());
        if (!picture.get())
            return false;
        picture->readMetadata();
        const Exiv2::XmpData& xmp = picture->xmpData();
        const auto type = xmp.findKey(Exiv2::XmpKey("Xmp.GPano.ProjectionType"));
        const auto w = xmp.findKey(Exiv2::XmpKey("Xmp.GPano.FullPanoWidthPixels"));
        const auto h = xmp.findKey(Exiv2::XmpKey("Xmp.GPano.FullPanoHeightPixels"));
        if (type == xmp.end() || w == xmp.end() || h == xmp.end())
            return false;
        projection = type->toString();
        width = int(w->toLong());
        height = int(h->toLong());
        return true;
    } catch (const Exiv2::AnyError&) {
        return false;
    }
}

} // namespace image
