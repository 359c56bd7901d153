/*
 * Passes shadow, grass blocker and bounds requests to a line's model where there is one, falls
 * back to the line's own extents until that model is built, and converts property row text to
 * numbers and back.
 */
#include "hardscape/walls/LineModel.h"

#include "render/Model.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "shape/ShapeViewState.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

void LineModelShadow(Object& object, Model* model)
{
    if (model)
        model->DrawShadow(&object);
}

void LineModelPlanShadow(Model* model, PlanShadows& shadows)
{
    if (model)
        model->DrawPlanShadow(shadows);
}

void LineModelGrassBlocker(Model* model)
{
    if (model)
        model->DrawGrassBlocker(false);
}

void CollectLineModel(Model* model, std::vector<Model*>& models)
{
    if (model)
        models.push_back(model);
}

bool LineModelBuilt(Model* model)
{
    // The root is tested before its lists are read. A model with parts but empty bounds still
    // counts as not built.
    return model && model->Root() && (!model->Root()->meshes.Empty() || !model->Root()->children.Empty()) &&
           !Box3IsEmpty(model->GetBounds());
}

Box3 LineModelBounds(Model* model, const Box3& lineBounds)
{
    return LineModelBuilt(model) ? model->GetBounds() : lineBounds;
}

Rect2 LineModelViewRect(Model* model, const Rect2& lineRect)
{
    const RenderContext* context = ShapeViewState::Current().view;
    if (!context || !LineModelBuilt(model))
        return lineRect;
    return model->GetViewRect(*context, uint32_t(context->id), int(context->purpose));
}

float RowNumber(const std::wstring& text)
{
    // wcstof accepts "inf" and "nan"; both read as 0, like text without a number.
    const float v = std::wcstof(text.c_str(), nullptr);
    return std::isfinite(v) ? v : 0.0f;
}

int RowInteger(const std::wstring& text)
{
    const long v = std::wcstol(text.c_str(), nullptr, 10);
    return int(std::clamp(v, -2147483647L, 2147483647L));
}

std::wstring RowFloatText(float value)
{
    wchar_t buffer[64];
    // The buffer holds the longest finite float: a sign, 39 digits, the point and six decimals.
    std::swprintf(buffer, 64, L"%f", double(value));
    return buffer;
}
