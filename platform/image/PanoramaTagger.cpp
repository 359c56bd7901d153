/*
 * Tags a picture as an equirectangular panorama, using the size exiv2 reads from the picture
 * itself. Tag opens the original, checks its real format and size, then fills a copy beside it and
 * commits that copy over the original. The two open pictures are members, so SetProperty can reach
 * the copy and every way out of Tag lets go of them through ReleaseAll. The reading function
 * stands apart and shares only the namespace registration, which must come before a GPano key is
 * used.
 */
#include "platform/image/PanoramaTagger.h"

#include "platform/file/ReplacementFile.h"
#include "platform/image/ImageFile.h"

#include <exiv2/exiv2.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <utility>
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

// The picture type exiv2 knows a container format's files by.
int ExivType(int containerFormat)
{
    // Anything outside these four, kNoContainer included, becomes none, which no picture that
    // exiv2 recognises can match, so Tag refuses it.
    switch (containerFormat) {
    case kBmp: return Exiv2::ImageType::bmp;
    case kPng: return Exiv2::ImageType::png;
    case kJpeg: return Exiv2::ImageType::jpeg;
    case kTiff: return Exiv2::ImageType::tiff;
    default: return Exiv2::ImageType::none;
    }
}

std::unique_ptr<Exiv2::Image> OpenPicture(const std::filesystem::path& path)
{
    // exiv2 hands out its own pointer type; release() passes ownership on without destroying the
    // picture. A missing or unrecognised file throws here, so callers keep this inside their try.
    return std::unique_ptr<Exiv2::Image>(Exiv2::ImageFactory::open(path.string()).release());
}

} // namespace

// Defined here rather than in the header, where Exiv2::Image is only declared: destroying a
// unique_ptr needs the complete type.
PanoramaTagger::PanoramaTagger() = default;

PanoramaTagger::~PanoramaTagger() { ReleaseAll(); }

void PanoramaTagger::ReleaseAll()
{
    // Resetting an empty pointer does nothing, so this may be called at any stage and more than
    // once.
    m_destination.reset();
    m_source.reset();
}

void PanoramaTagger::SetProperty(const std::string& name, const std::string& value)
{
    // Changes only the metadata in memory; it reaches the copy's file when Tag calls
    // writeMetadata.
    if (m_destination)
        m_destination->xmpData()["Xmp.GPano." + name] = value;
}

bool PanoramaTagger::Tag(const std::filesystem::path& path, int containerFormat, std::string* error)
{
    // Lets one object tag several pictures in turn, each starting with nothing held.
    ReleaseAll();
    RegisterNamespace();
    // The source is read first: a picture that is gone leaves nothing behind.
    int width = 0, height = 0;
    try {
        m_source = OpenPicture(path);
        if (!m_source)
            return Fail(error, "create decoder: unknown picture type");
        m_source->readMetadata();
        // exiv2 judges the type by the file's contents, not its name: a JPEG saved as "a.png" and
        // passed with kPng is refused.
        if (Exiv2::ImageFactory::getType(path.string()) != ExivType(containerFormat)) {
            ReleaseAll();
            return Fail(error, "create encoder: the picture is of another format");
        }
        // The size is known only after readMetadata. It is written as both the cropped and the
        // full size, with offsets 0, so the picture counts as a whole sphere.
        width = m_source->pixelWidth();
        height = m_source->pixelHeight();
    } catch (const Exiv2::AnyError& e) {
        ReleaseAll();
        return Fail(error, std::string("create decoder: ") + e.what());
    }
    if (width <= 0 || height <= 0) {
        ReleaseAll();
        return Fail(error, "get size: the picture has no size");
    }
    // The tags go into a copy, made new beside the picture, that replaces it only when exiv2
    // wrote it completely.
    file::ReplacementFile beside(path);
    const std::filesystem::path temp = beside.Path();
    // An empty path means that no file could be made beside the picture; Error() then gives the
    // errno value for the message.
    if (temp.empty()) {
        ReleaseAll();
        return Fail(error, "create dest stream: " + std::error_code(beside.Error(), std::generic_category()).message());
    }
    std::error_code ec;
    std::filesystem::copy_file(path, temp, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
        ReleaseAll();
        return Fail(error, "init dest fn: " + ec.message());
    }
    const char* step = "get frame";
    try {
        m_destination = OpenPicture(temp);
        if (!m_destination)
            throw Exiv2::Error(Exiv2::kerFileContainsUnknownImageType, temp.string());
        m_destination->readMetadata();
        const std::string w = std::to_string(width), h = std::to_string(height);
        step = "set meta";
        // In the order panorama readers expect them.
        SetProperty("UsePanoramaViewer", "True");
        SetProperty("ProjectionType", "equirectangular");
        SetProperty("CroppedAreaLeftPixels", "0");
        SetProperty("CroppedAreaTopPixels", "0");
        SetProperty("CroppedAreaImageWidthPixels", w);
        SetProperty("CroppedAreaImageHeightPixels", h);
        SetProperty("FullPanoWidthPixels", w);
        SetProperty("FullPanoHeightPixels", h);
        step = "commit encode";
        m_destination->writeMetadata();
    } catch (const Exiv2::AnyError& e) {
        ReleaseAll();
        return Fail(error, std::string(step) + ": " + e.what());
    }
    // Both pictures are closed before the copy takes the original's name.
    ReleaseAll();
    if (!beside.Commit())
        return Fail(error, "commit dest: cannot replace " + path.string());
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
        // The cropped area is not asked for: a file with just the projection and the full size is
        // enough.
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
