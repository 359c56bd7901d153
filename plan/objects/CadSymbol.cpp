/*
 * Places a symbol in the plan: either the member objects read from a symbol file or one picture on
 * a textured quad. SetPath drops the old contents, loads the new ones and records their natural
 * size; members are centred on the origin and their matrices kept as a base. UpdateMatrix turns
 * Size, Angle, Mirror and Pos into Placement, and Rebuild applies that to the base matrices or the
 * quad, then refreshes the bounds and the pick outline. Moves and size edits therefore change the
 * fields and end in UpdateMatrix, while drawing hands elevation and opacity to the members each
 * time.
 */
#include "plan/objects/CadSymbol.h"

#include "core/Log.h"
#include "core/PickQuery.h"
#include "core/Polyline.h"
#include "core/ScreenRect.h"
#include "core/StringTable.h"
#include "core/MeshVertex.h"
#include "core/TextCompare.h"
#include "core/TextConv.h"
#include "core/TextUtil.h"
#include "document/PathUtils.h"
#include "document/MemStream.h"
#include "document/PersistStream.h"
#include "document/SuperFileMgr.h"
#include "objects/DesignHost.h"
#include "objects/ObjectReading.h"
#include "objects/ObjectTable.h"
#include "objects/PersistValues.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/LineDrawing.h"
#include "plan/objects/CadPlantLabel.h"
#include "plan/objects/CadShape.h"
#include "plan/objects/CadText.h"
#include "plan/objects/CadSymbolPropDlg.h"
#include "render/PlanShadows.h"
#include "render/View.h"
#include "shape/SnapEngine.h"
#include "core/ImageFiles.h"
#include "platform/texkit/TexOps.h"
#include "plan/objects/CadPlantSymbolItems.h"
#include "render/Camera.h"
#include "render/Device.h"
#include "render/Material.h"
#include "render/RenderTarget.h"
#include "render/TextureUpload.h"
#include "render/ModelMesh.h"
#include "render/RenderContext.h"
#include "render/Texture.h"
#include "render/shaders/PlanShader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>

namespace {
constexpr int kSymbolFileKindSym = 12;
constexpr float kSymbolDegreesToRadians = 0.017453292f;
constexpr int32_t kSymbolPictureSlot = 97;
constexpr float kSymbolPictureSize = 120.0f;
constexpr wchar_t kSymbolDefaultPath[] = L"data\\symbol\\other\\North Indicator2.sym";
constexpr size_t kSymbolSizeUndoEntry = 0;
constexpr wchar_t kSymbolFallbackPath[] = L"data\\default\\default_symbol.sym";
constexpr float kSymbolRadiansToDegrees = 57.295776f;
constexpr float kSymbolHalfPi = 1.5707964f;
constexpr uint32_t kSymbolNameId = 7014;
constexpr int kSymbolTitleType = 0, kSymbolGroupType = 1, kSymbolPickerType = 26, kSymbolCheckType = 12,
              kSymbolButtonType = 10;
constexpr int kSymbolLengthKind = 1, kSymbolAngleKind = 3, kSymbolPlainKind = 0;
// Symbol files may name other symbol files; a chain deeper than this, or one that comes back to
// a file still being read, is read as a missing file.
constexpr size_t kSymbolMaxNesting = 8;

// The symbol files being read, outermost first.
std::vector<std::wstring>& SymbolFilesBeingRead()
{
    // The list is kept per thread, so a file being read on one thread neither blocks nor counts
    // towards the nesting on another.
    thread_local std::vector<std::wstring> files;
    return files;
}

bool SymbolFileBeingRead(const std::wstring& path)
{
    for (const std::wstring& open : SymbolFilesBeingRead())
        if (EqualNoCase(open, path))
            return true;
    return false;
}

// The file, unless reading it now would nest too deep or loop.
std::unique_ptr<MemStream> OpenSymbolFile(const std::wstring& path)
{
    // If A names B and B names A, the list holds A and B when A is asked for again, and null comes
    // back. Eight files may be open at once; the ninth is refused.
    if (path.empty() || SymbolFilesBeingRead().size() >= kSymbolMaxNesting || SymbolFileBeingRead(path))
        return nullptr;
    return SuperFileMgr::Get().OpenRead(path, TextEncoding::Utf16);
}

float WrapDegrees(float degrees)
{
    // An infinite angle would never leave the loops below.
    if (!std::isfinite(degrees))
        return 0.0f;
    // The order of the loops matters: a tiny negative angle rounds to exactly 360 when 360 is
    // added, and the second loop then makes it 0. So -90 gives 270 and 725 gives 5.
    while (degrees < 0.0f)
        degrees += 360.0f;
    while (degrees >= 360.0f)
        degrees -= 360.0f;
    return degrees;
}

bool SymbolIsZero(const Vec3& v) { return v.x == 0 && v.y == 0 && v.z == 0; }

// A member is drawn at the symbol's elevation and opacity.
void SetMemberDrawing(Object& member, float elevation, float opacity)
{
    // A nested symbol passes both values on to its own members when it draws, so opacities
    // multiply: an outer opacity of 0.5 and an inner transparency of 40 draw the innermost members
    // at 0.3. Texts and plant labels take the opacity only.
    if (member.IsKindOf(CadSymbol::kClassId)) {
        static_cast<CadSymbol&>(member).DrawElevation = elevation;
        static_cast<CadSymbol&>(member).DrawOpacity = opacity;
    } else if (member.IsKindOf(CadShape::kClassId)) {
        static_cast<CadShape&>(member).DrawElevation = elevation;
        static_cast<CadShape&>(member).DrawOpacity = opacity;
    } else if (member.IsKindOf(CadText::kClassId)) {
        static_cast<CadText&>(member).DrawOpacity = opacity;
    } else if (member.IsKindOf(CadPlantLabel::kClassId)) {
        static_cast<CadPlantLabel&>(member).DrawOpacity = opacity;
    }
}

Prop SymbolPicker(const std::wstring& value, int classId)
{
    return Prop(13, value, kSymbolPickerType, StringTable::Text(6122), L"data\\symbol\\other\\,data\\symbol\\plant\\",
                StringTable::Text(5367), classId, 0);
}

// Up to count numbers separated by commas; false unless all are there and finite.
bool ReadSymbolNumbers(const std::wstring& text, float* values, int count)
{
    const wchar_t* p = text.c_str();
    for (int k = 0; k < count; ++k) {
        wchar_t* end = nullptr;
        const float v = std::wcstof(p, &end);
        if (end == p || !std::isfinite(v))
            return false;
        // Values read before a failure stay written: "3,x" leaves 3 in the first slot. A caller
        // that wants defaults has to set them again after false.
        values[k] = v;
        p = end;
        if (k + 1 < count) {
            if (*p != L',')
                return false;
            ++p;
        }
    }
    // Text after the last number is ignored, so "12 in" reads as 12 when one number is asked for.
    return true;
}

std::wstring SymbolFloatText(float value)
{
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"%f", double(value));
    return buffer;
}

// The file's name without folder and extension.
std::wstring SymbolFileTitle(const std::wstring& path)
{
    // The folder is cut off first, so a dot in a folder name is not taken for the extension. Only
    // the last dot counts: "a\b.c.sym" gives "b.c".
    const size_t slash = path.find_last_of(L"\\/");
    std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    if (const size_t dot = name.rfind(L'.'); dot != std::wstring::npos)
        name.resize(dot);
    return name;
}
} // namespace

CadSymbol::CadSymbol(const ObjectHandle& handle) : CadObject(handle)
{
    SetStateBits(0x20000u, true);
    if ((AdvFlags & 0x1u) == 0) {
        AdvFlags |= 0x1u;
        MarkChanged(1);
    }
}

CadSymbol::~CadSymbol() { ReleaseContents(); }

PropList& CadSymbol::DefaultProps()
{
    static PropList table;
    return table;
}

void CadSymbol::InitDefaultProps()
{
    PropList& t = DefaultProps();
    if (!t.empty())
        return;
    t.Set(Prop(11, LoadStringWithArg(6438, kSymbolNameId), kSymbolTitleType, {}, {}, {}, 0, 0));
    t.Set(Prop(12, StringTable::Text(6229), kSymbolGroupType, L"1", L"CadSymbol", {}, 0, 0));
    t.Set(SymbolPicker(kSymbolDefaultPath, kClassId));
    t.Set(Prop::MakeFloat(14, kSymbolAngleKind, 0.0f, 0, 0, 360, StringTable::Text(6244)));
    t.Set(Prop::MakeFloat(18, kSymbolPlainKind, 0.0f, 0, 0, 80, StringTable::Text(6409)));
    t.Set(Prop(15, L"1", kSymbolCheckType, StringTable::Text(6320), {}, L"0", 0, 0));
    RegisterDefaultProps(kClassId, t);
}

void CadSymbol::GetProps(PropList& props) const
{
    // The title row goes only into an empty list; a list that already has rows keeps its own
    // heading.
    if (props.empty())
        props.Set(Prop(11, LoadStringWithArg(6445, kSymbolNameId), kSymbolTitleType, {}, {}, {}, 0, 0));
    props.Set(Prop(12, StringTable::Text(6229), kSymbolGroupType, L"1", ClassName(), {}, 0, 0));
    props.Set(SymbolPicker(Path, ClassId()));
    props.Set(Prop::MakeFloat(16, kSymbolLengthKind, Size[0], 0, MinSize, MaxSize, StringTable::Text(6425), 12, 2400));
    props.Set(Prop::MakeFloat(17, kSymbolLengthKind, Size[1], 0, MinSize, MaxSize, StringTable::Text(6303), 12, 2400));
    props.Set(Prop::MakeFloat(14, kSymbolAngleKind, Angle, 0, 0, 360, StringTable::Text(6244)));
    props.Set(Prop::MakeFloat(18, kSymbolPlainKind, Transp, 0, 0, 80, StringTable::Text(6409)));
    props.Set(Prop(15, Aspect ? L"1" : L"0", kSymbolCheckType, StringTable::Text(6320), {}, L"0", 0, 0));
    props.Set(Prop(kBreakRow, StringTable::Text(6577), kSymbolButtonType, {}, {}, {}, 0, 0));
}

std::unique_ptr<PropDlg> CadSymbol::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<CadSymbolPropDlg>();
    panel->InitForSelection(selection);
    return panel;
}

bool CadSymbol::IsSymbolFile() const { return GetFileKind(Path) == kSymbolFileKindSym; }

// Members and MemberMatrices run in parallel: the matrix at an index is that member's transform
// before Placement is applied. The part is taken as it stands, without the centring and natural
// size that SetMembers works out, and from then on ReleaseContents queues it for deletion with the
// others.
void CadSymbol::AddPart(Object* part)
{
    if (!part)
        return;
    Members.push_back(part);
    MemberMatrices.push_back(part->GetTransform());
}

std::vector<Object*> CadSymbol::GetParts() const { return Members; }

Texture* CadSymbol::GetPicture() const { return static_cast<Texture*>(Picture.Get()); }

void CadSymbol::ReleaseContents()
{
    // Handles to the members stop resolving at once; the objects go at the next frame.
    for (Object* member : Members)
        ObjectTable::QueueControlDeletion(member);
    Members.clear();
    MemberMatrices.clear();
    Picture.Reset();
    if (PictureMesh) {
        DeleteModelMesh(PictureMesh);
        PictureMesh = nullptr;
    }
}

// Size is kept when the path changes, apart from a picture whose width is not positive. The symbol
// file branch returns without calling UpdateMatrix, so callers have to do it once their fields are
// set, as Load and SetProperty do.
void CadSymbol::SetPath(const std::wstring& path)
{
    Path = MakeRelativePath(path);
    ReleaseContents();
    if (GetFileKind(Path) == kSymbolFileKindSym) {
        LoadSymbolFile();
        return;
    }
    Texture* picture = TheDesignHost().LoadTexture(Path, 2);
    NaturalSize[0] = NaturalSize[1] = 0.0f;
    // A picture the loader could not give a size to has nothing to show: keeping it would
    // divide by its size of 0 when the symbol is placed.
    if (picture && picture->width > 0 && picture->height > 0) {
        Picture.Reset(picture);
        // A padded texture is larger than the picture in it, and the picture's own size counts:
        // 300 x 200 inside a 512 x 256 texture gives a natural size of 300 x 200, which keeps the
        // aspect right.
        const bool padded = picture->logicalWidth > 0 && picture->logicalHeight > 0 &&
                            (picture->logicalWidth < picture->width || picture->logicalHeight < picture->height);
        NaturalSize[0] = float(padded ? picture->logicalWidth : picture->width);
        NaturalSize[1] = float(padded ? picture->logicalHeight : picture->height);
    } else {
        Log("Symbol picture %s has no size; it is not shown", WideToUtf8(Path).c_str());
    }
    // The negated test also catches a width that is not a number. With the aspect lock on,
    // UpdateMatrix then corrects the height: a 300 x 200 picture ends up 120 x 80.
    if (!(Size[0] > 0.0f))
        Size[0] = Size[1] = kSymbolPictureSize;
    UpdateMatrix();
}

void CadSymbol::LoadSymbolFile()
{
    // The file actually read is tracked apart from Path. When the fallback stands in, Path still
    // holds the chosen file, which is what gets saved and what the error boxes name.
    std::wstring opened = Path;
    std::unique_ptr<MemStream> file = OpenSymbolFile(opened);
    if (!file) {
        opened = kSymbolFallbackPath;
        file = OpenSymbolFile(opened);
    }
    if (!file) {
        Log("Symbol file %s cannot be read", WideToUtf8(ShownPath(Path)).c_str());
        TheDesignHost().ErrorBoxRes(7000, ShownPath(Path));
        return;
    }
    PersistStream stream(*file);
    int32_t count = 0;
    if (!stream.ReadInt(L"Count", count) || count <= 0) {
        Log("Symbol file %s holds no objects", WideToUtf8(ShownPath(opened)).c_str());
        TheDesignHost().ErrorBoxRes(7000, ShownPath(Path));
        return;
    }
    // The path must be listed before the sections are read, because a nested symbol comes back
    // into this method from its own Load. Leaving between here and the pop would keep the path
    // listed, and later reads of the same file on this thread would be refused.
    SymbolFilesBeingRead().push_back(opened);
    std::vector<Object*> read;
    ObjectReadReport report;
    // Each section takes at least one line: a count beyond the file's size is cut to it.
    const size_t sections = std::min<size_t>(size_t(count), stream.Size() / 4 + 1);
    for (size_t i = 0; i < sections; ++i) {
        const size_t position = stream.Tell();
        SeekToLineStartingWith(stream, L"[Class]=");
        std::wstring className;
        if (!stream.ReadValue(L"[Class]", className)) {
            // With no further class line the loop ends early, and the objects read so far still
            // make up the symbol.
            stream.Seek(position);
            break;
        }
        // A class this program does not know is left out; the sections after it still count.
        Control* control = CreateControlForReading(className, stream, report);
        if (!control)
            continue;
        if (!control->IsObject()) {
            ObjectTable::QueueControlDeletion(control);
            continue;
        }
        auto* object = static_cast<Object*>(control);
        object->Load(stream);
        // The members take the symbol's current layer and have no host of their own. They are
        // rebuilt here because SetMembers measures their bounds straight away.
        object->SetHost(nullptr);
        object->SetLayer(Layer);
        object->Rebuild();
        read.push_back(object);
    }
    SymbolFilesBeingRead().pop_back();
    SetMembers(read);
}

// Takes over the objects and hands the caller's list back empty. The members are shifted so that
// the centre of their joint bounds lies at the origin, the point Placement scales and turns about.
// Bounds of 100 to 140 in x and 20 to 40 in z move by -120 and -30 and give a natural size of 40 x
// 20.
void CadSymbol::SetMembers(std::vector<Object*>& objects)
{
    ReleaseContents();
    Members.swap(objects);
    objects.clear();
    ComputeBounds();
    const Vec3 centre = Box3IsEmpty(Bounds) ? Vec3{0, 0, 0} : Box3Center(Bounds);
    MemberMatrices.clear();
    for (Object* member : Members) {
        const Mat4 transform = member->GetTransform();
        member->Translate(transform, member->GetPosition(), Vec3{-centre.x, -centre.y, -centre.z});
        member->Rebuild();
        // Read after the shift, so the base matrix already includes the centring.
        MemberMatrices.push_back(member->GetTransform());
    }
    ComputeBounds();
    const bool empty = Box3IsEmpty(Bounds);
    // A side is at least 1, because UpdateMatrix divides by it: a single level line has no depth,
    // and its natural size in z becomes 1.
    NaturalSize[0] = std::max(empty ? 0.0f : Bounds.maxX - Bounds.minX, 1.0f);
    NaturalSize[1] = std::max(empty ? 0.0f : Bounds.maxZ - Bounds.minZ, 1.0f);
}

void CadSymbol::RaiseLineWidths(float width)
{
    for (Object* member : Members) {
        if (!member->IsKindOf(CadShape::kClassId))
            continue;
        auto* shape = static_cast<CadShape*>(member);
        // Widths only go up: with 6 asked for, 2 becomes 6 and 8 stays. Shapes without a line type
        // are left alone, and so are shapes inside nested symbols, since only direct members are
        // visited.
        if (shape->lineStyle.type != 0 && !(shape->lineStyle.width > width)) {
            shape->lineStyle.width = width;
            shape->MarkChanged(1);
        }
    }
}

// Neither the members nor the natural size is written; Load gets both again from the file that
// Path names.
void CadSymbol::Save(PersistStream& stream)
{
    CadObject::Save(stream);
    stream.WritePath(L"Path", Path);
    std::wstring pos;
    AppendFloatText(pos, Pos.x, L',');
    AppendFloatText(pos, Pos.y, L',');
    AppendFloatText(pos, Pos.z, 0);
    stream.WriteValue(L"Pos", pos);
    stream.WriteValue(L"Size", FloatsToText(Size, 2, 0));
    stream.WriteValue(L"Angle", FloatToText(Angle, 0));
    stream.WriteInt(L"Aspect", Aspect ? 1 : 0);
    stream.WriteValue(L"Transp", FloatToText(Transp, 0));
    stream.WriteInt(L"Mirror", Mirror ? 1 : 0);
}

void CadSymbol::Load(PersistStream& stream)
{
    CadObject::Load(stream);
    std::wstring path;
    stream.ReadPath(L"Path", path, kSymbolDefaultPath);
    // Numbers that are missing, short or not finite keep the defaults of a symbol read back.
    std::wstring text;
    float pos[3] = {0, 0, 0};
    if (!stream.ReadValue(L"Pos", text) || !ReadSymbolNumbers(text, pos, 3))
        pos[0] = pos[1] = pos[2] = 0.0f;
    Pos = {pos[0], pos[1], pos[2]};
    float size[2] = {0, 0};
    if (!stream.ReadValue(L"Size", text) || !ReadSymbolNumbers(text, size, 2))
        size[0] = size[1] = 0.0f;
    Size[0] = size[0];
    Size[1] = size[1];
    float number = 0.0f;
    Angle = stream.ReadFloat(L"Angle", number) && std::isfinite(number) ? number : 0.0f;
    int32_t flag = 0;
    Aspect = stream.ReadInt(L"Aspect", flag) && flag > 0;
    number = 0.0f;
    Transp = stream.ReadFloat(L"Transp", number) && std::isfinite(number) ? std::clamp(number, 0.0f, 100.0f) : 0.0f;
    flag = 0;
    Mirror = stream.ReadInt(L"Mirror", flag) && flag > 0;
    // This comes after the other fields because a picture is placed inside SetPath, using Size,
    // Angle and Mirror. A size left at 0 by a missing value becomes the natural size for a symbol
    // file or the standard picture size for a picture. The UpdateMatrix that follows is needed for
    // the symbol file case.
    SetPath(path);
    UpdateMatrix();
}

void CadSymbol::GetProperty(int id, std::wstring& value, PropUndoData* undo) const
{
    switch (id) {
    case 13: value = Path; break;
    case 14: value = SymbolFloatText(Angle); break;
    case 15: value = Aspect ? L"1" : L"0"; break;
    case 16: value = SymbolFloatText(Size[0]); break;
    case 17: value = SymbolFloatText(Size[1]); break;
    case 18: value = SymbolFloatText(Transp); break;
    default: return;
    }
    // The size travels with the rows whose edit can change it: path, aspect, width and height.
    // Angle and transparency leave it alone and store nothing.
    if (undo && (id == 13 || (id >= 15 && id <= 17))) {
        if (undo->size() <= kSymbolSizeUndoEntry)
            undo->resize(kSymbolSizeUndoEntry + 1);
        std::vector<uint8_t>& blob = (*undo)[kSymbolSizeUndoEntry];
        blob.resize(sizeof(Size));
        std::memcpy(blob.data(), Size, sizeof(Size));
    }
}

void CadSymbol::SetProperty(int id, const std::wstring& value, const PropUndoData* undo)
{
    if (id < 13 || id > 18)
        return;
    // An undo or redo puts the size back as it was and applies the value as it stands; only
    // the user's edit follows the aspect.
    const bool user = undo == nullptr;
    // The length check keeps a blob of another layout from being copied into the two floats.
    if (!user && id != 14 && id != 18 && undo->size() > kSymbolSizeUndoEntry &&
        (*undo)[kSymbolSizeUndoEntry].size() == sizeof(Size)) {
        float size[2];
        std::memcpy(size, (*undo)[kSymbolSizeUndoEntry].data(), sizeof(size));
        if (std::isfinite(size[0]) && std::isfinite(size[1])) {
            Size[0] = size[0];
            Size[1] = size[1];
        }
    }
    // Only the file titles are compared, ignoring case, so picking a file of the same name from
    // another folder, or with another extension, keeps the current size.
    if (id == 13) {
        // Another symbol starts from its natural size.
        if (user && !EqualNoCase(SymbolFileTitle(Path), SymbolFileTitle(value)))
            Size[0] = Size[1] = 0.0f;
        SetPath(value);
        UpdateMatrix();
        return;
    }
    if (id == 15) {
        const bool on = std::wcstol(value.c_str(), nullptr, 10) > 0;
        if (user && on && !Aspect && HasNaturalSize())
            Size[1] = Size[0] / (NaturalSize[0] / NaturalSize[1]);
        Aspect = on;
        UpdateMatrix();
        return;
    }
    // Text that does not start with a finite number changes nothing, and the symbol is not marked
    // changed.
    float number = 0.0f;
    if (!ReadSymbolNumbers(value, &number, 1))
        return;
    const bool ratio = user && Aspect && HasNaturalSize();
    switch (id) {
    case 14: Angle = number; break;
    case 16:
        Size[0] = number;
        if (ratio)
            Size[1] = number / (NaturalSize[0] / NaturalSize[1]);
        break;
    case 17:
        Size[1] = number;
        // With the lock on, UpdateMatrix works the height out from the width again, so the width
        // has to follow here or the new height would be lost. For a natural size of 40 x 20, a
        // height of 30 sets the width to 60, which gives 30 back.
        if (ratio)
            Size[0] = number * (NaturalSize[0] / NaturalSize[1]);
        break;
    default:
        // Transparency changes nothing else.
        Transp = std::clamp(number, 0.0f, 100.0f);
        return;
    }
    UpdateMatrix();
}

// Must run after a change to Size, Angle, Mirror, Aspect, Pos or the natural size. It may also
// write Size back, since an unset size is filled in, limits are applied and a locked height is
// recomputed.
void CadSymbol::UpdateMatrix()
{
    // A width of 0 means that no size has been set yet; both sides then start from the natural
    // size.
    if (Size[0] == 0.0f) {
        Size[0] = NaturalSize[0];
        Size[1] = NaturalSize[1];
    }
    Size[0] = std::min(std::max(Size[0], MinSize), MaxSize);
    Size[1] = std::min(std::max(Size[1], MinSize), MaxSize);
    Placement = kIdentityMatrix;
    if (HasNaturalSize()) {
        if (Aspect)
            Size[1] = Size[0] / (NaturalSize[0] / NaturalSize[1]);
        // Placement scales from natural size to Size: 40 x 20 shown at 100 x 50 gives 2.5 on both
        // axes. Mirroring only negates the z scale, so Size itself stays positive.
        Placement[0] = Size[0] / NaturalSize[0];
        Placement[10] = (Mirror ? -Size[1] : Size[1]) / NaturalSize[1];
    }
    // Scaling and turning come before the move, while the symbol's centre is still at the origin.
    // Moving first would swing the symbol around the plan's origin instead.
    Mat4RotateY(Placement, -(Angle * kSymbolDegreesToRadians));
    Mat4TranslateVec(Placement, Pos);
    MarkChanged(1);
}

void CadSymbol::BuildPictureMesh()
{
    if (PictureMesh) {
        DeleteModelMesh(PictureMesh);
        PictureMesh = nullptr;
    }
    Texture* picture = GetPicture();
    if (!picture || !HasNaturalSize())
        return;
    float a = 0.0f, c = 0.0f;
    if (picture->logicalWidth > 0 && picture->logicalHeight > 0 &&
        (picture->logicalWidth < picture->width || picture->logicalHeight < picture->height)) {
        // The padding is split evenly between both sides of the texture. A picture 300 wide in a
        // 512 texture leaves 0.207 at each side, so u runs from 0.207 to 0.793.
        a = (1.0f - float(picture->logicalWidth) / float(picture->width)) / 2.0f;
        c = (1.0f - float(picture->logicalHeight) / float(picture->height)) / 2.0f;
    }
    Mat4 m = kIdentityMatrix;
    // The unit quad is brought to natural size first because Placement's scale is relative to that
    // size; together they make it Size wide and deep. The vertices end up in plan coordinates,
    // which is why drawing needs no matrix beyond a lift.
    Mat4Scale(m, NaturalSize[0], 1.0f, NaturalSize[1]);
    Mat4Multiply(m, Placement);
    std::vector<MeshVertex> vertices = {
        {{-0.5f, 0, -0.5f}, {0, 1, 0}, a, 1.0f - c},
        {{-0.5f, 0, 0.5f}, {0, 1, 0}, a, c},
        {{0.5f, 0, 0.5f}, {0, 1, 0}, 1.0f - a, c},
        {{0.5f, 0, -0.5f}, {0, 1, 0}, 1.0f - a, 1.0f - c},
    };
    for (MeshVertex& v : vertices)
        Mat4TransformPoints(m, &v.position, 1);
    // A mirroring placement turns the quad over: exchanging the sides keeps it facing up.
    if (Mat4IsMirrored(Placement)) {
        // The texture coordinates move with their vertices, so this changes the winding only and
        // the picture still appears mirrored.
        std::swap(vertices[0], vertices[3]);
        std::swap(vertices[1], vertices[2]);
    }
    Material material;
    material.SetShader(kSymbolPictureSlot);
    material.SetColor(1, 1, 1, 1);
    material.SetColorTexture(picture);
    PictureMesh = CreateModelMesh(material, {0, 1, 2, 0, 2, 3}, vertices, false);
}

void CadSymbol::ComputeBounds()
{
    Bounds = kEmptyBox3;
    for (Object* part : Members) {
        const Box3 box = part->GetBounds3D();
        if (!Box3IsEmpty(box)) {
            Box3Extend(Bounds, Box3Min(box));
            Box3Extend(Bounds, Box3Max(box));
        }
    }
    if (PictureMesh)
        PictureMesh->AddToBounds(kIdentityMatrix, Bounds, nullptr);
}

void CadSymbol::Rebuild()
{
    if (!Picture && Members.empty())
        return;
    UpdateMatrix();
    for (size_t i = 0; i < Members.size(); ++i) {
        // Each rebuild starts from the base matrix and not from the member's present transform;
        // otherwise scale and angle would build up with every rebuild.
        Mat4 m = i < MemberMatrices.size() ? MemberMatrices[i] : kIdentityMatrix;
        Mat4Multiply(m, Placement);
        Members[i]->SetTransform(m);
        Members[i]->Rebuild();
    }
    // The quad has to exist before the bounds are taken, and the outline is drawn from the bounds,
    // so these steps keep this order.
    if (Picture)
        BuildPictureMesh();
    ComputeBounds();
    UpdateOutline();
}

// The outline is the upright rectangle around Bounds and does not turn with the symbol: one turned
// by 45 degrees is picked by the whole box around it. With empty bounds it stays open, which
// HitsPlanRect takes as nothing to hit.
void CadSymbol::UpdateOutline()
{
    Outline.Clear();
    if (!Box3IsEmpty(Bounds)) {
        Outline.points = {{Bounds.minX, Bounds.minY, Bounds.minZ},
                          {Bounds.minX, 0, Bounds.maxZ},
                          {Bounds.maxX, 0, Bounds.maxZ},
                          {Bounds.maxX, 0, Bounds.minZ}};
        Outline.closed = true;
    }
}

void CadSymbol::DrawPlan()
{
    const RenderContext* context = RenderContext::Current();
    if (!context || context->viewKind != 0)
        return;
    // A transparency of 25 inside an owner that draws at 0.8 gives 0.75 x 0.8 = 0.6.
    const float opacity = (1.0f - Transp / 100.0f) * DrawOpacity;
    for (Object* member : Members) {
        SetMemberDrawing(*member, DrawElevation, opacity);
        member->Draw();
    }
    if (PictureMesh) {
        PictureMesh->material.SetColor(1, 1, 1, opacity);
        if (DrawElevation == kNoElevation) {
            PictureMesh->Draw(this, nullptr, nullptr, kIdentityMatrix, PlanShader::kTopKey);
        } else {
            Mat4 lift = kIdentityMatrix;
            // The top of the bounds is brought to the given elevation: a top at 3 drawn at 10 is
            // lifted by 7. The distance from the eye down to that elevation is passed in place of
            // the topmost key.
            Mat4Translate(lift, 0.0f, DrawElevation - Bounds.maxY, 0.0f);
            PictureMesh->Draw(this, nullptr, nullptr, lift, context->eye.y - DrawElevation);
        }
    }
    if (ShowsSelectionMarks())
        DrawRectOutline(GetViewRect(), HasState(StateHighlighted));
}

void CadSymbol::AddPlanShadows(PlanShadows& shadows)
{
    const RenderContext* context = RenderContext::Current();
    const float opacity = (1.0f - Transp / 100.0f) * DrawOpacity;
    // The limit holds for the symbol as a whole, members included: drawn at full owner opacity, a
    // transparency of 60 still casts a shadow and 80 does not.
    if (!(opacity >= 0.3f))
        return;
    for (Object* member : Members) {
        // Set here as well, so the members' shadows do not depend on DrawPlan having run before.
        SetMemberDrawing(*member, DrawElevation, opacity);
        member->DrawPlanShadow(shadows);
    }
    if (!PictureMesh)
        return;
    Mat4 lift = kIdentityMatrix;
    // Without an elevation the picture is lifted to one unit below the near plane, matching its
    // place on top of the drawing: an eye at 100 with a near plane of 1 gives a lift of 98.
    if (DrawElevation != kNoElevation)
        Mat4Translate(lift, 0.0f, DrawElevation - Bounds.maxY, 0.0f);
    else if (context)
        Mat4Translate(lift, 0.0f, context->eye.y - context->nearPlane - 1.0f, 0.0f);
    shadows.AddMesh(lift, *PictureMesh);
}

Rect2 CadSymbol::GetViewRect() const
{
    Rect2 rect = kEmptyRect2;
    const RenderContext* context = RenderContext::Current();
    // Between frames there may be no active context, so the current view's own one is used. The
    // result stays empty outside the plan view or when nothing has bounds.
    if (!context)
        if (View* view = View::Current())
            context = view->Record().renderContext.get();
    if (!context || context->viewKind != 0 || Box3IsEmpty(Bounds))
        return rect;
    Rect2FromProjectedBox(rect, Bounds, *context);
    return rect;
}

void CadSymbol::GetHoverInfo(std::wstring& name, int& nameId) const
{
    nameId = int(kSymbolNameId);
    name = GetHoverName();
}

void CadSymbol::SetTransform(const Mat4& matrix)
{
    float scale[2] = {1, 1};
    bool mirrored = false;
    Vec3 position{0, 0, 0};
    const float angle = Mat4DecomposePlan(matrix, &position, scale, &mirrored);
    // Checked before the first field is written, so a matrix that cannot be resolved leaves the
    // symbol as it was.
    if (!std::isfinite(position.x) || !std::isfinite(position.z) || !std::isfinite(angle))
        return;
    Pos = position;
    Mirror = mirrored;
    // A scale that is not even turns the aspect lock off.
    Aspect = std::fabs(scale[0] - scale[1]) < 1e-5f;
    // For a natural size of 40 x 20, scales of 2.5 and 1.5 give 100 x 30 with the lock off. The
    // angle's sign is the reverse of the one in UpdateMatrix, so the placement built from these
    // fields turns the same way as the matrix.
    Size[0] = scale[0] * NaturalSize[0];
    Size[1] = scale[1] * NaturalSize[1];
    Angle = WrapDegrees(-(angle * kSymbolRadiansToDegrees));
    UpdateMatrix();
}

float CadSymbol::GetAngle() const { return Angle * kSymbolDegreesToRadians; }

void CadSymbol::Translate(const Mat4& reference, const Vec3& position, const Vec3& offset, bool heightOnly, bool snap)
{
    (void)position, (void)heightOnly, (void)snap;
    // Counted from the reference matrix and not from the current Pos, so repeated calls during a
    // drag do not add up. The height is dropped, which keeps the symbol on the plan's zero level.
    Pos = Vec3{reference.m[12], reference.m[13], reference.m[14]} + offset;
    Pos.y = 0.0f;
    UpdateMatrix();
}

void CadSymbol::Rotate(const Mat4& saved, const Vec3& centre, const Vec3& ownPivot, float angle, float change)
{
    (void)ownPivot;
    Vec3 p{saved.m[12], saved.m[13], saved.m[14]};
    Mat4 m = kIdentityMatrix;
    if (!SymbolIsZero(centre))
        Mat4TranslateVec(m, Vec3{-centre.x, -centre.y, -centre.z});
    if (change != 0.0f)
        Mat4RotateY(m, change);
    if (!SymbolIsZero(centre))
        Mat4TranslateVec(m, centre);
    Mat4TransformPoints(m, &p, 1);
    Pos = p;
    // Placement turns by minus Angle, so a positive change lowers Angle: starting at 30 degrees, a
    // change of 90 gives -60, stored as 300. Both angle arguments are in radians, as GetAngle
    // returns them.
    Angle = WrapDegrees((angle - change) * kSymbolRadiansToDegrees);
    UpdateMatrix();
}

void CadSymbol::Scale(const Mat4& saved, const Vec3& centre, const Vec3& ownPivot, const Vec3& start, const Vec3& change)
{
    (void)ownPivot;
    Vec3 p{saved.m[12], saved.m[13], saved.m[14]};
    Mat4 m = kIdentityMatrix;
    if (!SymbolIsZero(centre))
        Mat4TranslateVec(m, Vec3{-centre.x, -centre.y, -centre.z});
    if (!SymbolIsZero(change))
        Mat4Scale(m, 1.0f + change.x, 1.0f + change.y, 1.0f + change.z);
    if (!SymbolIsZero(centre))
        Mat4TranslateVec(m, centre);
    Mat4TransformPoints(m, &p, 1);
    Pos = p;
    // The change is a fraction of the starting size, whose x is the width and z the height: 100 x
    // 50 with 0.5 on both gives 150 x 75. With the aspect lock on, UpdateMatrix takes the height
    // from the width again.
    Size[0] = (1.0f + change.x) * start.x;
    Size[1] = (1.0f + change.z) * start.z;
    UpdateMatrix();
}

void CadSymbol::CollectSnapCandidates(SnapEngine& engine)
{
    if (Box3IsEmpty(Bounds))
        return;
    // The search area reaches a quarter of the bounds beyond each side, so a symbol 40 wide also
    // answers 10 units to its left and right. Members are skipped when both the reference point
    // and the cursor lie outside it.
    const float dx = (Bounds.maxX - Bounds.minX) / 4, dz = (Bounds.maxZ - Bounds.minZ) / 4;
    auto inside = [&](const Vec3d& p) {
        return p.x >= Bounds.minX - dx && p.x <= Bounds.maxX + dx && p.z >= Bounds.minZ - dz && p.z <= Bounds.maxZ + dz;
    };
    if (!inside(engine.reference) && !inside(engine.cursor))
        return;
    for (Object* member : Members)
        member->CollectSnapCandidates(engine);
}

// The matrix is applied after Placement, and the result is broken down into fields by
// SetTransform, so only position, angle, mirroring and the two plan scales carry over.
void CadSymbol::TransformBy(const Mat4& matrix)
{
    Mat4 m = Placement;
    Mat4Multiply(m, matrix);
    SetTransform(m);
}

bool CadSymbol::AcceptsPick(const PickQuery& query) const
{
    const View* view = View::Current();
    return view && view->currentView == 0 && (query.Mode == 0 || query.Mode == 1);
}

bool CadSymbol::HitsPlanRect(const PickQuery& query, Vec3& hit) const
{
    const float dy = query.End.y - query.Start.y;
    if (dy == 0.0f || !Outline.closed || Outline.points.size() < 3)
        return false;
    // Finds where the pick line crosses height 0: from 100 down to -100 it is halfway, t = 0.5.
    // From 100 to 50 t would be 2, so the line stops short and misses. A level line has no
    // crossing and was turned away above.
    const float t = -query.Start.y / dy;
    if (!(t >= 0.0f && t <= 1.0f))
        return false;
    const Vec3 p = query.Start + (query.End - query.Start) * t;
    hit = {p.x, 0.0f, p.z};
    return PointInPolygonXZ(Outline.points, Vec2{hit.x, hit.z});
}

void CadSymbol::Pick(PickQuery& query)
{
    Vec3 hit;
    if (HitsPlanRect(query, hit))
        PickQuery::RecordHit(query, this, hit, {0, 1, 0}, Length(hit - query.Start), -1, 0);
}

void CadSymbol::SetHost(const ObjectHandle* host)
{
    CadObject::SetHost(host);
    MarkChanged(1);
}

void CadSymbol::AddToMaterialList() { TheDesignHost().AddMaterialListRow(6068, 9436, Path, 1.0f, 0, 0); }

// Alters the symbol's placement and line widths and does not put them back, so it suits a symbol
// kept only for this picture. The scale comes from Bounds but is applied to the base matrices, so
// the bounds must be those at natural size, as SetMembers leaves them.
bool CadSymbol::RenderPicture(const std::wstring& imagePath)
{
    if (!g_Device)
        return false;
    // The larger plan side becomes 2048 units about the origin.
    const bool empty = Box3IsEmpty(Bounds);
    const float extent = std::max({empty ? 0.0f : Bounds.maxX - Bounds.minX, empty ? 0.0f : Bounds.maxZ - Bounds.minZ, 1.0f});
    const float s = 2048.0f / extent;
    Mat4 scale = kIdentityMatrix;
    Mat4Scale(scale, s, 1.0f, s);
    SetTransform(scale);
    RaiseLineWidths(6.0f);
    Rebuild();

    // The view spans 2h units. For members that is 2208, leaving 80 units on each side of a 2048
    // drawing, so wide lines at its edge are not cut off; a picture needs no margin.
    const float h = Picture ? 1024.0f : 1104.0f;
    Mat4 view;
    Mat4LookAt(view, Vec3{0, h, 0}, Vec3{0, 0, 0}, Vec3{0, 0, 1});
    Mat4 projection{};
    projection.m[0] = 1.0f / h;
    projection.m[5] = 1.0f / h;
    // Depths from -57600 to 57600 map to 0 to 1: the lower end gives -0.5 + 0.5 = 0. There is no
    // perspective, so height does not change a member's size.
    projection.m[10] = 1.0f / 115200.0f;
    projection.m[14] = 0.5f;
    projection.m[15] = 1.0f;

    RenderTarget target;
    const int32_t size[2] = {2048, 2048};
    target.Create(size, nullptr, true);
    target.outputView = target.ldrA.target;
    RenderContext context(0, 0x400, &target, nullptr, CameraOfView(view), projection, kSymbolHalfPi, -57600.0f,
                          57600.0f, 0, nullptr, false);
    RenderContext* previous = RenderContext::Current();
    RenderContext::Activate(&context);
    CadPlantSymbolItems items(this);
    g_Device->Render(&items, 0, nullptr);
    texkit::ScratchImage rendered;
    bool saved = ReadBackTexture(target.ldrA.texture, rendered, false) && rendered.GetImages();
    // The context lives on this stack frame, so the previous one has to be active again before
    // returning, whether or not the read-back worked. The target is released only after its pixels
    // were copied.
    RenderContext::Activate(previous);
    target.Release();
    if (saved) {
        texkit::ScratchImage picture;
        // Rendering at twice the final size and shrinking smooths the edges of lines.
        saved = texkit::Resize(rendered.GetImages()[0], 1024, 1024, texkit::kFilterTriangle, picture) &&
                SaveImageFile(imagePath, picture);
    }
    if (!saved)
        Log("The symbol picture %s was not made", WideToUtf8(ShownPath(imagePath)).c_str());
    return saved;
}
