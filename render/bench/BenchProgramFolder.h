#pragma once

// A program folder of a benchmark's own: the shipped shader sources copied below data/shader,
// current from construction until destruction, then removed.
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

#include <unistd.h>

class BenchProgramFolder
{
public:
    explicit BenchProgramFolder(const std::string& name)
    {
        home = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()));
        std::filesystem::create_directories(home / "data" / "shader");
        for (const auto& entry : std::filesystem::directory_iterator(SourceShaders()))
            if (entry.is_regular_file())
                std::filesystem::copy_file(entry.path(), home / "data" / "shader" / entry.path().filename(),
                                           std::filesystem::copy_options::overwrite_existing);
        previous = std::filesystem::current_path();
        std::filesystem::current_path(home);
    }
    ~BenchProgramFolder()
    {
        std::error_code ec;
        std::filesystem::current_path(previous, ec);
        std::filesystem::remove_all(home, ec);
    }
    BenchProgramFolder(const BenchProgramFolder&) = delete;
    BenchProgramFolder& operator=(const BenchProgramFolder&) = delete;

    // Copies the shipped data folders named (below data/) into this program folder; a folder
    // the tree does not hold is left out.
    void CopyData(std::initializer_list<const char*> folders) const
    {
        for (const char* name : folders) {
            const std::filesystem::path from = SourceShaders() / ".." / name;
            std::error_code ec;
            if (std::filesystem::exists(from, ec))
                std::filesystem::copy(from, home / "data" / name,
                                      std::filesystem::copy_options::recursive |
                                          std::filesystem::copy_options::overwrite_existing,
                                      ec);
        }
    }

    static std::filesystem::path SourceShaders()
    {
        if (const char* dir = std::getenv("SODWICK_SOURCE_DIR"); dir && *dir)
            return std::filesystem::path(dir) / "data/shader";
        return std::filesystem::absolute("data/shader");
    }

    std::filesystem::path home, previous;
};
