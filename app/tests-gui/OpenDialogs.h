#pragma once

// What a window test asks of the program's modal windows and of its own binary: the dialog of a
// type that is open now, and the same test binary run again as the program's next start.
#include "platform/window/Wnd.h"

#include <QApplication>
#include <QWidget>

#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

// The program's dialog of the type that is open now, or null.
template <class T>
T* OpenDialog()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return nullptr;
    const QRect r = modal->geometry();
    for (Wnd* w = Wnd::FromScreenPoint({r.center().x(), r.center().y()}); w; w = w->GetParent())
        if (T* dialog = dynamic_cast<T*>(w))
            return dialog;
    return nullptr;
}

// The same test binary again, running only the filter's case with the variable set: a second
// start of the program with the home and profile kept. Its exit code, -1 when it did not end.
inline int RunAgainAsRestart(const std::string& filter, const std::string& variable)
{
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<std::string> arguments = {self, "--gtest_filter=" + filter};
    std::vector<std::string> variables = {variable + "=1"};
    for (char** v = environ; *v; ++v)
        variables.emplace_back(*v);
    std::vector<char*> argv, envp;
    for (std::string& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& v : variables)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}
