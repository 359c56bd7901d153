#pragma once

// Sodwick Designer started through its own start-up and frame loop, in a child process of the
// test (each start is a whole program run: its static state lasts until the process ends), with
// a home of its own past the greeting windows. The program's message boxes are answered by a
// dialog script (the answers given, then as a box without a window answers) and its modal
// dialogs are cancelled; the child ends with the program's exit code. What the run leaves
// (files, its log) is read afterwards.
#include "app/App.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "platform/window/DialogScript.h"
#include "platform/window/DialogSeams.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

class ProgramStart : public ::testing::Test
{
protected:
    // The folder is named by the parent and handed to the child through the environment, since
    // the child runs the test's body again from its start.
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        const char* given = std::getenv("SODWICK_START_HOME");
        if (given && *given) {
            m_home = given;
        } else {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            m_home = std::filesystem::temp_directory_path() /
                     ("sodwick-start-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
            std::filesystem::remove_all(m_home);
            std::filesystem::create_directories(m_home);
            setenv("SODWICK_START_HOME", m_home.c_str(), 1);
            m_owner = true;
        }
    }
    void TearDown() override
    {
        if (m_owner) {
            unsetenv("SODWICK_START_HOME");
            std::error_code ec;
            std::filesystem::remove_all(m_home, ec);
        }
    }

    const std::filesystem::path& Home() const { return m_home; }
    // False in the child, which runs the test's body again up to its start: set-up that must
    // happen once goes under this.
    bool InParent() const { return m_owner; }
    std::wstring Path(const std::string& name) const { return Utf8ToWide((m_home / name).string()); }

    // Runs the program with the arguments; `started` runs after start-up, before the frame
    // loop; `modal` sees each dialog the program runs (which then ends at once). Exits the
    // child with the loop's exit code.
    [[noreturn]] void RunProgram(const std::vector<std::wstring>& arguments,
                                 const std::function<void()>& started = {}, const std::vector<int>& answers = {},
                                 const std::function<void(Dialog&)>& modal = {})
    {
        const std::filesystem::path home = m_home / "home";
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
        setenv("XDG_DOCUMENTS_DIR", (home / "Documents").c_str(), 1);
        const std::filesystem::path profile = home / ".config/Brackenfold/Sodwick Designer 2023/profile.ini";
        std::filesystem::create_directories(profile.parent_path());
        std::ofstream(profile) << "[Settings]\nHWChecked=1\nShowIntro=0\nUpdateCheckEnabled=0\nAA=0\n";
        // A program folder of the run's own, laid out as installed: the data beside the
        // program, and the options file by which start-up knows the folder it runs in.
        std::error_code ec;
        const std::filesystem::path programs = Programs();
        const std::filesystem::path folder = m_home / "program";
        std::filesystem::create_directories(folder);
        for (const char* entry : {"data", "resources", "help"})
            std::filesystem::create_directory_symlink(std::filesystem::canonical(programs / entry, ec), folder / entry, ec);
        std::ofstream(folder / "default.ini").flush();
        std::filesystem::current_path(folder, ec);
        DialogScript script;
        for (const int answer : answers)
            script.AnswerMessageBox(answer);
        SetModalHook(modal ? modal : [](Dialog&) {});
        if (!App::InitInstance(arguments))
            std::_Exit(100);
        if (started)
            started();
        std::_Exit(App::Run());
    }

    // The build's programs folder, with the data beside the programs.
    static std::filesystem::path Programs()
    {
        std::error_code ec;
        return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "bin";
    }
    static std::string ReadBytes(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    // The run's log, as text.
    std::string LogText() const
    {
        const std::string bytes =
            ReadBytes(m_home / "home/Documents/Sodwick Designer 2023/Custom Data/temp/log.txt");
        std::string text;
        for (size_t i = bytes.size() >= 2 && bytes[0] == '\xFF' ? 2 : 0; i + 1 < bytes.size(); i += 2)
            text += bytes[i + 1] == 0 ? bytes[i] : '?';
        return text;
    }

private:
    std::filesystem::path m_home;
    bool m_owner = false;
};
