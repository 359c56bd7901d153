#pragma once

// The whole lot of the plan view in one render, saved as a picture file of the render-to-file
// size in the format of the file's extension.
#include <string>

class RenderItems;

class PrintPlanToFile
{
public:
    PrintPlanToFile() = default;
    virtual ~PrintPlanToFile() = default;

    bool Save(const std::wstring& path);

    // What the picture shows: the open design when null.
    RenderItems* items = nullptr;

private:
    int m_viewKind = 0;
};
