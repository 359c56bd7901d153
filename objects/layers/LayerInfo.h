#pragma once

#include <string>

// One layer of a design.
struct LayerInfo
{
    std::wstring name;
    bool hidden = false;
    bool locked = false;
    // Identity of the layer while the Edit Layers dialog edits a copy of the table; 0 in the
    // design's own table and never saved.
    int id = 0;
};
