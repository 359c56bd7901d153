#pragma once

// The product legend of the plan: a table of the firm's products the design uses (a picture,
// the product and its quantity per row), taken from the Project Material List and spread over
// side-by-side column groups. Like the plant legend it is drawn by one owned symbol whose members
// are generated plan objects; it refreshes five seconds after a design change settles.
#include "core/Box3.h"
#include "core/LineStyle.h"
#include "core/Mat4.h"
#include "core/Vec2.h"
#include "core/Vec3.h"
#include "objects/ControlClass.h"
#include "plan/objects/CadObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CadSymbol;
class MatList;
class PropList;
struct LegendSheet;
struct MatListItem;

class CadQLegend : public CadObject
{
    SODWICK_CONTROL_CLASS(CadQLegend, CadObject)
public:
    static constexpr int kVersion = 101;
    static constexpr int kAddImageRow = 13, kImageScaleRow = 15, kExportRow = 18;
    static constexpr double kRefreshDelay = 5.0;
    // Bits of "ML_Options" the legend's own list is built with: hidden layers, product information.
    static constexpr int kListOptions = 0x1 | 0x2;

    static PropList& DefaultProps();
    static void InitDefaultProps();

    explicit CadQLegend(const ObjectHandle& handle);
    CadQLegend() : CadQLegend(kNoHandle) {}
    ~CadQLegend() override;

    void PlaceAt(const Vec3& point);
    // A new legend at the tool's point, from the class defaults: its placing tool's step.
    void Setup(const Vec3& point) { PlaceAt(point); }
    // The firm's rows of the design's material list, in the legend's order.
    void GatherProducts(std::vector<MatListItem>& rows) const;
    // The rows of a list whose manufacturer names the firm, sorted.
    static void ProductsOf(const MatList& list, std::vector<MatListItem>& rows);
    // The shown text of a row: its custom description, else its default one.
    static const std::wstring& DisplayedDescription(const MatListItem& item);
    void BuildTable();
    void FillSheet(LegendSheet& sheet);
    // The sheet of the rows given (FillSheet gathers them first).
    void FillSheetFrom(const std::vector<MatListItem>& rows, LegendSheet& sheet);

    void Notify(int code) override;
    void Update() override;
    void UpdateFrame() override { Update(); }
    void DrawPlan() override;
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value) override;
    void GetProperty(int id, std::wstring& value) const override;
    void GetProps(PropList& props) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    void GetHoverInfo(std::wstring& name, int& nameId) const override { GetTypeName(name, nameId); }
    // The legend's type text and no name of its own.
    void GetTypeName(std::wstring& name, int& nameId) const;
    Box3 GetBounds3D() const override { return Bounds; }
    Rect2 GetViewRect() const override;
    Mat4 GetTransform() const override;
    void SetTransform(const Mat4& matrix) override;
    Vec3 GetPosition() const override;
    Vec3 GetScale() const override;
    float GetAngle() const override;
    void Translate(const Mat4& reference, const Vec3& position, const Vec3& offset, bool heightOnly = false,
                   bool snap = false) override;
    void Rotate(const Mat4& saved, const Vec3& centre, const Vec3& ownPivot, float angle, float change) override;
    void Scale(const Mat4& saved, const Vec3& centre, const Vec3& ownPivot, const Vec3& start,
               const Vec3& change) override;
    void TransformShape(const Mat4& matrix) override;
    bool AcceptsPick(const PickQuery& query) const override;
    void Pick(PickQuery& query) override;

    CadSymbol* Drawing = nullptr;
    double PendingRebuild = 0.0;
    bool Symbol = true;
    bool Quantity = true;
    float SymbolScale = 100.0f;
    LineStyle lineStyle;
    int32_t NumColumns = 1;
    std::wstring Title;
    int32_t TitleFont = 0, HeaderFont = 0, BodyFont = 0;
    std::wstring TitleStyle = L"0000", HeaderStyle = L"0000", BodyStyle = L"0000";
    uint32_t TitleColor = 0xFF3366FFu, TitleBackColor = 0xFF000000u;
    uint32_t HeaderColor = 0xFFFFFFFFu, HeaderBackColor = 0xFF5F5F5Fu;
    uint32_t BodyColor = 0xFF000000u, BodyBackColor = 0xFFFFFFFFu;
    Box3 Bounds = kEmptyBox3;

private:
    void AddGridLine(const Vec2& from, const Vec2& to, std::vector<Object*>& objects, bool half);
    void AddText(std::vector<Object*>& objects, float x, float z, float height, const std::wstring& text, int32_t font,
                 uint32_t flags, uint32_t colour);
};
