#pragma once

// The tools that switch a pool's edges one by one from its panel: coping on and off, or the
// wall style (vanishing edges, glass). Both write data channel 1 of the point that starts the
// clicked edge; with Ctrl every edge of the pool takes one value.
#include "tools/ToggleTool.h"

class PoolEdgeTool : public ToggleTool
{
public:
    PoolEdgeTool(int index, int commandId, bool coping, int edgeCursor)
        : ToggleTool(index), m_commandId(commandId), m_coping(coping), m_edgeCursor(edgeCursor)
    {
    }

    int GetPromptId() const override { return m_commandId; }
    bool AcceptsClass(int classId) const override;
    void SetEdgeCursor() override { ShowCursor(m_edgeCursor); }
    void SetNormalCursor() override { ShowCursor(kNormalCursor); }
    void ToggleEdge() override;
    // The edge under the click, found again: a rebuild or a refreshed selection after the last
    // click forgets the hovered edge while the pointer has not moved.
    bool OnLButtonDown(int x, int y) override;

    // The kind every edge takes after a Ctrl+click on an edge of kind current.
    float AllEdgesValue(float current) const;
    bool Coping() const { return m_coping; }

private:
    int m_commandId;
    bool m_coping;
    int m_edgeCursor;
};

class PoolCopingTool : public PoolEdgeTool
{
public:
    PoolCopingTool() : PoolEdgeTool(71, 1800, true, 68) {}
};

class PoolNegEdgeTool : public PoolEdgeTool
{
public:
    PoolNegEdgeTool() : PoolEdgeTool(72, 1812, false, 69) {}
};
