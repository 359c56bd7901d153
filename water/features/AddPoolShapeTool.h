#pragma once

// The base of the tools that draw a pool, a pool part or stand-alone pool water point by point.
// They differ only in their class, panel, pick flags, the ground the preview outline drops onto,
// the defaults row that types each new point and how the drawn points become the object.
#include "tools/AddShapeTool.h"

#include <memory>

class PropDlg;

class AddPoolShapeTool : public AddShapeTool
{
public:
    struct Traits
    {
        int toolIndex;
        int commandId;
        int classId;
        int cursorEntry;
        uint32_t pickMask;
        int elevationMode;
        int pointTypeRow;
        size_t pointsNeeded;
    };

    explicit AddPoolShapeTool(const Traits& traits) : AddShapeTool(traits.toolIndex), m_traits(traits) {}

    int GetPromptId() const override { return m_traits.commandId; }
    int GetClassId() const override { return m_traits.classId; }
    void RestoreCursor() override { ShowCursor(m_traits.cursorEntry); }
    uint32_t GetPickFlags() const override { return m_traits.pickMask; }
    int GetPointValue() const override;
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) override;
    // With fewer points than the class needs nothing happens and the points stay for more
    // clicks; else the object is made, added under the tool's command and the points emptied.
    void FinishOutline(bool closed) override;
    void OpenDefaultsPanel() override;

    // The object of the drawn points, not yet in the design; null when none can be made.
    virtual Object* MakeObject(bool closed) = 0;
    // The class's panel on its default table.
    virtual std::unique_ptr<PropDlg> NewDefaultsPanel() const = 0;

    const Traits& GetTraits() const { return m_traits; }

    // The curve point type a defaults row gives a new point. A design's defaults may hold any
    // text there, and a type outside Line..BezierCorner would make a point no curve can sample,
    // so such a value (or none) gives Line.
    static int PointTypeOfRow(const PropList& defaults, int row);

protected:
    // The drawn point types, one per point.
    std::vector<int> DrawnTypes() const;

private:
    Traits m_traits;
};
