// The rows of a custom model: placement rows act on the object, material, render and mapping
// rows on its active triangles, the point row on the selected points. Undo values carry exactly
// what a row changed, per triangle or point.
#include "catalog/CustomModel.h"

#include "core/Measure.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "core/TextUtil.h"
#include "objects/DesignHost.h"
#include "objects/properties/PropList.h"
#include "render/MeshMath.h"
#include "render/Model.h"
#include "render/Part.h"
#include "render/Texture.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <cwchar>

namespace {

constexpr int kTitle = 0, kGroup = 1, kText = 2, kPicker = 5, kButton = 10, kToggle = 11, kCheck = 12, kList = 13,
              kBits = 22, kSeparator = 24;
constexpr int kPlain = 0, kLength = 1, kAngle = 3;
// Stands for values that differ between triangles or points; its negative stands for nothing to
// show. GetProperty turns both into empty text.
constexpr float kNoValue = 9999999.0f;
constexpr const wchar_t* kTextureFolders =
    L"data\\accessory\\texture\\,data\\building\\door\\,data\\building\\light\\,data\\building\\roof\\,"
    L"data\\building\\wall\\,data\\building\\wall2\\,data\\building\\window\\,data\\deck_fence\\,"
    L"data\\deck_fence\\board\\,data\\retwall\\,data\\region\\,data\\terrain\\,data\\rock\\,data\\washes\\,"
    L"data\\hatch\\,data\\road\\sidewalk\\,data\\road\\curb\\,data\\road\\surface\\,"
    L"data\\pool\\accessory\\texture\\,data\\pool\\coping\\,data\\pool\\finish\\,data\\pool\\tile\\";

std::wstring Fmt(const wchar_t* format, double v)
{
    wchar_t buffer[64];
    std::swprintf(buffer, 64, format, v);
    return buffer;
}

std::wstring FmtInt(const wchar_t* format, long long v)
{
    wchar_t buffer[64];
    std::swprintf(buffer, 64, format, v);
    return buffer;
}

// Reads a leading number and ignores what follows, so "12abc" gives 12. Text without a number,
// infinity and NaN give the fallback, and "2e10" is cut to 1e9.
float Number(const std::wstring& text, float fallback)
{
    wchar_t* end = nullptr;
    const double v = std::wcstod(text.c_str(), &end);
    if (end == text.c_str() || !std::isfinite(v))
        return fallback;
    return float(std::clamp(v, -1e9, 1e9));
}

int Integer(const std::wstring& text) { return int(std::wcstol(text.c_str(), nullptr, 10)); }

// Appends the raw bytes of the value, so the type at the call fixes the layout. SetProperty has to
// take the same types in the same order.
template <class T>
void Put(std::vector<uint8_t>& out, const T& value)
{
    const auto* p = reinterpret_cast<const uint8_t*>(&value);
    out.insert(out.end(), p, p + sizeof(T));
}

template <class T>
bool Take(const std::vector<uint8_t>& in, size_t& at, T& value)
{
    // Checking at against the size first keeps the unsigned subtraction from wrapping. On false,
    // neither at nor value has changed.
    if (at > in.size() || in.size() - at < sizeof(T))
        return false;
    std::memcpy(&value, in.data() + at, sizeof(T));
    at += sizeof(T);
    return true;
}

// Merged value of the listed triangles: the common value, kNoValue when they differ, empty when
// there are none.
template <class Get>
float Merged(const std::vector<std::unique_ptr<CustomModelTri>>& tris, const std::vector<int>& list, Get get,
             float empty)
{
    if (list.empty())
        return empty;
    const float first = get(*tris[size_t(list.front())]);
    // Each value is held against the first, so small steps cannot add up: 0, 0.000008 and 0.000016
    // differ at the third.
    for (int i : list)
        if (std::fabs(get(*tris[size_t(i)]) - first) >= 1e-5f)
            return kNoValue;
    return first;
}

// Gives the address of the member behind a mapping row, so that reading, editing and undo share
// one table. Callers that dereference without a test must pass 32 to 38.
float* MapMember(CustomModelTri& t, int id)
{
    switch (id) {
    case 32: return &t.mapWidth;
    case 33: return &t.mapHeight;
    case 34: return &t.mapAngle;
    case 35: return &t.mapOffsetX;
    case 36: return &t.mapOffsetY;
    case 37: return &t.mapFlipH;
    case 38: return &t.mapFlipV;
    default: return nullptr;
    }
}

float* RenderMember(CustomModelTri& t, int id)
{
    switch (id) {
    case 26: return &t.metallic;
    case 27: return &t.smoothness;
    case 28: return &t.transparency;
    case 29: return &t.glow;
    default: return nullptr;
    }
}

uint32_t FlagOf(int id)
{
    return id == 25 ? uint32_t(CustomModelTri::DefaultRender) : id == 44 ? uint32_t(CustomModelTri::BothSides) : 0u;
}

// Two slots share choice 0, so the way back is not exact: SetProperty writes 8 for that choice,
// and a triangle in slot 112 moves to 8. The undo block keeps the raw slot and so brings 112 back.
int ShaderChoice(int slot) { return slot == 8 || slot == 112 ? 0 : slot == 15 ? 1 : -1; }

} // namespace

// The ids given here are the keys that GetProperty, SetProperty and the panel use, so a number
// changed here has to change there too.
void CustomModel::ListProperties(PropList& list)
{
    // Rows show what the triangles are once they exist; building them is left to the first
    // edit, so that a model only looked at keeps the tree it was filled with.
    std::vector<int> active = GetActiveTris();
    auto merged = [&](auto get, float empty) { return Merged(tris, active, get, empty); };
    if (list.empty())
        list.Set(Prop(11, LoadStringWithArg(6445, kTypeNameId), kTitle, {}, {}, {}, 0, 0));
    list.Set(Prop(12, LoadStr(6228), kGroup, L"1", ClassName(), {}, 0, 0));
    list.Set(Prop::MakeFloat(13, kLength, elevation, 0, -kMaxElevation, kMaxElevation, LoadStr(6289), 0, 600));
    list.Set(Prop::MakeFloat(14, kPlain, scale.x, 1, kMinScale, kMaxScale, LoadStr(7174)));
    list.Set(Prop::MakeFloat(15, kPlain, scale.y, 1, kMinScale, kMaxScale, LoadStr(7175)));
    list.Set(Prop::MakeFloat(16, kPlain, scale.z, 1, kMinScale, kMaxScale, LoadStr(7176)));
    list.Set(Prop::MakeFloat(17, kAngle, angles.x, 0, -359, 359, LoadStr(6245)));
    list.Set(Prop::MakeFloat(18, kAngle, angles.y, 0, -359, 359, LoadStr(6246)));
    list.Set(Prop::MakeFloat(19, kAngle, angles.z, 0, -359, 359, LoadStr(6247)));
    list.Set(Prop::MakeTyped(20, int(mirror), kBits, LoadStr(10074), {}));
    list.Set(Prop::MakeChoice(21, scaleEvenly ? 1 : 0, LoadStr(6320)));
    list.Set(Prop(22, LoadStr(6227), kGroup, L"1", ClassName(), {}, 0, 0));
    std::wstring material;
    if (!active.empty()) {
        material = tris[size_t(active.front())]->TextureName();
        for (int i : active)
            if (!EqualNoCase(tris[size_t(i)]->TextureName(), material)) {
                material.clear();
                break;
            }
    }
    list.Set(Prop(23, material, kPicker, LoadStr(6321), kTextureFolders, LoadStr(5336), kClassId, 1));
    // -1 means no active triangle or only slots outside both choices; -2 means that the choices
    // differ. Slots 8 and 112 together still give 0, since choices are compared and not slots.
    int shader = -1;
    if (!active.empty()) {
        shader = ShaderChoice(tris[size_t(active.front())]->shaderSlot);
        for (int i : active)
            if (ShaderChoice(tris[size_t(i)]->shaderSlot) != shader) {
                shader = -2;
                break;
            }
    }
    list.Set(Prop::MakeTyped(24, shader, kList, LoadStr(7119) + L"," + LoadStr(7120), {}));
    // A set flag gives the value of its own bit, not 1; a clear one gives 0 and a mixture INT_MAX.
    // Without the test for kNoValue a mixture would show as 9999999.
    auto flagValue = [&](uint32_t bit) {
        const float v = merged([bit](const CustomModelTri& t) { return (t.flags & bit) ? float(bit) : 0.0f; }, 0);
        return v == kNoValue ? INT_MAX : int(v);
    };
    list.Set(Prop::MakeChoice(25, flagValue(CustomModelTri::DefaultRender), LoadStr(10152)));
    // Without active triangles these four rows get -kNoValue, whereas flag and mapping rows get 0.
    // GetProperty repeats this split and has to stay in line with it.
    list.Set(Prop::MakeFloat(26, kPlain, merged([](const CustomModelTri& t) { return t.metallic; }, -kNoValue), 0, 0, 100,
                             LoadStr(10153)));
    list.Set(Prop::MakeFloat(27, kPlain, merged([](const CustomModelTri& t) { return t.smoothness; }, -kNoValue), 0, 0,
                             100, LoadStr(10154)));
    list.Set(Prop::MakeFloat(28, kPlain, merged([](const CustomModelTri& t) { return t.transparency; }, -kNoValue), 0,
                             0, 99, LoadStr(6409)));
    list.Set(Prop::MakeFloat(29, kPlain, merged([](const CustomModelTri& t) { return t.glow; }, -kNoValue), 0, 0, 100,
                             LoadStr(10155)));
    list.Set(Prop(30, {}, kSeparator, {}, {}, {}, 0, 0));
    list.Set(Prop::MakeChoice(31, flagValue(CustomModelTri::CustomMapping), LoadStr(7118)));
    auto mapValue = [&](int id) {
        return merged([id](const CustomModelTri& t) { return *MapMember(const_cast<CustomModelTri&>(t), id); }, 0);
    };
    list.Set(Prop::MakeFloat(32, kLength, mapValue(32), 0, 1, 36000, LoadStr(6373), 6, 360));
    list.Set(Prop::MakeFloat(33, kLength, mapValue(33), 0, 1, 36000, LoadStr(6374), 6, 360));
    list.Set(Prop::MakeFloat(34, kAngle, mapValue(34), 0, -180, 180, LoadStr(6244)));
    list.Set(Prop::MakeFloat(35, kPlain, mapValue(35), 0, 0, 100, LoadStr(6332)));
    list.Set(Prop::MakeFloat(36, kPlain, mapValue(36), 0, 0, 100, LoadStr(6333)));
    auto flipValue = [&](int id) {
        const float v = mapValue(id);
        return v == kNoValue ? INT_MAX : int(v);
    };
    list.Set(Prop::MakeChoice(37, flipValue(37), LoadStr(6542), L"0,2"));
    list.Set(Prop::MakeChoice(38, flipValue(38), LoadStr(6543), L"1,2"));
    list.Set(Prop(39, LoadStr(6214), kGroup, L"1", ClassName(), {}, 0, 0));
    list.Set(Prop(40, LoadStr(6286), kToggle, {}, {}, {}, 0, 0));
    list.Set(Prop(41, LoadStr(7121), kToggle, L"1,2", {}, {}, 0, 0));
    list.Set(Prop(42, LoadStr(7123), kButton, L"0,2", {}, {}, 0, 0));
    list.Set(Prop(43, LoadStr(7124), kButton, L"1,2", {}, {}, 0, 0));
    list.Set(Prop(45, LoadStr(7126), kButton, L"0,2", {}, {}, 0, 0));
    list.Set(Prop(46, LoadStr(7122), kButton, L"1,2", {}, {}, 0, 0));
    list.Set(Prop::MakeChoice(44, flagValue(CustomModelTri::BothSides), LoadStr(7125)));
    list.Set(Prop::MakeFloat(47, kLength, PointsElevation(), 0, -kMaxElevation, kMaxElevation, LoadStr(6289), 0, 600));
    list.Set(Prop(48, LoadStr(1928), kGroup, L"1", ClassName(), {}, 0, 0));
    const Box3 b = GetBounds3D();
    // An empty box has no usable extents, so its sizes are shown as 0 instead of being subtracted.
    const bool none = Box3IsEmpty(b);
    list.Set(Prop(49, FormatValue(1, none ? 0.0f : b.maxX - b.minX, 1), kText, LoadStr(6373), {}, {}, 0, 0));
    list.Set(Prop(50, FormatValue(1, none ? 0.0f : b.maxY - b.minY, 1), kText, LoadStr(6374), {}, {}, 0, 0));
    list.Set(Prop(51, FormatValue(1, none ? 0.0f : b.maxZ - b.minZ, 1), kText, LoadStr(6375), {}, {}, 0, 0));
    const ::Model* m = GetModel();
    const int count = m && m->Root() ? m->Root()->CountTriangles() : 0;
    list.Set(Prop(52, FmtInt(L"%d", count), kText, LoadStr(6720), {}, {}, 0, 0));
    list.Set(Prop(53, editMode == 2 ? FmtInt(L"%d", long(GetSelectedTris().size())) : std::wstring(), kText,
                  LoadStr(10150), {}, {}, 0, 0));
    list.Set(Prop(54, editMode == 1 ? FmtInt(L"%d", long(GetSelectedVertices().size())) : std::wstring(), kText,
                  LoadStr(10151), {}, {}, 0, 0));
}

// Works in world space, so the row shows the height in the scene and not the local y.
float CustomModel::PointsElevation()
{
    if (!EditPointsOn())
        return -kNoValue;
    const std::vector<int>& selected = GetSelectedVertices();
    if (selected.empty())
        return -kNoValue;
    float last = WorldPoint(selected.front()).y;
    for (int v : selected) {
        const float y = WorldPoint(v).y;
        if (std::fabs(y - last) >= 1e-5f)
            return kNoValue;
        last = y;
    }
    return last;
}

// Fills the text of a row and, where the text alone could not undo an edit, a block of bytes. The
// block carries no tag: its layout follows from the id and has to match what SetProperty takes.
// Text for an id that is not handled stays as it was.
void CustomModel::GetProperty(int id, std::wstring& text, PropUndoData* values) const
{
    auto* self = const_cast<CustomModel*>(this);
    PropList rows;
    self->ListProperties(rows);
    const std::vector<int> active = self->GetActiveTris();
    std::vector<uint8_t> block;
    auto number = [&](float v) { text = v == kNoValue || v == -kNoValue ? std::wstring() : Fmt(L"%f", v); };
    // The text is made from the member with %f, which Number can read back. Row 47 is left out
    // because its height comes from the selected points.
    for (const Prop& row : rows)
        if (row.id == id && row.type == 4 && id != 47) {
            float v = 0;
            switch (id) {
            case 13: v = elevation; break;
            case 14: v = scale.x; break;
            case 15: v = scale.y; break;
            case 16: v = scale.z; break;
            case 17: v = angles.x; break;
            case 18: v = angles.y; break;
            case 19: v = angles.z; break;
            // Only ids 26 to 29 and 32 to 38 may arrive here, as the result of MapMember is used
            // unchecked. A new number row on the object itself needs its own case above.
            default:
                v = Merged(tris, active,
                           [id](const CustomModelTri& t) {
                               CustomModelTri& m = const_cast<CustomModelTri&>(t);
                               float* p = RenderMember(m, id);
                               return p ? *p : *MapMember(m, id);
                           },
                           id >= 26 && id <= 29 ? -kNoValue : 0);
            }
            number(v);
        }
    switch (id) {
    case 14:
    case 15:
    case 16:
    case 21:
        if (id == 21)
            text = scaleEvenly ? L"1" : L"0";
        // All three axes are stored, whichever row changes: with even scaling, setting x to 2
        // turns 1, 1, 1 into 2, 2, 2, and undoing that needs y and z as well.
        Put(block, scale.x);
        Put(block, scale.y);
        Put(block, scale.z);
        break;
    case 20: text = FmtInt(L"%u", mirror); break;
    case 23: {
        const Prop* row = rows.Find(23);
        text = row ? row->value : std::wstring();
        std::vector<const Texture*> list;
        std::vector<int32_t> numbers;
        std::wstring names;
        // Each distinct texture gets a number in order of first use. Triangles 4, 5 and 9 with
        // textures A, B and A get 0, 1 and 0; a missing texture counts as an entry with an empty
        // name.
        for (int i : active) {
            const Texture* t = tris[size_t(i)]->GetTexture();
            auto it = std::find(list.begin(), list.end(), t);
            if (it == list.end()) {
                // Tests list and not names: a first entry without a name leaves names empty but
                // still needs the separator, or later numbers would meet the wrong name.
                if (!list.empty())
                    names += L'\n';
                names += t ? t->name : std::wstring();
                list.push_back(t);
                it = list.end() - 1;
            }
            numbers.push_back(int32_t(it - list.begin()));
        }
        // The layout is texture count, triangle count, the names as 16-bit units ended by a zero,
        // then pairs of triangle index and texture number. The example above gives 2, 3, the
        // names, 0, and the pairs 4-0, 5-1 and 9-0.
        Put(block, int32_t(list.size()));
        Put(block, int32_t(active.size()));
        for (wchar_t c : names)
            Put(block, uint16_t(c));
        Put(block, uint16_t(0));
        for (size_t k = 0; k < active.size(); ++k) {
            Put(block, int32_t(active[k]));
            Put(block, numbers[k]);
        }
        break;
    }
    case 24:
    case 25:
    case 31:
    case 37:
    case 38:
    case 44:
        if (const Prop* row = rows.Find(id))
            text = row->value;
        if (id == 37 || id == 38) {
            const float v = Merged(tris, active,
                                   [id](const CustomModelTri& t) { return *MapMember(const_cast<CustomModelTri&>(t), id); },
                                   0);
            text = v == kNoValue ? FmtInt(L"%d", int32_t(0x80000001)) : FmtInt(L"%d", int(v));
        }
        break;
    case 47: {
        const float v = self->PointsElevation();
        number(v);
        if (EditPointsOn()) {
            const std::vector<int>& selected = self->GetSelectedVertices();
            // Whole local positions are stored although the row shows only a height: on a rotated
            // object a move along world y can change local x and z too.
            Put(block, int32_t(selected.size()));
            for (int v2 : selected) {
                Put(block, int32_t(v2));
                Put(block, vertices[size_t(v2)].position.x);
                Put(block, vertices[size_t(v2)].position.y);
                Put(block, vertices[size_t(v2)].position.z);
            }
        }
        break;
    }
    default: break;
    }
    // Per-triangle layouts.
    if ((id >= 24 && id <= 29) || (id >= 31 && id <= 38) || id == 44) {
        // Each entry carries its triangle index, so undo reaches the triangles that were edited,
        // whatever is active by then.
        Put(block, int32_t(active.size()));
        for (int i : active) {
            const CustomModelTri& t = *tris[size_t(i)];
            Put(block, int32_t(i));
            if (id == 25 || id == 44) {
                Put(block, t.flags);
            } else if (id == 26 || id == 27 || id == 29) {
                Put(block, t.metallic);
                Put(block, t.smoothness);
                Put(block, t.glow);
            } else if (id == 28) {
                Put(block, t.transparency);
            } else if (id == 24) {
                Put(block, int32_t(t.shaderSlot));
            } else if (id == 31) {
                // Switching custom mapping on overwrites the corner coordinates, so they are saved
                // with the flags. Rows 32 to 38 save just their own number, since undo computes
                // the coordinates again.
                Put(block, t.flags);
                for (int k = 0; k < 3; ++k) {
                    Put(block, t.cornerUV[k][0]);
                    Put(block, t.cornerUV[k][1]);
                }
            } else {
                Put(block, *MapMember(const_cast<CustomModelTri&>(t), id));
            }
        }
    }
    // Rows without a block, such as 13 or 20, leave values untouched; if it is empty, SetProperty
    // works from the text.
    if (values && !block.empty())
        values->assign(1, std::move(block));
}

// Runs in one of two ways. With undo data it writes back the bytes that GetProperty stored;
// otherwise it parses the text and applies it to the object, the selected points or the active
// triangles. A null or empty values means an edit by text, while a first block without bytes stops
// the call.
void CustomModel::SetProperty(int id, const std::wstring& text, const PropUndoData* values)
{
    const bool restoring = values && !values->empty() && !values->front().empty();
    if (values && !restoring && values->size() > 0)
        return; // undo values without data change nothing
    const float value = Number(text, 0);
    if (restoring) {
        const std::vector<uint8_t>& b = values->front();
        size_t at = 0;
        if (id == 14 || id == 15 || id == 16 || id == 21) {
            Vec3 s = scale;
            // All three axes must be read before scale is touched, so a short block leaves the old
            // scale whole.
            if (Take(b, at, s.x) && Take(b, at, s.y) && Take(b, at, s.z))
                scale = s;
            if (id == 21)
                scaleEvenly = Integer(text) > 0;
            UpdateTransform();
            return;
        }
        int32_t n = 0;
        if (id == 23) {
            int32_t t = 0;
            if (!Take(b, at, t) || !Take(b, at, n))
                return;
            // The pairs begin right behind the zero that ends the names, so ReadTextureList has to
            // leave at there.
            const std::vector<Texture*> loaded = ReadTextureList(b, at);
            for (int32_t k = 0; k < n; ++k) {
                int32_t i = 0, number = 0;
                if (!Take(b, at, i) || !Take(b, at, number))
                    break;
                if (i >= 0 && i < int32_t(tris.size()) && number >= 0 && number < int32_t(loaded.size()))
                    tris[size_t(i)]->texture.Reset(loaded[size_t(number)]);
            }
            Changed();
            return;
        }
        if (!Take(b, at, n))
            return;
        std::vector<int> remap;
        for (int32_t k = 0; k < n; ++k) {
            int32_t i = 0;
            if (!Take(b, at, i))
                break;
            if (id == 47) {
                Vec3 p;
                if (!Take(b, at, p.x) || !Take(b, at, p.y) || !Take(b, at, p.z))
                    break;
                if (i >= 0 && i < int32_t(vertices.size()))
                    vertices[size_t(i)].position = p;
                continue;
            }
            // The data of this entry has not been taken yet, so going on would read it as the next
            // index. A point with a bad index can be passed over, as its position is already read.
            if (i < 0 || i >= int32_t(tris.size()))
                break;
            CustomModelTri& t = *tris[size_t(i)];
            bool ok = true;
            if (id == 25 || id == 44) {
                ok = Take(b, at, t.flags);
            } else if (id == 26 || id == 27 || id == 29) {
                ok = Take(b, at, t.metallic) && Take(b, at, t.smoothness) && Take(b, at, t.glow);
            } else if (id == 28) {
                ok = Take(b, at, t.transparency);
            } else if (id == 24) {
                int32_t slot = 0;
                ok = Take(b, at, slot);
                t.shaderSlot = slot;
            } else if (id == 31) {
                ok = Take(b, at, t.flags);
                for (int c = 0; c < 3 && ok; ++c)
                    ok = Take(b, at, t.cornerUV[c][0]) && Take(b, at, t.cornerUV[c][1]);
            } else if (float* member = MapMember(t, id)) {
                ok = Take(b, at, *member);
                if (t.flags & CustomModelTri::CustomMapping)
                    remap.push_back(i);
            }
            if (!ok)
                break;
        }
        // One call for the whole list, after all numbers are back: the mapping frame comes from
        // the sum of the listed normals, so single calls would give each triangle its own frame.
        if (!remap.empty())
            ApplyBoxMapping(remap);
        m_screenPosValid = false;
        Changed();
        return;
    }
    switch (id) {
    case 13: elevation = std::clamp(value, -kMaxElevation, kMaxElevation); UpdateTransform(); return;
    case 14:
    case 15:
    case 16: {
        const float v = std::clamp(value, kMinScale, kMaxScale);
        if (scaleEvenly)
            scale = {v, v, v};
        else
            (id == 14 ? scale.x : id == 15 ? scale.y : scale.z) = v;
        UpdateTransform();
        return;
    }
    case 17: angles.x = value; UpdateTransform(); return;
    case 18: angles.y = value; UpdateTransform(); return;
    case 19: angles.z = value; UpdateTransform(); return;
    case 20: {
        const uint32_t bits = uint32_t(Integer(text)) & 7u;
        // The first call takes the old mirroring back, so it has to run before mirror is
        // overwritten; this counts on Mirror being its own inverse. From 1 to 3, the first axis is
        // mirrored twice and the second once.
        Mirror(mirror & 1, mirror & 2, mirror & 4);
        mirror = bits;
        Mirror(mirror & 1, mirror & 2, mirror & 4);
        Changed();
        return;
    }
    case 21:
        scaleEvenly = Integer(text) > 0;
        if (scaleEvenly)
            scale.y = scale.z = scale.x;
        UpdateTransform();
        return;
    default: break;
    }
    if (id == 47) {
        if (!EditPointsOn())
            return;
        bool moved = false;
        for (int v : GetSelectedVertices()) {
            // The height is set in world space and the point then taken back to local coordinates.
            // Points already at that height are skipped, so an edit that moves nothing does not
            // call Changed.
            Vec3 w = WorldPoint(v);
            if (std::fabs(w.y - value) < 1e-5f)
                continue;
            w.y = value;
            TransformPoint(w, inverseXform);
            vertices[size_t(v)].position = w;
            moved = true;
        }
        if (moved) {
            m_screenPosValid = false;
            Changed();
        }
        return;
    }
    // Ids of groups, buttons and counters end here, before EnsureTris, so they never cause
    // triangles to be built.
    if (!((id >= 23 && id <= 29) || (id >= 31 && id <= 38) || id == 44))
        return;
    // The first edit of the triangles builds them.
    EnsureTris();
    // Has to be read after EnsureTris, since the indexes point into tris, which may just have been
    // built.
    const std::vector<int> active = GetActiveTris();
    bool changed = false;
    std::vector<int> remap;
    Texture* texture = id == 23 && !text.empty() ? TheDesignHost().LoadTexture(text, 0) : nullptr;
    for (int i : active) {
        CustomModelTri& t = *tris[size_t(i)];
        if (id == 23) {
            // The second test clears a texture even though the names match, as with empty text and
            // a texture whose name is empty.
            if (!EqualNoCase(t.TextureName(), text) || (!texture && t.GetTexture())) {
                t.texture.Reset(texture);
                changed = true;
            }
        } else if (id == 24) {
            const int slot = Integer(text) == 1 ? 15 : 8;
            changed = changed || t.shaderSlot != slot;
            t.shaderSlot = slot;
        } else if (id == 25 || id == 44) {
            const uint32_t bit = FlagOf(id);
            const uint32_t flags = Integer(text) > 0 ? (t.flags | bit) : (t.flags & ~bit);
            changed = changed || flags != t.flags;
            t.flags = flags;
        } else if (float* member = RenderMember(t, id)) {
            if (std::fabs(*member - value) >= 1e-5f) {
                *member = value;
                changed = true;
            }
        } else if (id == 31) {
            if (Integer(text) > 0) {
                // Only triangles that gain the flag are mapped. Clearing the flag leaves cornerUV
                // as it stands.
                if (!(t.flags & CustomModelTri::CustomMapping)) {
                    t.flags |= CustomModelTri::CustomMapping;
                    remap.push_back(i);
                    changed = true;
                }
            } else if (t.flags & CustomModelTri::CustomMapping) {
                t.flags &= ~uint32_t(CustomModelTri::CustomMapping);
                changed = true;
            }
        } else if (float* map = MapMember(t, id)) {
            // The number is stored on triangles without custom mapping too, and takes effect once
            // row 31 switches it on.
            if (std::fabs(*map - value) >= 1e-5f) {
                *map = value;
                changed = true;
                if (t.flags & CustomModelTri::CustomMapping)
                    remap.push_back(i);
            }
        }
    }
    if (!remap.empty())
        ApplyBoxMapping(remap);
    if (changed)
        Changed();
}

// Projects the listed triangles onto the sides of a turned box. The box faces along the sum of
// their normals; each triangle takes the one of three perpendicular frames that its normal fits
// best, and its own angle, size, flips and offset are then applied. The result depends on the
// whole list, so the same triangle may map differently in another selection.
void CustomModel::ApplyBoxMapping(const std::vector<int>& list)
{
    if (list.empty())
        return;
    const Mat4 world = GetTransform();
    std::vector<Vec3> normals;
    Vec3 sum{0, 0, 0};
    for (int i : list) {
        const CustomModelTri& t = *tris[size_t(i)];
        // Taken in world space, so the object's rotation and scale count. Each normal is
        // normalized before it is added, so a small triangle weighs as much as a large one.
        Vec3 n = Cross(WorldPoint(t.corners[1]) - WorldPoint(t.corners[0]),
                       WorldPoint(t.corners[2]) - WorldPoint(t.corners[0]));
        Vec3Normalize(n);
        normals.push_back(n);
        sum += n;
    }
    const float length = Length(sum);
    Vec3 N = sum;
    // A zero sum cannot be normalized. Opposite normals cancel, as on a box with two triangles on
    // each side, so a sum shorter than 0.01 falls back to world z.
    if (length > 1e-5f)
        Vec3Normalize(N);
    if (length < 0.01f)
        N = {0, 0, 1};
    Mat4 P[3];
    Mat4LookAt(P[0], {0, 0, 0}, N, {0, 1, 0});
    P[1] = P[0];
    Mat4RotateX(P[1], 1.5707964f);
    P[2] = P[0];
    Mat4RotateY(P[2], 1.5707964f);
    Vec3 axis[3];
    // The axis is taken from the bare frame before world is merged in, because the normals
    // compared with it are already in world space. Afterwards P[k] leads from local points to the
    // frame.
    for (int k = 0; k < 3; ++k) {
        Mat4 inv = P[k];
        Mat4Invert(inv);
        axis[k] = TransformNormal(Vec3{0, 0, 1}, inv);
        Vec3Normalize(axis[k]);
        Mat4 m = world;
        Mat4Multiply(m, P[k]);
        P[k] = m;
    }
    for (size_t j = 0; j < list.size(); ++j) {
        CustomModelTri& t = *tris[size_t(list[j])];
        const Vec3& n = normals[j];
        const float d0 = std::fabs(Dot(n, axis[0])), d1 = std::fabs(Dot(n, axis[1])), d2 = std::fabs(Dot(n, axis[2]));
        // Frame 2 has to beat both others, and a tie between 0 and 1 goes to 0: 0.7, 0.1, 0.7
        // gives 0 and 0.2, 0.9, 0.3 gives 1. The absolute values let opposite faces share a frame.
        const int frame = d2 > d0 && d2 > d1 ? 2 : d0 < d1 ? 1 : 0;
        Mat4 M = P[frame];
        if (t.mapAngle != 0)
            Mat4RotateZ(M, t.mapAngle * 0.017453292f);
        // Sizes below 1 count as 1, which also prevents a division by 0. With a width of 48 and no
        // turn or offset, a point 96 along the frame gets u = 2.
        float su = 1.0f / std::max(t.mapWidth, 1.0f), sv = -1.0f / std::max(t.mapHeight, 1.0f);
        if (t.mapFlipH > 1e-5f)
            su = -su;
        if (t.mapFlipV > 1e-5f)
            sv = -sv;
        if (su != 1 || sv != 1)
            Mat4Scale(M, su, sv, 1);
        // Offsets are percentages, so 25 becomes 0.25. The shift follows the scale, and swapping
        // the two steps would change its size.
        if (t.mapOffsetX / 100 != 0 || t.mapOffsetY / 100 != 0)
            Mat4Translate(M, t.mapOffsetX / 100, t.mapOffsetY / 100, 0);
        // Coordinates are kept for each corner and not for each vertex, so neighbours that chose
        // different frames can share a vertex. Local positions are right here, since M already
        // contains world.
        for (int k = 0; k < 3; ++k) {
            Vec3 p = vertices[size_t(t.corners[k])].position;
            TransformPoint(p, M);
            t.cornerUV[k][0] = p.x;
            t.cornerUV[k][1] = p.y;
        }
    }
    Changed();
}
