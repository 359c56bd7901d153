#pragma once

// What the plan's labels (callout, plant and 3D view labels) share: the arrow head placed along
// the leader and the leader cut at the head, the translucent fill of an outline, and the pick of
// a label by its leader and by the areas it covers on the plan.
#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/Vec3.h"

#include <initializer_list>
#include <string>
#include <vector>

class Object;
class Poly;
class PropList;
struct ModelMesh;
struct PickQuery;

namespace label {

// The head at the leader's first point (of two or more), turned towards the first point beyond
// 0.75 x size along it (the last when none is that far); the head's outline grows the bounds,
// and a closed head cuts the already clipped leader at its back.
void PlaceArrow(const std::vector<Vec3>& leader, int arrowIndex, float arrowSize, Mat4& arrowTransform, Box3& bounds,
                std::vector<Vec3>& clipped);

// The filled polygon in the colour, or null when it gives no triangle.
ModelMesh* MakeFill(const std::vector<Vec3>& outline, float r, float g, float b, float a);

// A selected label by its bounds; else its leader as placed (item 0) and, where the ray meets
// the plan, the first of the closed areas that holds the point (item -1).
void Pick(PickQuery& query, Object* object, bool selected, const Box3& bounds, const Poly& leader,
          std::initializer_list<const Poly*> areas);

// A label class's default table starts with its title row (type 0) and the generic object rows
// after the object table's own title.
void AddTitleAndObjectRows(PropList& table, const std::wstring& title);
// The leader of a new label: a solid black line 0.1 in wide, as its row text.
std::wstring DefaultLineStyleText();

// The matrix that lifts a plan drop shadow just below the top of the plan camera's view.
Mat4 ShadowLift();

} // namespace label
