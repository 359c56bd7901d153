#pragma once

// The plant schedule of the plan: a table of the design's distinct plants (symbol, quantity,
// key, names, size) in up to six columns, its body rows spread over side-by-side column groups.
// It draws nothing itself: the table is made of ordinary plan objects owned by one symbol, the
// drawing, which gives the table its place, turn and scale. Plant changes refresh it two seconds
// after they settle, and before the plan is printed or exported.
#include "core/Box3.h"
#include "core/LineStyle.h"
#include "core/Mat4.h"
#include "core/Vec2.h"
#include "core/Vec3.h"
#include "objects/ControlClass.h"
#include "plan/objects/CadObject.h"
#include "plan/print/PlantLegendColumn.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CadSymbol;
class PlantListEntry;
class PropList;
struct LegendSheet;

class CadPlantLegend : public CadObject
{
    SODWICK_CONTROL_CLASS(CadPlantLegend, CadObject)
public:
    static constexpr int kVersion = 101;
    static constexpr int kColumnCount = PlantLegendColumnKind::kCount;
    // Property ids of the panel's rows that the panel itself acts on.
    static constexpr int kCurrentColumnRow = 13, kEnabledRow = 14, kUseBodyStyleRow = 15, kMoveUpRow = 21,
                         kMoveDownRow = 22, kExportRow = 29, kAddTitleRow = 31;
    // Seconds between a settled plant change and the refresh.
    static constexpr double kRefreshDelay = 2.0;

    // The width and height of a text at a height (inches), as the plan lays it out.
    using TextMeasure = Vec2 (*)(const std::wstring& text, int32_t font, float height, uint32_t styleFlags);

    // Not registered with the design's default tables: edits last until the program ends.
    static PropList& DefaultProps();
    static void InitDefaultProps();

    explicit CadPlantLegend(const ObjectHandle& handle);
    CadPlantLegend() : CadPlantLegend(kNoHandle) {}
    ~CadPlantLegend() override;

    // The class defaults' look, then the drawing translated to the point.
    void PlaceAt(const Vec3& point);
    // A new legend at the tool's point, from the class defaults: its placing tool's step.
    void Setup(const Vec3& point) { PlaceAt(point); }
    // Exchanges the columns at i and j and makes c current; nothing unless all lie in 0..5.
    void SwapColumns(int i, int j, int c);
    // The panel's column list: each column's kind name, " (disabled)" after a disabled one.
    void GetColumnListTexts(std::array<std::wstring, kColumnCount>& texts) const;
    // The design's plants by the legend's sort order, grouped by its enabled columns.
    void GatherPlants(std::vector<PlantListEntry>& list) const;

    // Rows per group and groups for n entries over the stored column groups (raised to 1).
    static void GroupRows(int n, int columnGroups, int& rows, int& groups);

    // What the table's geometry comes to: shared by the plan table and its tests.
    struct TableLayout
    {
        int entries = 0, rows = 1, groups = 1, enabledColumns = 0;
        float symbolSize = 0.0f, rowHeight = 33.6f;
        float titleWidth = 0.0f, titleHeight = 0.0f;
        float groupWidth = 0.0f, halfWidth = 0.0f, halfHeight = 0.0f;
        std::array<float, kColumnCount> widths{};
    };
    // The measures of the table for the list; leaves the column widths in the columns.
    TableLayout LayOutTable(const std::vector<PlantListEntry>& list, TextMeasure measure);
    // The table as plan objects, handed to the drawing.
    void BuildTable();
    void FillSheet(LegendSheet& sheet);

    // Enables Common for the length of one operation when no column is on; true when it did.
    bool ForceCommonColumn();
    // The position of the first column of the kind; 0 when none has it.
    int ColumnOf(int32_t kind) const;

    void Notify(int code) override;
    // The per-frame update: a due refresh marks the legend changed.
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

    // Program seconds at which a refresh is due; 0: none.
    double PendingRebuild = 0.0;
    std::array<PlantLegendColumn, kColumnCount> Columns;
    int32_t CurColumn = PlantLegendColumnKind::Common;
    CadSymbol* Drawing = nullptr;
    float SymbolScale = 100.0f; // percent of 60 inches
    LineStyle lineStyle;
    int32_t NumColumns = 1; // column groups
    int32_t SortBy = PlantLegendSortBy::CommonName;
    bool AddTitle = true;
    std::wstring Title;
    PlantLegendTextStyle TitleStyle, HeaderStyle, BodyStyle;
    Box3 Bounds = kEmptyBox3;

private:
    void SetStyleValue(PlantLegendTextStyle& style, int field, const std::wstring& value);
    void GetStyleValue(const PlantLegendTextStyle& style, int field, std::wstring& value) const;
    void AddHeaderCell(std::vector<Object*>& list, const PlantLegendColumn& column, const Vec2& corner,
                       const std::wstring& text);
    void AddBodyCell(std::vector<Object*>& list, const PlantLegendColumn& column, const Vec2& corner,
                     const std::wstring& text);
    void AddGridLine(const Vec2& start, const Vec2& end, std::vector<Object*>& list, bool halfWidth);
    void AddCellText(std::vector<Object*>& list, float x, float top, float width, const std::wstring& text,
                     int32_t font, uint32_t flags, int32_t alignment, uint32_t colour);
};
