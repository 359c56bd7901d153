#pragma once

// The spherical (equirectangular) XMP tags that panorama viewers read, added to a written
// picture in place of the file, atomically.
#include <filesystem>
#include <memory>
#include <string>

namespace Exiv2 {
class Image;
}

namespace image {

// One tagging of one picture: the picture is read, a copy made new beside it takes its metadata
// and the tags, and the copy replaces it only when written completely.
class PanoramaTagger
{
public:
    PanoramaTagger();
    ~PanoramaTagger();
    PanoramaTagger(const PanoramaTagger&) = delete;
    PanoramaTagger& operator=(const PanoramaTagger&) = delete;

    // Tags the picture at path, held in the container format (ContainerFormat of ImageFile.h),
    // with the picture's own width and height. False (and `error` filled with the failed step and
    // its reason) when the file cannot be read, is of another format, carries no XMP or cannot be
    // written; the picture is then unchanged.
    bool Tag(const std::filesystem::path& path, int containerFormat, std::string* error = nullptr);
    // One GPano property of the picture being tagged; nothing while none is.
    void SetProperty(const std::string& name, const std::string& value);
    // Lets go of the pictures the tagging holds open.
    void ReleaseAll();

private:
    std::unique_ptr<Exiv2::Image> m_source;
    std::unique_ptr<Exiv2::Image> m_destination;
};

// The panorama tags of a file: true with the projection and full size when it has them.
bool ReadPanoramaMetadata(const std::filesystem::path& path, std::string& projection, int& width, int& height);

} // namespace image
