#pragma once

#include "document/Cmd.h"
#include "document/CmdObjects.h"

class Shape;

// Replaces the selected objects that have an outline by copies that take a loaded or pasted
// outline; the dependent objects of a reshaped object leave the design with it.
class LoadShapeCmd : public Cmd
{
public:
    // keepPosition moves each copy so that the new outline sits where the old one was.
    LoadShapeCmd(Scene* scene, const Shape& shape, int classId, bool keepPosition);
    ~LoadShapeCmd() override;
    void Do() override;
    void Undo() override;
    // No selected object had an outline: the caller discards the command.
    bool NothingToDo() const { return m_nothingToDo; }

private:
    void Swap(const HandleList& out, const HandleList& in, const HandleList& selection);

    HandleList m_oldObjects;
    HandleList m_newObjects;
    HandleList m_selectionBefore;
    bool m_inDesign = false;
    bool m_nothingToDo = true;
};
