#pragma once

// The widget benchmarks' window system: offscreen, 96 DPI, the light theme from the source
// tree's data folder (or the one beside the programs); set up once, false without one.
#include "document/PathUtils.h"
#include "platform/window/WindowHandle.h"
#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"

#include <cstdlib>
#include <filesystem>

inline bool SetUpOffscreenUi()
{
    static const bool ready = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        if (!StartWindowSystem())
            return false;
        const char* source = std::getenv("SODWICK_SOURCE_DIR");
        SetProgramFolder(source && *source ? FromNativePath(source)
                                           : FromNativePath(std::filesystem::absolute("../bin").string()));
        InitUiMetrics(96);
        static UiTheme theme;
        SetUiTheme(&theme);
        LoadUiTheme(0, false);
        return true;
    }();
    return ready;
}
