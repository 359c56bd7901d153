#pragma once

// A program folder and a user home of the test's own, with the default folders and the file
// system rebuilt over them.
#include "app/App.h"
#include "core/TextConv.h"
#include "core/tests/TempFolder.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"

#include <fstream>
#include <string>

class DataFolders
{
public:
    DataFolders()
    {
        m_temp.UseAsHome();
        std::filesystem::create_directories(m_temp / "prog/data");
        SetProgramFolder(FromNativePath((m_temp / "prog").string()));
        App::InitDefaultFolders();
        SuperFileMgr::Create();
    }
    ~DataFolders() { SuperFileMgr::Destroy(); }

    // The program folder in the program's own form ("\tmp\...\prog\").
    std::wstring Program() const { return ProgramFolder(); }
    std::wstring UserData() const { return App::DefaultFolders(11); }
    std::wstring CustomData() const { return App::DefaultFolders(10); }
    const std::filesystem::path& Root() const { return m_temp.Path(); }

    // Writes a file below the program folder ("data/x.txt").
    void WriteProgramFile(const std::string& relative, const std::string& bytes) const
    {
        WriteFile(m_temp / ("prog/" + relative), bytes);
    }
    static void WriteFile(const std::filesystem::path& path, const std::string& bytes)
    {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string ReadFile(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }

private:
    TempFolder m_temp;
};
