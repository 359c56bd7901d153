#pragma once

// What the callout label and the plant label are alike: a leader through the placed points with
// an arrow head at its first one, and at its last one an outline (with a translucent fill) that
// the leader stops at and a rich text, the whole turned by an angle of the label's. Here are the
// fields they share, the operations that are the very same for both, their common document keys
// and the steps of their rebuilds and drawings that are one. Where they differ stays with each:
// which angle turns the label (the callout's text angle, the plant label's picture angle), what
// a mirror swaps, what the outline goes round and where the text is placed.
#include "core/Box3.h"
#include "core/LineStyle.h"
#include "core/Mat4.h"
#include "core/Vec3.h"
#include "plan/objects/CadObject.h"
#include "shape/Poly.h"
#include "shape/Shape.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class RText;
class WideLine;
struct CurvePoint;
struct ModelMesh;
struct RenderContext;

class PlanLabel : public CadObject
{
public:
    // The limits of the panels' sizes; stored or typed values beyond them are brought inside.
    static constexpr float kMaxArrowSize = 120.0f, kMaxTextHeight = 720.0f;
    // TextOutline values.
    enum Outline : int32_t { OutlineNone = 0, OutlineRectangle = 1, OutlineRoundedRectangle = 2, OutlineCircle = 3 };

    // The control points of an outline kind around a plan box (at height 0); none for a kind
    // outside 0..3.
    static std::vector<CurvePoint> OutlinePoints(int32_t outline, const Box3& box);

    // The label's type name on hovering, and the outline and fill a new one has.
    PlanLabel(const ObjectHandle& handle, uint32_t hoverNameId, int32_t outline, float fillTransp);
    ~PlanLabel() override;

    // The fill casts a plan drop shadow only while it is mostly opaque.
    void AddPlanShadows(PlanShadows& shadows) override;
    Rect2 GetViewRect() const override;
    Box3 GetBounds3D() const override { return Bounds; }
    void GetHoverInfo(std::wstring& name, int& nameId) const override;
    // The label's angle in radians.
    float GetAngle() const override;
    // The label turns with the leader, keeping its angle to it.
    void Rotate(const Mat4& saved, const Vec3& centre, const Vec3& ownPivot, float angle, float change) override;
    Shape* GetShape() const override { return &shape; }
    Mat4 GetTransform() const override { return shape.transform; }
    void SetTransform(const Mat4& matrix) override;
    // A mirror across a vertical line reads the text from the other side.
    void TransformBy(const Mat4& matrix) override;
    bool CanOffsetShape() const override { return false; }
    bool SupportsShapeFiles() const override { return false; }
    // Only selection picks in the plan view.
    bool AcceptsPick(const PickQuery& query) const override;

    // Saved.
    mutable Shape shape;
    int32_t ArrowIndex = 1;
    float ArrowSize = 24.0f;
    LineStyle lineStyle;
    std::unique_ptr<RText> Text;
    float TextHeight = 36.0f; // inches
    int32_t TextOutline;
    float TextPadding = 20.0f; // percent of TextHeight
    uint32_t FillColor = 0xFFFFFFFFu;
    float FillTransp; // percent; 100 is no fill
    // Derived by Rebuild.
    Vec3 TextAnchor = {0, 0, 0};
    Mat4 ArrowTransform = kIdentityMatrix;
    Poly LeaderLine;
    ModelMesh* FillMesh = nullptr;
    Box3 Bounds = kEmptyBox3;

protected:
    // The angle (degrees) the label is turned by.
    virtual float& TurnDegrees() = 0;
    float TurnDegrees() const { return const_cast<PlanLabel*>(this)->TurnDegrees(); }
    // Left and right text placement exchanged.
    virtual void MirrorText() = 0;

    // Angles are kept in 0..360 degrees; one that is no number is 0.
    static float WrapDegrees(float degrees);
    // A number key brought inside the limits; the missing value when absent or not finite.
    static float ReadBounded(PersistStream& stream, const wchar_t* key, float low, float high, float missing);
    // "ArrowName", "ArrowSize" and "LineStyle"; the name and the style text wait for the end of
    // the load, where the arrows are known.
    void SaveArrowAndLine(PersistStream& stream);
    void LoadArrowAndLine(PersistStream& stream, std::wstring& arrowName, std::wstring& line);
    // The older plain text after its text, face, style and alignment keys: its height and colour
    // (black when missing); the text becomes one run in that face, style and alignment.
    void LoadLegacyText(PersistStream& stream, const std::wstring& text, const std::wstring& face, int32_t style,
                        int32_t alignment);
    // "TextOutline", "FillColor" and "FillTransp".
    void SaveOutlineAndFill(PersistStream& stream);
    void LoadOutlineAndFill(PersistStream& stream);

    // The leader, the outline's line and the fill dropped and the shape sampled again; the
    // leader's points (a straight leader keeps its ends only), at least two. The bounds start
    // from the outline of the points when asked.
    std::vector<Vec3> BeginRebuild(bool boundPoints);
    // The outline kind's curve round the box, sampled, with the extent of its points; none for
    // a kind beyond the list.
    std::vector<Vec3> SampleOutline(const Box3& box, Box3* extent) const;
    // The turn of the label's angle about the box's centre.
    Mat4 TurnAbout(const Box3& box) const;
    // The sampled outline turned into place, into the bounds and the area it marks.
    void PlaceOutline(std::vector<Vec3>& outline, const Mat4& turn, Poly& area);
    // The leader cut where it meets the outline.
    static std::vector<Vec3> CutAtOutline(const std::vector<Vec3>& leader, const std::vector<Vec3>& outline);
    // The arrow head at the leader's start, and the line from what is left of the cut leader.
    void PlaceLeader(const std::vector<Vec3>& leader, std::vector<Vec3>& cut);
    // The fill inside the outline in the colour, as translucent as FillTransp says.
    void MakeFill(const std::vector<Vec3>& outline, float r, float g, float b);

    // The plan render under way; null in any other render.
    static const RenderContext* PlanRender();
    float DrawKey() const;
    // The leader in the label's line style.
    void DrawLeader();
    // The outline as a solid line of the label's width in the colour.
    void DrawOutline(const Poly& outline, uint32_t colour);
    // The text at its anchor, turned by the label's angle, when more than 2 pixels tall.
    void DrawText(const RenderContext& context, RText& text, float opacity);

private:
    void FreeFill();

    uint32_t m_hoverNameId;
    // The line ribbons of the outline and the leader, built on their first drawing.
    std::unique_ptr<WideLine> m_outlineLine;
    std::unique_ptr<WideLine> m_leaderLine;
};
