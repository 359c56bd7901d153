#pragma once

// What the command line asked for: filled once at start-up, then only read (start-up clears
// DesignPath in recovery mode and when an edit-design file did not exist yet).
#include <cstdint>
#include <string>

struct LaunchOptions
{
    // Longest design path the program accepts (in characters); a longer one is refused.
    static constexpr size_t kMaxDesignPath = 259;

    std::wstring DesignPath;
    std::wstring ResultFile;
    std::wstring CallerName;
    std::wstring EditDesignPath;
    std::wstring RecoveryFile;
    bool AutoTestMode = false;
    bool ExportSamplesMode = false;
    bool ImportDesign = false;
    bool DeviceRecovery = false;
    bool AuthorMode = false;
    int32_t AuthorWidth = 0;
    int32_t AuthorHeight = 0;
    // A path longer than kMaxDesignPath that was refused; start-up tells the user.
    std::wstring RefusedPath;
};

LaunchOptions& GetLaunchOptions();
