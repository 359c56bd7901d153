#pragma once

// What the design document procedures need of the program's windows and view. The main window
// and the view install these; without them (tests, command-line runs) every question is
// answered with Cancel, no dialog is shown and points stay where they are.
#include "core/Vec3.h"

#include <string>

struct DocumentServices
{
    static constexpr int kYes = 6, kNo = 7, kCancel = 2;
    // A Yes, No and Cancel question of the string table.
    int (*askYesNoCancel)(int stringId) = nullptr;
    // The design save dialog starting from path; false when cancelled.
    bool (*chooseDesignPath)(std::wstring& path) = nullptr;
    // Moves the view so that the point lies inside the visible area with the margin and
    // returns the point as it is then to be used.
    Vec3 (*keepPointInView)(const Vec3& point, float margin) = nullptr;
    // Adds a path to the recent-file list.
    void (*addRecentFile)(const std::wstring& path) = nullptr;
};

DocumentServices& GetDocumentServices();
