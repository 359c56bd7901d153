// Programs started directly and waited for in steps.
#include "platform/shell/ChildProcess.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

TEST(ChildProcess, RunsTheProgramItselfWithItsArgumentsInTheFolder)
{
    // mkdtemp writes the unique name over the X characters in place, so this has to be a writable
    // array and not a pointer to a literal.
    char folder[] = "/tmp/childprocXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    int error = -1;
    // The argument is handed over as it stands: no shell reads it.
    const int pid = shell::StartChildProcess("/bin/sh", {"-c", "pwd > out.txt; sleep 0.3", "ignored; touch x"},
                                             folder, &error);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(error, 0);
    // The sleep keeps the child alive beyond this first short wait, and 0 is the answer for a
    // child that is still running.
    EXPECT_EQ(shell::WaitChildProcess(pid, 50), 0);
    int result = 0;
    // The loop is bounded, so a child that never ends fails the test instead of hanging it.
    for (int i = 0; i < 100 && result == 0; ++i)
        result = shell::WaitChildProcess(pid, 50);
    EXPECT_EQ(result, 1);
    std::ifstream in(std::string(folder) + "/out.txt");
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, folder);
    // The end of a child is reported once; after that its pid is no longer one to wait for.
    EXPECT_EQ(shell::WaitChildProcess(pid, 50), -1);
    std::remove((std::string(folder) + "/out.txt").c_str());
    rmdir(folder);
}

TEST(ChildProcess, AMissingProgramIsNotSearchedForAndGivesItsError)
{
    int error = 0;
    // A search through PATH would find sh, so ENOENT here shows that the bare name was taken as a
    // path.
    EXPECT_EQ(shell::StartChildProcess("sh", {"-c", "true"}, {}, &error), -1);
    EXPECT_EQ(error, ENOENT);
    EXPECT_EQ(shell::StartChildProcess("/no/such/program", {}, {}, &error), -1);
    EXPECT_EQ(error, ENOENT);
}

TEST(ChildProcess, TheWaitHandsBackTheExitCode)
{
    // A converter's exit code is its answer: 0 written, 13 read failure, and a signal is no success.
    struct Case
    {
        const char* script;
        int code;
    };
    for (const Case& c : {Case{"exit 0", 0}, Case{"exit 13", 13}, Case{"exit 255", 255}, Case{"kill -9 $$", 128 + 9}}) {
        const int pid = shell::StartChildProcess("/bin/sh", {"-c", c.script}, {}, nullptr);
        ASSERT_GT(pid, 0) << c.script;
        // No case expects -7, so a wait that leaves the code unset cannot pass by chance.
        int code = -7;
        int result = 0;
        for (int i = 0; i < 200 && result == 0; ++i)
            result = shell::WaitChildProcess(pid, 50, &code);
        EXPECT_EQ(result, 1) << c.script;
        EXPECT_EQ(code, c.code) << c.script;
    }
}
