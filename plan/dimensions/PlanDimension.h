#pragma once

// What the linear and the radial plan dimension are alike: a shape of points, arrows, lines and
// a rich-text label with the measured value, drawn and picked in the plan only. Here are the
// fields they share, the operations that are the very same for both, their panel and default
// rows, the document keys from "Version" to the rich text, and the steps of their rebuilds that
// are one. The two number their rows apart (the radial one has its two check boxes between the
// arrow rows and the line style) and only the linear one slides its label along the line: its
// offset row and key are there only where LabelOffset gives a field.
#include "core/Box3.h"
#include "core/LineStyle.h"
#include "core/Mat4.h"
#include "core/Vec3.h"
#include "objects/properties/PropUndoData.h"
#include "plan/objects/CadObject.h"
#include "shape/Poly.h"
#include "shape/Shape.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PropList;
class Prop;
class RText;
class WideLine;
struct ArrowShape;
struct RenderContext;

namespace dimension {

// Where a dimension's rows sit, and how its panels are named.
struct LabelRowIds
{
    const wchar_t* className; // the groups' extra text
    uint32_t nameId;          // the type name of the title rows and the hover tip
    int arrowStyle, arrowSize, lineStyle, toggle, textGroup, text, align, units, face, style, height;
    int offset; // -1 where the label does not slide
    int colour;
    uint32_t alignChoices; // the alignment list's items
    bool typedLists;       // list rows through Prop::MakeTyped
};

// The limits of the arrow and text sizes, on the panel and on loading.
constexpr float kMaxArrowSize = 120.0f, kMaxTextHeight = 720.0f;

struct LabelRowValues
{
    int arrowIndex;
    float arrowSize;
    std::wstring lineStyle;
    int align, units;
    float height, offset;
    const RText* text;          // selections: the rich text and the rows that restyle it
    const wchar_t* defaultText; // the default table's text
};

// The title of a selection's panel (string 6445) or of the defaults (6438, "Add %s").
Prop TitleRow(const LabelRowIds& ids, bool defaults);
// The "Options" group, the arrow style and the arrow size.
void AddArrowRows(PropList& props, const LabelRowIds& ids, const LabelRowValues& v);
// The line style and the edit toggle, then the "Text" group and its rows.
void AddLabelRows(PropList& props, const LabelRowIds& ids, const LabelRowValues& v);

} // namespace dimension

class PlanDimension : public CadObject
{
public:
    static constexpr int kVersion = 100;

    PlanDimension(const ObjectHandle& handle, const dimension::LabelRowIds& rows);
    ~PlanDimension() override;

    // The unit system was switched (code 2): the value is formatted again.
    void Notify(int code) override;
    Rect2 GetViewRect() const override;
    void GetHoverInfo(std::wstring& name, int& nameId) const override;
    Shape* GetShape() const override { return &shape; }
    Box3 GetBounds3D() const override { return Bounds; }
    // A dimension keeps the points it has: none is inserted.
    int InsertShapePoint(const Vec3& position, int edgeId, PointInsertRecord& record) override;
    // Selection picks in the plan view only: the drawing tools' point picks pass through.
    bool AcceptsPick(const PickQuery& query) const override;
    void Pick(PickQuery& query) override;
    // Moving, turning and scaling change the shape's transform only.
    bool CanOffsetShape() const override { return false; }
    Mat4 GetTransform() const override { return shape.transform; }
    void SetTransform(const Mat4& matrix) override;
    void TransformBy(const Mat4& matrix) override;

    // Saved: the points and their transform, the arrows, the lines and the label.
    mutable Shape shape;
    int32_t ArrowIndex = 1;
    float ArrowSize = 24.0f;
    std::unique_ptr<RText> Text;
    LineStyle lineStyle;
    int32_t TextAlign = 1;
    float TextHeight = 36.0f; // inches
    int32_t Units = 0;
    // Derived by Rebuild.
    std::unique_ptr<RText> DisplayText;
    Vec3 TextAnchor = {0, 0, 0};
    float TextAngle = 0.0f; // radians
    Poly TextBox;
    std::vector<std::unique_ptr<WideLine>> Lines;
    Box3 Bounds = kEmptyBox3;

protected:
    // The label's slide along the line, where it has one.
    virtual float* LabelOffset() { return nullptr; }
    const float* LabelOffset() const { return const_cast<PlanDimension*>(this)->LabelOffset(); }

    dimension::LabelRowValues LabelValues() const;
    // The value of one of the shared rows; false for any other id.
    bool GetLabelProperty(int id, std::wstring& value, PropUndoData* undo) const;
    // One of the shared rows applied; false for any other id (the caller marks the change).
    bool SetLabelProperty(int id, const std::wstring& value, const PropUndoData* undo);
    // The class defaults a new dimension takes, its text in "Arial".
    void TakeLabelDefaults(const PropList& rows);

    // The plan object's keys, then those from "Version" to the rich text.
    void SaveLabel(PersistStream& stream);
    // The arrow name and the line style text wait for the end of the load, where FinishLoad
    // finds the arrow and parses the line style.
    struct LoadedLabel
    {
        std::wstring arrowName, lineStyle;
    };
    // The keys SaveLabel writes, or before rich text (version below 100) the plain text keys.
    LoadedLabel LoadLabel(PersistStream& stream);
    void FinishLoad(const LoadedLabel& label);

    // The built lines dropped.
    void ClearLines();
    // Lines, label box and bounds emptied, the shape sampled again.
    void BeginRebuild();
    // The value text laid out when it has characters (false when none); anchor and angle reset.
    bool LayOutLabel();
    // The label box: the unit square scaled to the box, moved by the margins, turned by the
    // label's angle and placed at its anchor; it joins the bounds.
    void PlaceTextBox(float width, float height, float dx, float dz);
    // The arrow entry, the arrows loaded; null for an index beyond the list.
    const ArrowShape* LoadedArrow() const;
    // A line cut where it meets the label box; none left when too short beside an arrow.
    void CutAtTextBox(std::vector<Vec3>& line) const;
    // A line taken from its far end and cut at a closed arrow head, so none runs inside it.
    static void CutAtArrowHead(std::vector<Vec3>& line, const ArrowShape* arrow, const std::vector<Vec3>& head);
    // Each piece of two or more points a built line of the style, growing the bounds.
    void AddLines(const std::vector<std::vector<Vec3>>& pieces);
    // The plan render under way, the lines drawn in it; null in any other render.
    const RenderContext* DrawLines();

private:
    const dimension::LabelRowIds& m_rows;
};
