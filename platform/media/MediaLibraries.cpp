#include "platform/media/MediaLibraries.h"

#include <dlfcn.h>

namespace media {

#define SODWICK_MEDIA_POINTER(library, name) decltype(&::name) name = nullptr;
SODWICK_MEDIA_FUNCTIONS(SODWICK_MEDIA_POINTER)
#undef SODWICK_MEDIA_POINTER

namespace {

struct MediaLibrariesState
{
    bool loaded = false;
    std::string reason;
};

std::string MediaLibrariesError(const char* what)
{
    const char* text = dlerror();
    return text ? std::string(text) : std::string(what);
}

bool MediaLibrariesOpen(MediaLibrariesState& state)
{
    // In the order they depend on each other, so that a missing one is named rather than the
    // library that needs it. The names are the sonames of the libraries the build found.
    struct Library
    {
        const char* soname;
        void* handle;
    };
    Library avutil{SODWICK_AVUTIL_SONAME, nullptr}, swscale{SODWICK_SWSCALE_SONAME, nullptr},
        avcodec{SODWICK_AVCODEC_SONAME, nullptr}, avformat{SODWICK_AVFORMAT_SONAME, nullptr};
    for (Library* library : {&avutil, &swscale, &avcodec, &avformat}) {
        // Kept open for the life of the process: the pointers below stay valid.
        library->handle = dlopen(library->soname, RTLD_NOW | RTLD_LOCAL);
        if (!library->handle) {
            state.reason = MediaLibrariesError(library->soname);
            return false;
        }
    }
#define SODWICK_MEDIA_POINTER(library, name)                                                       \
    dlerror();                                                                                     \
    name = reinterpret_cast<decltype(&::name)>(dlsym(library.handle, #name));                      \
    if (!name) {                                                                                   \
        state.reason = MediaLibrariesError(#name);                                                 \
        return false;                                                                              \
    }
    SODWICK_MEDIA_FUNCTIONS(SODWICK_MEDIA_POINTER)
#undef SODWICK_MEDIA_POINTER
    return true;
}

} // namespace

bool LoadMediaLibraries(std::string* reason)
{
    // The static's initialisation runs once, and every later caller sees the pointers it set.
    static const MediaLibrariesState state = [] {
        MediaLibrariesState s;
        s.loaded = MediaLibrariesOpen(s);
        return s;
    }();
    if (!state.loaded && reason)
        *reason = state.reason;
    return state.loaded;
}

} // namespace media
