/*
 * Adds spherical panorama XMP tags to a finished picture and reads them back. Writing checks that
 * exiv2 can parse the original, copies it to a new name in the same directory, edits the copy and
 * renames it over the original. Both directions register the tag namespace first, because exiv2
 * throws on a key whose prefix it does not know. Exiv2 errors are caught here and become a false
 * result, with the failed step named when writing.
 */
#include "platform/image/PanoramaMetadata.h"

#include <exiv2/exiv2.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <utility>
#include <system_error>

namespace image {
namespace {

// Readers recognise XMP properties by this URI rather than by the prefix, so it must stay exact,
// trailing slash included.
constexpr const char* kGPanoNamespace = "http://ns.google.com/photos/1.0/panorama/";

void RegisterNamespace()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // An exception leaving the lambda would leave the flag unset and reach the caller, so it
        // is swallowed here and the attempt counts as done.
        try {
            Exiv2::XmpProperties::registerNs(kGPanoNamespace, "GPano");
        } catch (const Exiv2::AnyError&) {
            // Already known to this exiv2: nothing to add.
        }
    });
}

// Returns false in every case, so a caller can report and leave in one statement; a null error
// drops the text.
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
        return Fail(error, "get size: bad panorama size");
    RegisterNamespace();
    // The source is read first: a picture that is gone leaves nothing behind.
    try {
        Exiv2::Image::AutoPtr source = Exiv2::ImageFactory::open(path.string());
        if (!source.get())
            return Fail(error, "create decoder: unknown picture type");
        source->readMetadata();
    } catch (const Exiv2::AnyError& e) {
        return Fail(error, std::string("create decoder: ") + e.what());
    }
    // The tags go into a copy, made new beside the picture, that replaces it only when exiv2
    // wrote it completely.
    std::filesystem::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 50 && fd < 0; ++attempt) {
        // For "pano.jpg" in process 1234 the first name tried is "pano.jpg.xmp-1234-0". Only the
        // file name grows, so the copy shares the picture's directory and the later rename stays
        // within one filesystem.
        temp = path;
        temp += ".xmp-" + std::to_string(getpid()) + "-" + std::to_string(attempt);
        // O_EXCL makes creation fail on a name that exists, even as a link. EEXIST moves on to the
        // next number; another error would repeat, so it ends the loop.
        fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return Fail(error, "create dest stream: " + std::error_code(errno, std::generic_category()).message());
    close(fd);
    std::error_code ec;
    // The empty file created above already holds the name, so without overwrite_existing the copy
    // would fail.
    std::filesystem::copy_file(path, temp, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return Fail(error, "init dest fn: " + ec.message());
    }
    // Moves along with the work, so that the single catch below can say which stage threw.
    const char* step = "get frame";
    try {
        Exiv2::Image::AutoPtr picture = Exiv2::ImageFactory::open(temp.string());
        if (!picture.get())
            throw Exiv2::Error(Exiv2::kerFileContainsUnknownImageType, temp.string());
        picture->readMetadata();
        Exiv2::XmpData& xmp = picture->xmpData();
        const std::string w = std::to_string(width), h = std::to_string(height);
        // In the order panorama readers expect them.
        const std::pair<const char*, std::string> properties[] = {
            {"UsePanoramaViewer", "True"},        {"ProjectionType", "equirectangular"},
            {"CroppedAreaLeftPixels", "0"},       {"CroppedAreaTopPixels", "0"},
            {"CroppedAreaImageWidthPixels", w},   {"CroppedAreaImageHeightPixels", h},
            {"FullPanoWidthPixels", w},           {"FullPanoHeightPixels", h}};
        step = "set meta";
        // Assigning through the key replaces a value the picture already had, so tagging twice
        // does not double the properties.
        for (const auto& [name, value] : properties)
            xmp[std::string("Xmp.GPano.") + name] = value;
        step = "commit encode";
        picture->writeMetadata();
    } catch (const Exiv2::AnyError& e) {
        std::filesystem::remove(temp, ec);
        return Fail(error, std::string(step) + ": " + e.what());
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return Fail(error, "commit dest: cannot replace " + path.string());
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
        // All three are needed before an iterator is dereferenced; a missing tag leaves the
        // caller's variables as they were.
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
