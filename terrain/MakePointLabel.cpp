/*
 * Composes the label's text, overrides some of the label class's default property rows, and sets
 * the label up with two points: the surveyed one and the centre of its text box. The text is
 * measured before Setup because that centre depends on its width.
 */
#include "terrain/MakePointLabel.h"

#include "core/LineStyle.h"
#include "core/Measure.h"
#include "core/Vec3.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/ArrowShapeSet.h"
#include "plan/objects/CadLabel.h"
#include "plan/objects/LabelText.h"
#include "render/RenderHost.h"
#include "tools/ToolHost.h"

#include <vector>

namespace {
constexpr float kPointLabelHeight = 12.0f;
}

CadLabel* MakePointLabel(const Vec3& point, const std::wstring& name, const std::wstring& comment)
{
    auto* label = dynamic_cast<CadLabel*>(TheToolHost().CreateObject(CadLabel::kClassId));
    if (!label)
        return nullptr;
    CadLabel::InitDefaultProps();
    PropList rows = CadLabel::DefaultProps();
    rows.SetFloat(23, kPointLabelHeight);
    rows.SetInt(24, -16777216);
    rows.SetInt(29, -1);
    rows.SetInt(30, 100);
    rows.SetInt(27, 0);
    rows.SetInt(22, 0);
    rows.SetInt(13, ArrowShapeSet::Get().FindArrowByName(L"Circle - Filled"));
    rows.SetFloat(14, 24.0f);
    if (Prop* face = rows.Find(20))
        face->value = L"Arial";
    LineStyle line;
    line.type = 0;
    line.width = 0.1f;
    line.corner = 1;
    line.color = 0xFF00FF00u;
    if (Prop* style = rows.Find(15))
        style->value = line.Format();

    std::wstring text = name + L" (" + FormatValue(kValueLength, point.y, 0) + L")";
    if (!comment.empty())
        text += L" " + comment;
    // The text starts at the point's name: the box is centred on the second point.
    const int32_t font = TheRenderHost().FindFontOrDefault(L"Arial");
    // If the whole text measures 100 and the name 40, the second point lies 30 further along x. A
    // box centred there runs from -20 to 80, so the name, its first 40, straddles the point.
    const float whole = MeasureText(text, font, kPointLabelHeight, 0, 1.0f, false).x;
    const float named = MeasureText(name, font, kPointLabelHeight, 0, 1.0f, false).x;
    const std::vector<Vec3> points{point, point + Vec3{whole / 2 - named / 2, 0.0f, 0.0f}};
    label->Setup(points, std::vector<int>(points.size(), 0), &text, rows);
    // The label is marked changed here only if the flag was set.
    if (label->AdvFlags & Object::AdvPlanShadow) {
        label->AdvFlags &= ~static_cast<uint32_t>(Object::AdvPlanShadow);
        label->MarkChanged(1);
    }
    return label;
}
