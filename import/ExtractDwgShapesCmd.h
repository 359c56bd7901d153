#pragma once

// The shapes extracted from an overlay's drawing, put into the design as one undoable step: on
// the layer the user named (made when it does not exist), which becomes current, with plan shapes
// made visible and editable for as long as the step is done.
#include "document/Cmd.h"
#include "document/CmdObjects.h"

#include <cstdint>
#include <string>
#include <vector>

class Object;

class ExtractDwgShapesCmd : public Cmd
{
public:
    static constexpr int kNameId = 9702;  // "Extract Shapes"
    // The plan shapes' class, whose show/hide entry the step takes away.
    static constexpr int kPlanShapeClass = 19;

    // objects: the made shapes and, last, their group; not yet in the design. The user is told
    // once when the layer or plan shapes were hidden or locked.
    ExtractDwgShapesCmd(Scene* scene, const std::vector<Object*>& objects, const std::wstring& layerName);
    ~ExtractDwgShapesCmd() override;
    void Do() override;
    void Undo() override;

    bool inDesign = false;
    HandleList previousSelection;
    HandleList newObjects;
    std::vector<uint32_t> filtersBefore, filtersAfter;
    bool createLayer = false;
    bool unlockLayer = false;
    bool unhideLayer = false;
    bool layerWasLocked = false;
    int32_t previousCurrentLayer = 0;
    std::wstring layerName;
};
