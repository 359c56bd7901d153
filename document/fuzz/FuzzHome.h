#pragma once

// Points the fuzz targets' user folders and program folder at a folder of their own, once, so
// that no run touches the real user's documents.
#include "app/App.h"
#include "document/PathUtils.h"

#include <cstdlib>
#include <filesystem>
#include <string>

inline const std::filesystem::path& FuzzHome()
{
    // Never destroyed: the clean-up below runs at exit, after the statics it would otherwise
    // outlive, and still needs the path.
    static const std::filesystem::path& home = *[] {
        std::string pattern = (std::filesystem::temp_directory_path() / "sodwick-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        auto* path = new std::filesystem::path(pattern);
        setenv("HOME", path->c_str(), 1);
        setenv("XDG_DATA_HOME", (*path / "share").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (*path / "config").c_str(), 1);
        setenv("XDG_DOCUMENTS_DIR", (*path / "Documents").c_str(), 1);
        setenv("XDG_CACHE_HOME", (*path / "cache").c_str(), 1);
        std::filesystem::create_directories(*path / "prog/data");
        SetProgramFolder(FromNativePath((*path / "prog").string()));
        App::InitDefaultFolders();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(FuzzHome(), ec);
        });
        return path;
    }();
    return home;
}

// The program's settings and its open design, made once in the fuzz home.
#include "catalog/ResMgr.h"
#include "document/LogoOverlay.h"
#include "document/Scene.h"
#include "render/Model.h"
#include "objects/ClassIds.h"
#include "objects/Object.h"
#include "objects/tests/FakeDesignHost.h"
#include "settings/Settings.h"
#include "settings/tests/FakeSettingsHost.h"

#include <cstdio>
#include <oneapi/tbb/global_control.h>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

// The fuzz home's page: 2 x 2 inches of paper at 120 : 1, a lot of 240 x 240 inches. Every
// design starts from the program's defaults, and a damaged design keeps them: with the default
// page each input would build the grid of a 3000-inch lot, most of an input's time. A design
// that names its own page still gets it.
inline void UseFuzzPage()
{
    if (Settings* settings = Settings::Current()) {
        settings->PrintScaleWorld = 120;
        settings->PrintScalePaper = 1;
        settings->DrawingSize[0] = settings->DrawingSize[1] = 2;
    }
}

// The models that fences and regions make go to a manager of the fuzz home, swept after each
// input. Without the program's managers they would be kept until exit: every input would
// leave its fences' models behind and look like a leak, and the search of the heap for it
// was the bulk of the fuzzer's time. (The program's own managers would want the program's
// data folder for their fallback textures.)
inline ResMgr& FuzzModels()
{
    static ResMgr& models = *new ResMgr();  // lives as long as the process, as the models it holds
    return models;
}

class FuzzDesignHost : public FakeDesignHost
{
public:
    Model* CreateModel(const std::wstring& prefix) override
    {
        auto* model = new Model(prefix + std::to_wstring(++m_serial));
        model->ResetParts();
        FuzzModels().Add(model);
        return model;
    }
    // A copy read as the test fake reads it; copies of one path share a name, and the manager's
    // sweep goes by its slots.
    Model* LoadModelCopy(const std::wstring& path) override
    {
        auto* model = new Model(path);
        model->Load();
        FuzzModels().Add(model);
        return model;
    }

private:
    int m_serial = 0;
};

// The fuzz home's design host in place of the test fake, for the rest of the process.
inline void InstallFuzzModels()
{
    static FuzzDesignHost& host = *new FuzzDesignHost();  // lives as long as the models it makes
    HostSlot<DesignHost>::Exchange(&host);
}

inline void PurgeFuzzModels()
{
    for (int pass = 0; pass < 3; ++pass)
        FuzzModels().Purge();
}

// Every input starts from the settings as the fuzz home made them: a design read before would
// otherwise leave its page and ground resolution to the next, which would build its lot at that
// size before reading its own, and an input's result would depend on the ones before it.
inline Scene& FuzzScene()
{
    static SettingsValues* initial = nullptr;
    static Scene& scene = *[] {
        FuzzHome();
        // One input at a time on one thread: the worker pool's hand-offs and spinning cost more
        // than the small builds they split, and a finding replays the same way every time.
        static tbb::global_control oneThread(tbb::global_control::max_allowed_parallelism, 1);
        // The settings host's north-arrow placement runs once the defaults and preferences are
        // in force: there the fuzz home's page is set.
        struct FuzzSettingsHost : FakeSettingsHost
        {
            void UpdateCompassPlacement() override { UseFuzzPage(); }
        };
        static FuzzSettingsHost settingsHost;
        HostSlot<SettingsHost>::Exchange(&settingsHost);
        auto* settings = new Settings();  // published as the current settings; lives as long as the process
        InstallFuzzModels();
        initial = new SettingsValues(*settings);
        auto* s = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(s);
        s->NewDesign();
        // The design's logo symbol is held by the object table alone, which goes before the exit's
        // leak check does: the symbol of the last input goes first, as the program's shut-down
        // takes it. (Registered after the table was made, so it runs before the table goes.)
        std::atexit([] {
            if (LogoOverlay* logo = scene.GetLogoOverlay())
                if (Object* symbol = Object::FromHandle(logo->symbol)) {
                    App::DestroyControl(symbol);
                    logo->symbol = ObjectHandle();
                }
        });
        return s;
    }();
    static_cast<SettingsValues&>(*Settings::Current()) = *initial;
    return scene;
}

// Ends an input: its design goes, and with it the models made only for it. An input that left
// more behind than the one before would look like a leak, and libFuzzer would search the whole
// heap for it.
inline void EndFuzzInput(Scene& scene)
{
    scene.Clear();
    PurgeFuzzModels();
}

// Writes a fuzz input to a file (its folder made first); the target stops when it cannot, so
// it never runs on an older file. The file stays open between inputs: opening and truncating
// it again cost a fifth of a small input's time. One that the code under test removed is made
// again.
inline void WriteFuzzFile(const std::filesystem::path& file, const uint8_t* data, size_t size)
{
    static std::map<std::string, int> open;
    int& fd = open[file.string()];
    struct stat st;
    if (fd > 0 && (fstat(fd, &st) != 0 || st.st_nlink == 0)) {
        ::close(fd);
        fd = 0;
    }
    if (fd <= 0) {
        std::filesystem::create_directories(file.parent_path());
        fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
            std::abort();
    }
    for (size_t done = 0; done < size;) {
        const ssize_t n = ::pwrite(fd, data + done, size - done, static_cast<off_t>(done));
        if (n <= 0)
            std::abort();
        done += static_cast<size_t>(n);
    }
    if (::ftruncate(fd, static_cast<off_t>(size)) != 0)
        std::abort();
}

// Writes the input where a document is opened from.
inline std::wstring FuzzInputFile(const char* name, const uint8_t* data, size_t size)
{
    const std::filesystem::path file = FuzzHome() / name;
    WriteFuzzFile(file, data, size);
    return FromNativePath(file.string());
}
