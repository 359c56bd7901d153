#pragma once

// The plan shape tools: each collects clicked points and makes a plan shape of them with the
// defaults of its kind. This one draws a free shape; the others derive from it and change how
// points become an outline, when the outline is finished and what the rubber band shows.
#include "shape/CurvePoint.h"
#include "tools/AddShapeTool.h"

#include <memory>
#include <vector>

class CadShape;
class CadShapePropDlg;
class PropList;

class AddCadShapeTool : public AddShapeTool
{
public:
    AddCadShapeTool() : AddCadShapeTool(103, 1586, 723) {}

    int GetPromptId() const override { return m_command; }
    int GetClassId() const override;
    // The table new points take their type from: the plain shape's, the curve's for curves.
    const PropList* GetDefaults() const override;
    void OpenDefaultsPanel() override;
    uint32_t GetPickFlags() const override;
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) override;
    int GetPointValue() const override;
    void FinishOutline(bool closed) override;

    // The kind's class default table and class id, which the new shape and the panel take.
    virtual const PropList& KindDefaults() const;
    virtual int KindClassId() const;
    // A creation-option row counts as chosen when its value reads as 1 or more.
    bool OptionChosen(int row) const;
    // The rows' float value; missing reads 0.
    float KindNumber(int row) const;

protected:
    AddCadShapeTool(int index, int command, int helpTopic) : AddShapeTool(index), m_command(command), m_helpTopic(helpTopic) {}
    virtual std::unique_ptr<CadShapePropDlg> NewDefaultsPanel() const;
    // New shapes of the kind, set up and added with the tool's command; the lists are emptied.
    void AddFromPoints(const std::vector<Vec3>& pts, const std::vector<int>& types, bool closed);
    void AddFromCurvePoints(const std::vector<CurvePoint>& pts, bool closed);
    // The markers at the points; the lengths of the polyline when automatic dimensions are on.
    static void DrawMarkers(const std::vector<Vec3>& pts, size_t first);

    int m_command;
    int m_helpTopic;
};
