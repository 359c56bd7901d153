// Opens arbitrary bytes as a design document, as a downloaded or damaged design is opened.
#include "app/App.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "document/fuzz/FuzzHome.h"
#include "objects/ClassIds.h"
#include "settings/Settings.h"

#include <cstddef>
#include <cstdint>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::filesystem::path& home = FuzzHome();
    static Settings* settings = new Settings();
    static Scene* scene = [] {
        auto* s = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(s);
        s->NewDesign();
        return s;
    }();
    (void)settings;
    const std::filesystem::path file = home / "input.swd";
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
    scene->Open(FromNativePath(file.string()), false, false);
    return 0;
}
