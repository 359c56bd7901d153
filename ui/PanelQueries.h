#pragma once

// What rows ask of the property panel above them about its objects, installed by the program
// (the panel answers through the design). Until then the panel shows a selection and nothing
// can be copied.
#include <string>

class UIControl;

struct PanelQueries
{
    // Whether the panel shows a class's defaults rather than a selection.
    static inline bool (*showsClassDefaults)(UIControl* panel) = nullptr;
    // With exactly one selected object: its answer for the property asked with the request
    // "COPY"; false otherwise.
    static inline bool (*copyValue)(UIControl* panel, int propertyId, std::wstring& value) = nullptr;

    static bool ShowsClassDefaults(UIControl* panel) { return showsClassDefaults && showsClassDefaults(panel); }
};
