#pragma once

// A test's own temporary folder, removed again when the test ends. ctest runs test cases as
// parallel processes, so every test that writes files must write below one of these.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

class TempFolder
{
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "sodwick-test-XXXXXX");
        if (!mkdtemp(pattern.data()))
            std::abort();
        m_path = pattern;
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

    // Points the per-user folders (XDG data, config, cache, documents, HOME) of this process here.
    void UseAsHome() const
    {
        setenv("HOME", m_path.c_str(), 1);
        setenv("XDG_CACHE_HOME", (m_path / ".cache").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_path / ".local/share").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_path / ".config").c_str(), 1);
        setenv("XDG_DOCUMENTS_DIR", (m_path / "Documents").c_str(), 1);
    }

private:
    std::filesystem::path m_path;
};
