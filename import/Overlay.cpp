/*
 * Builds, edits, stores and draws a flat overlay whose outline is a region's shape and whose
 * picture may carry a PDF page or a drawing. Edits and transforms write position, size, angle and
 * flags and mark the object changed; Rebuild then settles the size, picks the document and derives
 * the placement matrix and outline from those fields. ComputeBounds in turn derives the picture
 * mapping from the placement, so it relies on a Rebuild before it. In the plan view Draw hands an
 * open document to a shader, and otherwise leaves the work to the region. The class rows and the
 * set of refused PDFs are shared by all overlays of the process.
 */
#include "import/Overlay.h"

#include "core/Edition.h"
#include "core/Log.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "core/TextUtil.h"
#include "document/MemStream.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "import/CadFileItem.h"
#include "import/DwgTexture.h"
#include "import/OverlayPropDlg.h"
#include "objects/DesignHost.h"
#include "objects/ObjectMaterial.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "platform/pdf/PdfTrial.h"
#include "render/Device.h"
#include "render/EmbeddedDocumentFile.h"
#include "render/PdfTexture.h"
#include "render/RenderContext.h"
#include "render/RenderHost.h"
#include "render/Texture.h"
#include "render/shaders/PlanQuadShader.h"
#include "settings/Settings.h"
#include "shape/Curve.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <set>

namespace {

enum RowType { kTitle = 0, kNumber = 4, kTexture = 5, kButton = 10, kToggle = 11, kCheckbox = 12 };
constexpr int kPlainUnits = 0, kLengthUnits = 1, kAngleUnits = 3;
constexpr float kDegree = 0.017453292f;
// The entry of a property's undo data that keeps the document-dependent state of a picture change.
constexpr size_t kDocumentStateEntry = 50;

std::wstring Fill(int id, const std::wstring& argument)
{
    return FormatWithText(StringTable::Text(uint32_t(id)), argument);
}

// Leaves out untouched and returns false only for infinity or NaN. Text without a number is not a
// failure: wcstof gives 0 for it, so "abc" sets out to 0 and returns true.
bool ParseFloat(const std::wstring& text, float& out)
{
    const float v = std::wcstof(text.c_str(), nullptr);
    if (!std::isfinite(v))
        return false;
    out = v;
    return true;
}

// Text without a number gives 0. The clamp keeps the value within int where long is wider, and
// also holds it one above the lowest int, so the result can be negated without overflow.
int ParseInt(const std::wstring& text)
{
    const long v = std::wcstol(text.c_str(), nullptr, 10);
    return int(std::clamp(v, -2147483647L, 2147483647L));
}

std::wstring FloatText(float v)
{
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"%f", double(v));
    return buffer;
}

// The fallback serves both an absent row and a row whose number is not finite, so callers get a
// finite result as long as their fallback is finite.
float RowFloat(const PropList& rows, int id, float missing)
{
    float v = missing;
    return rows.Find(id) && ParseFloat(rows.ValueOf(id), v) ? v : missing;
}

int RowInt(const PropList& rows, int id) { return rows.Find(id) ? ParseInt(rows.ValueOf(id)) : 0; }

// The rows 15 and 24: the overlay's own picture picker over its own folder.
Prop PictureRow(int id, const std::wstring& picture)
{
    return Prop(id, picture, kTexture, StringTable::Text(6340), Overlay::kPictureFolder, StringTable::Text(5323),
                Overlay::kClassId, 1);
}

Prop SizeRow(int id, int labelId, float value)
{
    return Prop::MakeFloat(id, kLengthUnits, value, 0, 1, Overlay::kMaxSize, StringTable::Text(uint32_t(labelId)), 1,
                           Overlay::kSoftMaxSize);
}

Prop TransparencyRow(float value)
{
    return Prop::MakeFloat(79, kPlainUnits, value, 0, 0, 100, StringTable::Text(6409));
}

Prop AngleRow(float value)
{
    return Prop::MakeFloat(82, kAngleUnits, value, 1, -180, 180, StringTable::Text(6244));
}

// Rows 42 and 70 fall in the gaps between these ranges and so stay among the defaults, while the
// panel's filter drops them.
bool RemovedFromDefaults(int id) { return (id >= 36 && id <= 41) || (id >= 43 && id <= 69) || (id >= 71 && id <= 74); }

// The first two ranges join into 36 to 77. The other two drop the rows that follow each picture
// row, 15 and 24, and leave those picture rows themselves in place.
bool RemovedFromPanel(int id)
{
    return (id >= 36 && id <= 42) || (id >= 43 && id <= 77) || (id >= 16 && id <= 23) || (id >= 25 && id <= 32);
}

// Rows of the region kept and changed as the overlay needs them, with the transparency row before
// the options group.
void AddRegionRows(PropList& out, const PropList& region, bool (*removed)(int), const std::wstring& picture3D,
                   const std::wstring& picturePlan, float transparency)
{
    // Row 11 is dropped whatever the filter says. The filter runs before the check for row 35, so
    // a filter that removed 35 would also lose the transparency row's place ahead of it.
    for (const Prop& row : region) {
        if (row.id == 11 || removed(row.id))
            continue;
        if (row.id == 35)
            out.Set(TransparencyRow(transparency));
        if (row.id == 15)
            out.Set(PictureRow(15, picture3D));
        else if (row.id == 24)
            out.Set(PictureRow(24, picturePlan));
        else
            out.Set(row);
    }
    // Covers a region list without row 35: the transparency row then goes in after the loop, so
    // both the defaults and the panel have it.
    if (!out.Find(79))
        out.Set(TransparencyRow(transparency));
}

// A number kept within a size's range; one that is not finite takes the default.
float SoundSize(float v)
{
    if (!std::isfinite(v))
        return Overlay::kDefaultSize;
    return std::clamp(v, 1.0f, Overlay::kMaxSize);
}

// Brings an angle into -180 up to but not including 180, so 270 becomes -90 and 180 becomes -180.
// A value that is not finite gives 0. The fmod comes first so that a huge angle needs at most one
// step of the loops below.
float WrapDegrees(float degrees)
{
    if (!std::isfinite(degrees))
        return 0.0f;
    degrees = std::fmod(degrees, 360.0f);
    while (degrees >= 180.0f)
        degrees -= 360.0f;
    while (degrees < -180.0f)
        degrees += 360.0f;
    return degrees;
}

// Stores the two floats as the raw bytes of entry 0, width first, replacing what that entry held.
// TakePair reads the same layout, so the two must change together.
void PutPair(PropUndoData& undo, float width, float length)
{
    if (undo.empty())
        undo.resize(1);
    undo[0].resize(2 * sizeof(float));
    std::memcpy(undo[0].data(), &width, sizeof(float));
    std::memcpy(undo[0].data() + sizeof(float), &length, sizeof(float));
}

// Accepts entry 0 only when it is exactly two floats long, and otherwise leaves width and length
// as they were. Callers can therefore pass undo data of another shape, or null, and just test the
// result.
bool TakePair(const PropUndoData* undo, float& width, float& length)
{
    if (!undo || undo->empty() || (*undo)[0].size() != 2 * sizeof(float))
        return false;
    std::memcpy(&width, (*undo)[0].data(), sizeof(float));
    std::memcpy(&length, (*undo)[0].data() + sizeof(float), sizeof(float));
    return true;
}

// A PDF behind a picture comes with a design, possibly from outside, and is read anew at every
// open: like an imported one it is first read and drawn small in a child, so that one that keeps
// the PDF library busy for good, or takes all the memory, leaves the overlay its stored picture
// while the program goes on. The stored picture is there already, so the wait is shorter than an
// import's. (Drawings are read by the suite's own bounded reader, in the process.)
constexpr int kStoredPdfTrialMs = 10000;

// The pictures whose PDFs were refused in this run: each is tried once, not at every rebuild,
// until its file is replaced.
std::set<std::wstring, KeyLessNoCase>& RefusedDocuments()
{
    static std::set<std::wstring, KeyLessNoCase> refused;
    return refused;
}

// Dropping the options makes all variants of one picture file share a single refusal. The relative
// form is what OnFileReplaced compares its path with, so both sides need this same key.
std::wstring RefusalKey(const std::wstring& picture)
{
    return MakeRelativePath(StripPathOptions(picture));
}

// False when reading or drawing the page did not end in time or ended the child, and when no
// child could be started: then nothing proved the PDF safe to read in the program.
bool PdfReadsInTime(const PdfTexture& made, MemStream& file)
{
    // The document starts at the stream's current position, not at its beginning. Only Tell is
    // used here and the position is not moved, so ReadDocument can afterwards start from the same
    // place.
    const uint64_t at = file.Tell(), size = file.GetSize();
    if (!file.Data() || at >= size)
        return true; // no document: its reading fails at once
    // The child tries the very page that the texture would show, under both a time limit and a
    // memory limit.
    return PdfMayBeOpened(
        TryPdfInChild(file.Data() + at, size_t(size - at), made.page, kStoredPdfTrialMs, kOutsideReadMemory));
}

}  // namespace

// ---- Class defaults ----

PropList& Overlay::DefaultProps()
{
    static PropList table;
    return table;
}

void Overlay::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // A filled table marks the work as done, so repeated calls are harmless and keep changes made
    // to the rows since.
    if (!table.empty())
        return;
    // Must come before the copy below, which takes the region's default rows as its source.
    Region::BuildPropertyTable();
    table.Set(Prop(78, Fill(6438, StringTable::Text(6462)), kTitle, {}, {}, {}, 0, 0));
    AddRegionRows(table, Region::DefaultProps(), RemovedFromDefaults, kDefaultPicture, kDefaultPicture, 0);
    table.Set(SizeRow(80, 6425, kDefaultSize));
    table.Set(SizeRow(81, 6310, kDefaultSize));
    table.Set(AngleRow(0));
    table.Set(Prop(83, L"1", kCheckbox, StringTable::Text(6320), {}, {}, 0, 0));
    table.Set(Prop(85, L"1", kCheckbox, StringTable::Text(6371), {}, {}, 0, 0));
    RegisterDefaultProps(kClassId, table);
}

// ---- Life ----

Overlay::Overlay(const ObjectHandle& handle) : Region(handle)
{
    // Both looks, the 3D one and the plan one, get the overlay's class, default picture and
    // folder, so a new overlay has a picture whichever of the two is in use.
    surfaceMaterial.material3D.classId = kClassId;
    surfaceMaterial.planMaterial.classId = kClassId;
    for (ObjectMaterial* m : {&surfaceMaterial.material3D, &surfaceMaterial.planMaterial}) {
        m->texture = kDefaultPicture;
        m->folderList = kPictureFolder;
    }
    shapeOptions.SrcVisible = true;
    shapeOptions.DestExisting = true;
    shapeOptions.UseDrawingColor = false;
    shapeOptions.JoinLines = true;
    shapeOptions.JoinTol = 0.05f;
    shapeOptions.Color = 0xFFFF8040;
    shapeOptions.ContourLines = false;
    AddBorder = false;
    EdgeStyle = 2;
}

Overlay::~Overlay() = default;

// Code 9 marks the overlay in every case, code 5 only while it follows the compass, since its own
// Angle does not depend on the design's.
void Overlay::Notify(int code)
{
    if (code == 9 || (code == 5 && UseCompass))
        MarkChanged(1);
}

std::wstring Overlay::GetDescription(int& nameId) const
{
    nameId = 6462;
    return surfaceMaterial.material3D.texture;
}

void Overlay::AddToMaterialList()
{
    TheDesignHost().AddMaterialListRow(6068, 6089, surfaceMaterial.material3D.texture, 1.0f, 0, 0);
}

std::unique_ptr<PropDlg> Overlay::NewPropDlg(const std::vector<Object*>& selection) const
{
    return std::make_unique<OverlayPropDlg>(selection);
}

// ---- Document ----

std::wstring Overlay::PictureName() const
{
    return surfaceMaterial.CustomView ? surfaceMaterial.planMaterial.texture : surfaceMaterial.material3D.texture;
}

int Overlay::DocumentKind() const { return document ? document->GetKind() : 0; }

// Tests the type, the presence of a drawing and its loaded state in one place, so callers need
// only a null check. The pointer belongs to the document and dies with it: do not keep it across
// ChooseDocument or DropDocument.
DwgDrawing* Overlay::Drawing() const
{
    auto* texture = dynamic_cast<DwgTexture*>(document.get());
    return texture && texture->drawing && texture->drawing->IsLoaded() ? texture->drawing.get() : nullptr;
}

void Overlay::DropDocument() { document.reset(); }

void Overlay::OnFileReplaced(const std::wstring& path)
{
    const std::wstring key = RefusalKey(PictureName());
    if (CompareNoCase(key, path) != 0)
        return;
    // The refusal has to be lifted together with the document. If it stayed, ChooseDocument would
    // turn the new file away without opening it.
    RefusedDocuments().erase(key);
    document.reset();
    MarkChanged(1);
}

// Works by comparing the current picture name with the name of the document held, so calling it
// again with the same picture does not read the file a second time. Failure at any step leaves no
// document and an empty layer list, and the overlay then shows its stored picture.
void Overlay::ChooseDocument()
{
    const std::wstring picture = PictureName();
    // Only .bft pictures are looked into for a document. For another extension the document goes
    // but the layer list stays as it is.
    if (CompareNoCase(GetExtOfStrippedPath(StripPathOptions(picture)), L".bft") != 0) {
        document.reset();
        return;
    }
    if (!document || CompareNoCase(document->name, picture) != 0) {
        document.reset();
        // Checked before the file is opened, so a refused PDF costs neither a read nor another
        // wait for the child on later rebuilds.
        if (RefusedDocuments().count(RefusalKey(picture))) {
            layers.clear();
            return;
        }
        EmbeddedDocumentTrailer trailer;
        std::unique_ptr<MemStream> file = OpenEmbeddedDocumentFile(picture, &trailer);
        // Kind 1 is a PDF page and kind 2 a drawing; a file without a trailer, or with another
        // kind, is treated as a plain picture.
        if (!file || !trailer.present || (trailer.kind != 1 && trailer.kind != 2)) {
            layers.clear();
            return;
        }
        std::unique_ptr<EmbeddedTexture> made;
        if (trailer.kind == 1)
            made = std::make_unique<PdfTexture>(picture);
        else if (TheEdition().dwg)
            made = std::make_unique<DwgTexture>(picture);
        if (!made) {
            // Without DWG drawings a drawing package gives no texture, as one that cannot be read.
            layers.clear();
            return;
        }
        // The trial has to precede ReadDocument, which reads the PDF inside the program. Drawings
        // skip it.
        if (trailer.kind == 1 && !PdfReadsInTime(static_cast<PdfTexture&>(*made), *file)) {
            Log("Reading the document of %ls was ended; its picture is shown", ShownPath(picture).c_str());
            RefusedDocuments().insert(RefusalKey(picture));
            layers.clear();
            return;
        }
        if (!made->ReadDocument(*file)) {
            layers.clear();
            return;
        }
        // The document is taken over only after a successful read. The layers are then overwritten
        // with the drawing's own, so a caller with a saved list must apply it after this call, as
        // Load does.
        document = std::move(made);
        if (DwgDrawing* drawing = Drawing())
            layers = drawing->layers;
        else
            layers.clear();
    } else if (!IsEditing()) {
        // The same picture is kept and marked dirty, except while the overlay is being edited,
        // when the mark is left alone.
        document->dirty = 1;
    }
    // Runs for a kept document as well as a new one, so while UseDrawingSize is on, each rebuild
    // puts the drawing's size back over Width and Length. A size meant to last needs the flag off,
    // which is why scaling clears it.
    if (UseDrawingSize && TheEdition().dwg) {
        if (const DwgDrawing* drawing = Drawing()) {
            Width = drawing->widthInches;
            Length = drawing->heightInches;
            ScaleEvenly = true;
        }
    }
}

// Tries the loaded drawing, then the 3D picture's texture, then the ratio remembered by the last
// Rebuild, and at last 1. The remembered ratio keeps an evenly scaled overlay in shape when its
// picture can't be loaded.
float Overlay::Aspect() const
{
    if (const DwgDrawing* drawing = Drawing()) {
        if (drawing->heightInches > 0 && std::isfinite(drawing->widthInches / drawing->heightInches))
            return drawing->widthInches / drawing->heightInches;
    }
    if (Texture* t = TheDesignHost().LoadTexture(surfaceMaterial.material3D.texture, 0)) {
        // The picture as it was made: the loaded texture is stretched or padded to powers of two
        // (a letter page of 2048 x 1583 pixels is held as 2048 x 2048).
        const uint32_t w = t->logicalWidth && t->logicalHeight ? t->logicalWidth : t->width;
        const uint32_t h = t->logicalWidth && t->logicalHeight ? t->logicalHeight : t->height;
        if (w > 0 && h > 0)
            return float(w) / float(h);
    }
    return PictureAspect > 1e-5f && std::isfinite(PictureAspect) ? PictureAspect : 1.0f;
}

float Overlay::RotationDegrees() const { return UseCompass ? DesignSettings().CompassAngle : Angle; }

bool Overlay::HasTransparency() const
{
    // Written as a negated comparison so that a NaN transparency counts as transparent. An overlay
    // not shown in the walkthrough also counts as transparent, whatever its picture.
    if (!ShowInWalkthrough || !(Transparency <= 0.00001f))
        return true;
    Texture* t = TheDesignHost().LoadTexture(surfaceMaterial.material3D.texture, 0);
    // A texture that did not load is taken as transparent, like one without the opaque flag.
    return !(t && (t->flags & kTexOpaque));
}

// Turns a percentage of transparency into opacity: 25 gives 0.75. The plan look's own value is
// used only when the plan is asked for and a custom plan look is on. A value that is not finite
// counts as 0, fully opaque.
float Overlay::GetPlanOpacity(bool forPlan) const
{
    float t = (forPlan && surfaceMaterial.CustomView) ? surfaceMaterial.PlanTransp : Transparency;
    if (!std::isfinite(t))
        t = 0.0f;
    return std::clamp(1.0f - t / 100.0f, 0.0f, 1.0f);
}

// ---- Size and placement ----

void Overlay::LimitSize()
{
    Width = std::isfinite(Width) ? Width : kDefaultSize;
    Length = std::isfinite(Length) ? Length : kDefaultSize;
    Width = std::max(Width, 1.0f);
    Length = std::max(Length, 1.0f);
    // The old sizes are copied because each branch overwrites one side before computing the other
    // from the ratio. For example, 144000 by 36000 becomes 72000 by 18000.
    const float w = Width, l = Length;
    if (w > l && w > kMaxSize) {
        Width = kMaxSize;
        // The floor of 1 wins over the ratio for very thin shapes: 144000 by 1 would give a length
        // of 0.5 and gets 1. Two equal oversized sides take the other branch and both become
        // 72000.
        Length = std::max(kMaxSize / (w / l), 1.0f);
    } else if (l > kMaxSize) {
        Length = kMaxSize;
        Width = std::max(w / l * kMaxSize, 1.0f);
    }
}

void Overlay::SetSize(float width, float length)
{
    // A value that is not finite means "keep this side".
    if (!std::isfinite(width))
        width = Width;
    if (!std::isfinite(length))
        length = Length;
    const float w = std::max(width, 1.0f);
    // When scaling evenly the given length is ignored: with an aspect of 2, a width of 100 gives a
    // length of 50. The upper limit is not applied here but by LimitSize in the next Rebuild.
    const float l = ScaleEvenly ? w / Aspect() : std::max(length, 1.0f);
    if (w == Width && l == Length)
        return;
    Width = w;
    Length = l;
    MarkChanged(1);
}

void Overlay::SetDwgLayers(const DwgLayerArray& list)
{
    // The list is kept on the overlay as well as given to the drawing, because Save writes the
    // overlay's copy.
    layers = list;
    if (DwgDrawing* drawing = Drawing())
        drawing->SetLayers(layers, true);
    MarkChanged(1);
}

void Overlay::InitFromDefaults(const Vec3& position, const PropList& defaults,
                               std::optional<std::pair<float, float>> size)
{
    Pos = {position.x, 0.0f, position.z};
    // An absent size row reads as 0, which SoundSize lifts to 1; the class default is taken only
    // for a number that is not finite.
    Width = SoundSize(RowFloat(defaults, 80, 0.0f));
    Length = SoundSize(RowFloat(defaults, 81, 0.0f));
    Angle = WrapDegrees(RowFloat(defaults, 82, 0.0f));
    ScaleEvenly = RowInt(defaults, 83) > 0;
    ShowInWalkthrough = RowInt(defaults, 85) > 0;
    Transparency = std::clamp(RowFloat(defaults, 79, 0.0f), 0.0f, 100.0f);
    // The picture has to be in place before the even scaling below, since Aspect looks at the
    // material's texture.
    surfaceMaterial.ApplyProps(defaults);
    AssignRenderPriority();
    if (size) {
        Width = SoundSize(size->first);
        Length = SoundSize(size->second);
    }
    // Comes after the given size was taken, so when scaling evenly only that size's width counts
    // and its length is computed anew from the picture.
    if (ScaleEvenly)
        Length = std::max(Width / Aspect(), 1.0f);
    MarkChanged(1);
}

void Overlay::Rebuild()
{
    EdgeStyle = 2;
    AddBorder = false;
    LimitSize();
    ChooseDocument();
    // Limited a second time because ChooseDocument may have replaced the size with the drawing's,
    // which can lie outside the allowed range.
    LimitSize();
    // Remembered for the time when neither drawing nor texture can be had; Aspect falls back on
    // this value.
    PictureAspect = Aspect();
    const float a = RotationDegrees();
    placement = kIdentityMatrix;
    // Turned first and moved second, so the rectangle turns about its own centre. The sign is
    // reversed here and again where Draw passes the angle to the shader; the two must agree or the
    // document would leave its outline.
    Mat4RotateY(placement, -a * kDegree);
    Mat4TranslateVec(placement, Pos);
    const float w = Width / 2, l = Length / 2;
    std::vector<Vec3> corners{{-w, 0, -l}, {-w, 0, l}, {w, 0, l}, {w, 0, -l}};
    Mat4TransformPoints(placement, corners.data(), int(corners.size()));
    // The corners have already been through the placement, so the shape gets the identity matrix;
    // passing the placement here would apply it twice.
    m_shape.SetFromPoints(kIdentityMatrix, corners, std::vector<int>(4, CurvePoint::Line), true);
    m_shape.edgeData = true;
    m_shape.mergeHoles = true;
    // Comes last because the region builds from the outline just set.
    Region::Rebuild();
}

void Overlay::ComputeBounds()
{
    Region::ComputeBounds();
    // Maps a point on the ground to picture coordinates from 0 to 1. The inverse placement makes
    // it relative to the overlay's centre, the division by size brings it to -0.5 to 0.5, the
    // quarter turn stands the ground plane up into x and y, and the final shift adds 0.5. With a
    // width of 240, a point 120 to the right of the centre gives 0.5 and ends at 1.
    Mat4 m = placement;
    Mat4Invert(m);
    // The floors of 1 prevent a division by zero if the size has not been limited yet.
    Mat4Scale(m, 1.0f / std::max(Width, 1.0f), 1.0f, 1.0f / std::max(Length, 1.0f));
    Mat4RotateX(m, 1.5707964f);
    // The unmirrored picture is the one that gets the flip in y; a mirrored overlay leaves it out.
    if (!Mirror)
        Mat4Scale(m, 1.0f, -1.0f, 1.0f);
    Mat4Translate(m, 0.5f, 0.5f, 0.0f);
    planTextureMatrix = m;
}

// ---- Drawing ----

bool Overlay::DrawsAsRegion(int mode, bool outputRender, int viewKind, bool walkthroughRunning,
                            bool showInWalkthrough)
{
    // In an output render the flag matters only for view kind 2, and other kinds draw regardless;
    // outside output the flag alone decides.
    if (mode == 2)
        return outputRender ? (showInWalkthrough || viewKind != 2) : showInWalkthrough;
    // The perspective shows the overlay while designing and hides it once the walkthrough runs,
    // unless the flag is set.
    if (mode == 1)
        return !walkthroughRunning || showInWalkthrough;
    return showInWalkthrough;
}

void Overlay::Draw()
{
    const RenderContext* context = RenderContext::Current();
    if (!context)
        return;
    // With a document in the plan view this branch always ends in a return, so the stored picture
    // is not drawn beneath the document, even when the shader can't be had.
    if (document && context->viewKind == 0) {
        if (g_Device) {
            if (auto* shader = dynamic_cast<EmbedShader*>(g_Device->GetShader(EmbedShader::kSlot))) {
                const float size[2] = {Width, Length};
                shader->AddItem(*document, Pos, size, -RotationDegrees() * kDegree, GetPlanOpacity(true), false,
                                Mirror, IsEditing(), 10.0f);
            }
        }
        // The outline serves only to show selection, highlighting or editing, and only for purpose
        // 1; otherwise the document appears without a frame.
        const bool highlighted = HasState(StateHighlighted);
        if (context->purpose == 1 && (IsSelected() || highlighted || IsEditing()))
            m_shape.DrawPlan(IsSelected() && TheDesignHost().EditPointsMode(), IsSelected(), highlighted ? 1 : 0,
                             0xFF000000, &surfaceMaterial);
        return;
    }
    const bool output = g_Device && g_Device->offlineRender;
    if (DrawsAsRegion(int(context->purpose), output, context->viewKind, TheRenderHost().WalkthroughRunning(),
                      ShowInWalkthrough))
        Region::DrawPlan();
}

// ---- Properties ----

void Overlay::ListProperties(PropList& rows) const
{
    // A list that already has rows keeps its heading; the title is added only when the overlay
    // starts the list.
    if (rows.empty())
        rows.Set(Prop(78, Fill(6445, StringTable::Text(6462)), kTitle, {}, {}, {}, 0, 0));
    // The region fills a list of its own so that its rows can be filtered and replaced before they
    // reach the caller's list.
    PropList region;
    Region::ListProperties(region);
    AddRegionRows(rows, region, RemovedFromPanel, surfaceMaterial.material3D.texture,
                  surfaceMaterial.planMaterial.texture, Transparency);
    rows.Set(SizeRow(80, 6425, Width));
    rows.Set(SizeRow(81, 6310, Length));
    // Shows the angle in effect, which is the compass angle when following it, whereas GetProperty
    // returns the overlay's own stored Angle.
    rows.Set(AngleRow(RotationDegrees()));
    rows.Set(Prop::MakeChoice(83, ScaleEvenly ? 1 : 0, StringTable::Text(6320)));
    rows.Set(Prop::MakeChoice(84, UseCompass ? 1 : 0, StringTable::Text(9553)));
    const bool dwg = TheEdition().dwg;
    if (dwg)
        rows.Set(Prop::MakeChoice(87, UseDrawingSize ? 1 : 0, StringTable::Text(9684)));
    rows.Set(Prop::MakeChoice(85, ShowInWalkthrough ? 1 : 0, StringTable::Text(6371)));
    if (dwg) {
        rows.Set(Prop(88, StringTable::Text(9683), kButton, L"0,2", {}, {}, 0, 0));
        rows.Set(Prop(89, StringTable::Text(9703), kButton, L"1,2", {}, {}, 0, 0));
    }
    rows.Set(Prop(86, StringTable::Text(8425), kToggle, L"0,1", {}, {}, 0, 0));
}

// The text is read back by RestoreDocumentState and goes into undo data. Some keys differ from
// those Save uses for the same fields, such as "ScaleEvenly" here and "Aspect" there, so the two
// forms can't be exchanged.
std::wstring Overlay::SaveDocumentState() const
{
    PersistStream out;
    out.WriteValue(L"Width", FloatToText(Width, 0));
    out.WriteValue(L"Length", FloatToText(Length, 0));
    out.WriteInt(L"ScaleEvenly", ScaleEvenly ? 1 : 0);
    out.WriteInt(L"UseDrawingSize", UseDrawingSize ? 1 : 0);
    out.WriteString(L"EncPoly", EncPoly);
    SaveDwgLayers(out, layers);
    shapeOptions.Save(out);
    return out.Text();
}

// A number or flag whose key is missing leaves its field as it is, unlike Load, which resets such
// fields to 0 or false.
void Overlay::RestoreDocumentState(const std::wstring& text)
{
    PersistStream in(text);
    float v = 0.0f;
    if (in.ReadFloat(L"Width", v))
        Width = SoundSize(v);
    if (in.ReadFloat(L"Length", v))
        Length = SoundSize(v);
    int32_t flag = 0;
    if (in.ReadInt(L"ScaleEvenly", flag))
        ScaleEvenly = flag > 0;
    flag = 0;
    if (in.ReadInt(L"UseDrawingSize", flag))
        UseDrawingSize = flag > 0;
    in.ReadString(L"EncPoly", EncPoly);
    LoadDwgLayers(in, layers);
    shapeOptions.Load(in);
    MarkChanged(1);
}

void Overlay::GetProperty(int id, std::wstring& value, PropUndoData* undo) const
{
    switch (id) {
    case 15:
    case 24:
        // Changing the picture can replace size, flags and layers along with it, so their old
        // state travels with the picture's undo data. Without a document no such state is stored.
        if (undo && document && TheEdition().dwg) {
            if (undo->size() <= kDocumentStateEntry)
                undo->resize(kDocumentStateEntry + 1);
            const std::wstring state = SaveDocumentState();
            // The text is stored as raw wchar_t bytes; SetProperty divides by the same character
            // size to get its length back.
            const auto* bytes = reinterpret_cast<const uint8_t*>(state.data());
            (*undo)[kDocumentStateEntry].assign(bytes, bytes + state.size() * sizeof(wchar_t));
        }
        if (!surfaceMaterial.GetProp(id, value, undo))
            Region::GetProperty(id, value);
        return;
    case 79: value = FloatText(Transparency); return;
    case 80: value = FloatText(Width); return;
    case 81: value = FloatText(Length); return;
    case 82: value = FloatText(Angle); return;
    case 84: value = std::to_wstring(UseCompass ? 1 : 0); return;
    case 85: value = std::to_wstring(ShowInWalkthrough ? 1 : 0); return;
    // Switching either flag can change the size too, so the old width and length are stored beside
    // the flag's value.
    case 83:
    case 87:
        value = std::to_wstring((id == 83 ? ScaleEvenly : UseDrawingSize) ? 1 : 0);
        if (undo)
            PutPair(*undo, Width, Length);
        return;
    default:
        if (!surfaceMaterial.GetProp(id, value, undo))
            Region::GetProperty(id, value);
        return;
    }
}

void Overlay::SetProperty(int id, const std::wstring& value, const PropUndoData* undo)
{
    if (undo) {
        float w = 0, l = 0;
        // The old size goes back in before the value itself is handled, and a missing or foreign
        // entry 0 simply changes nothing.
        if ((id == 80 || id == 81 || id == 83) && TakePair(undo, w, l)) {
            Width = SoundSize(w);
            Length = SoundSize(l);
            MarkChanged(1);
        }
        // An empty entry means that no document was held when the undo data was taken, so there is
        // nothing to restore.
        if (TheEdition().dwg && undo->size() > kDocumentStateEntry && !(*undo)[kDocumentStateEntry].empty()) {
            const std::vector<uint8_t>& blob = (*undo)[kDocumentStateEntry];
            std::wstring text(blob.size() / sizeof(wchar_t), L'\0');
            std::memcpy(text.data(), blob.data(), text.size() * sizeof(wchar_t));
            RestoreDocumentState(text);
        }
    }
    // Undo has to bring back the exact old sizes, so the side that depends on the aspect is
    // recomputed only for a fresh edit.
    const bool keepAspect = !undo;
    // The material gets the first chance at every id. When it takes one, the picture may be new,
    // so an evenly scaled overlay fits its length: 240 wide with a picture of 2048 by 1583 gives
    // about 185.5.
    if (surfaceMaterial.SetProp(id, value, undo)) {
        if (ScaleEvenly && keepAspect)
            Length = std::max(Width / Aspect(), 1.0f);
        MarkChanged(1);
        return;
    }
    float number = 0.0f;
    switch (id) {
    case 79:
        if (!ParseFloat(value, number))
            return;
        Transparency = std::clamp(number, 0.0f, 100.0f);
        break;
    case 80:
        if (!ParseFloat(value, number))
            return;
        Width = SoundSize(number);
        if (ScaleEvenly && keepAspect)
            Length = SoundSize(Width / Aspect());
        break;
    case 81:
        if (!ParseFloat(value, number))
            return;
        Length = SoundSize(number);
        // Editing the length moves the width, the reverse of the case above, so the side the user
        // typed is the one that stays.
        if (ScaleEvenly && keepAspect)
            Width = SoundSize(Length * Aspect());
        break;
    case 82:
        if (!ParseFloat(value, number))
            return;
        Angle = WrapDegrees(number);
        break;
    case 83:
        ScaleEvenly = ParseInt(value) >= 1;
        if (ScaleEvenly && keepAspect)
            Length = SoundSize(Width / Aspect());
        break;
    case 84: UseCompass = ParseInt(value) > 0; break;
    // Leaves without marking the overlay changed; Draw reads this flag directly, and neither
    // outline nor placement depends on it.
    case 85: ShowInWalkthrough = ParseInt(value) > 0; return;
    case 87: {
        const DwgDrawing* drawing = Drawing();
        // Without a loaded drawing there is no size to follow, so the flag keeps its value.
        if (!drawing)
            return;
        UseDrawingSize = ParseInt(value) > 0;
        float w = 0, l = 0;
        // Undo prefers the stored pair over the drawing's size. Turning the flag off in a fresh
        // edit keeps the current size.
        if (undo && TakePair(undo, w, l)) {
            Width = SoundSize(w);
            Length = SoundSize(l);
        } else if (UseDrawingSize) {
            Width = SoundSize(drawing->widthInches);
            Length = SoundSize(drawing->heightInches);
        }
        break;
    }
    default: Region::SetProperty(id, value); return;
    }
    MarkChanged(1);
}

// ---- Transforms ----

void Overlay::Translate(const Mat4& reference, const Vec3& position, const Vec3& offset, bool heightOnly, bool snap)
{
    (void)position, (void)heightOnly, (void)snap;
    // Starts from the reference matrix and not from the current Pos, so repeated calls during one
    // drag do not add up. The height is forced to 0, as in the other transforms, to keep the
    // overlay on the ground.
    Pos = {reference.m[12] + offset.x, 0.0f, reference.m[14] + offset.z};
    MarkChanged(1);
}

// Works from the saved transform and starting angle, in radians, so it may be called again and
// again during a drag. The position turns by change about the centre while the angle loses change,
// because Rebuild applies Angle with its sign reversed. From angle 0, a change of a quarter turn
// stores -90 degrees.
void Overlay::Rotate(const Mat4& saved, const Vec3& centre, const Vec3& ownPivot, float angle, float change)
{
    (void)ownPivot;
    Vec3 p{saved.m[12] - centre.x, 0.0f, saved.m[14] - centre.z};
    Mat4 turn = kIdentityMatrix;
    Mat4RotateY(turn, change);
    Mat4TransformPoints(turn, &p, 1);
    Pos = {p.x + centre.x, 0.0f, p.z + centre.z};
    float a = angle - change;
    const float pi = 3.14159265f;
    if (std::isfinite(a)) {
        a = std::fmod(a, 2 * pi);
        while (a >= pi)
            a -= 2 * pi;
        while (a < -pi)
            a += 2 * pi;
    } else {
        a = 0;
    }
    Angle = a * 57.2957763671875f;
    MarkChanged(1);
}

void Overlay::Scale(const Mat4& saved, const Vec3& centre, const Vec3& ownPivot, const Vec3& start,
                    const Vec3& change)
{
    (void)ownPivot;
    // The change is a fraction added to 1: 0 keeps the size and 0.5 takes 240 to 360. When scaling
    // evenly the largest of the three parts is used for all, so 0.5, 0 and 0.2 become 0.5
    // throughout.
    Vec3 f = change;
    if (ScaleEvenly) {
        const float m = std::max({f.x, f.y, f.z});
        f = {m, m, m};
    }
    Pos = {centre.x + (saved.m[12] - centre.x) * (1 + f.x), 0.0f, centre.z + (saved.m[14] - centre.z) * (1 + f.z)};
    Width = std::max((1 + f.x) * start.x, 1.0f);
    Length = std::max((1 + f.z) * start.z, 1.0f);
    // These checks are still needed after the floors above: std::max returns its first argument
    // when that is NaN, and infinity passes it as well.
    if (!std::isfinite(Width))
        Width = kDefaultSize;
    if (!std::isfinite(Length))
        Length = kDefaultSize;
    MarkChanged(1);
}

ScaleOverlay::ScaleOverlay(Overlay* overlay) : ScaleObj(overlay)
{
    if (overlay) {
        // The flag is put aside when the drag begins, because a rebuild during the drag would
        // otherwise reset the size to the drawing's.
        savedUseDrawingSize = overlay->UseDrawingSize;
        overlay->UseDrawingSize = false;
    }
}

std::unique_ptr<ScaleObj> Overlay::NewScaleObj() { return std::make_unique<ScaleOverlay>(this); }

void Overlay::ApplyScale(ScaleObj& record)
{
    Scale(record.savedTransform, record.centre, record.ownPivot, record.startScale, record.scaleChange);
    const Vec3& f = record.scaleChange;
    // Tiny changes count as no scaling and leave the flag as it stands. A real one clears it for
    // any kind of record, so that the next rebuild keeps the new size.
    if (std::fabs(f.x) >= 0.00001f || std::fabs(f.y) >= 0.00001f || std::fabs(f.z) >= 0.00001f)
        UseDrawingSize = false;
}

void Overlay::RestoreScale(ScaleObj& record)
{
    // A change of zero makes Scale reproduce the saved position and starting size.
    Scale(record.savedTransform, record.centre, record.ownPivot, record.startScale, Vec3{0, 0, 0});
    // Only a ScaleOverlay record carries the saved flag; with a plain ScaleObj the current flag
    // stays.
    if (auto* own = dynamic_cast<ScaleOverlay*>(&record))
        UseDrawingSize = own->savedUseDrawingSize;
}

void Overlay::TransformShape(const Mat4& matrix)
{
    Mat4 m = placement;
    // The new position and heading are both read from the combined matrix: elements 12 and 14 hold
    // the translation, 8 to 10 the direction of the overlay's own z axis.
    Mat4Multiply(m, matrix);
    Pos = {m.m[12], 0.0f, m.m[14]};
    Vec3 dir{m.m[8], m.m[9], m.m[10]};
    // A mirroring matrix reverses that axis's sense, so it is turned round before the heading is
    // taken. The result is negated and converted to degrees to suit the sign Rebuild expects.
    if (Mat4IsMirrored(m))
        dir = {-dir.x, -dir.y, -dir.z};
    Angle = WrapDegrees(-(HeadingAngle(dir) + 1.5707964f) * 57.2957763671875f);
    Mirror = !Mirror;
    MarkChanged(1);
}

// ---- Design file ----

void Overlay::Save(PersistStream& stream)
{
    // The key names are the file format and do not always match the fields: "Aspect" holds
    // ScaleEvenly and "Roamview" holds ShowInWalkthrough. Keep names and order in step with Load.
    Object::Save(stream);
    stream.WriteInt(L"Version", kVersion);
    std::wstring pos = FloatToText(Pos.x, 0);
    pos += L",";
    pos += FloatToText(Pos.y, 0);
    pos += L",";
    pos += FloatToText(Pos.z, 0);
    stream.WriteValue(L"Pos", pos);
    surfaceMaterial.Save(stream);
    stream.WriteUnsigned(L"RenderPriority", RenderPriority);
    stream.WriteValue(L"Width", FloatToText(Width, 0));
    stream.WriteValue(L"Length", FloatToText(Length, 0));
    stream.WriteValue(L"Angle", FloatToText(Angle, 0));
    stream.WriteInt(L"Aspect", ScaleEvenly ? 1 : 0);
    stream.WriteInt(L"Roamview", ShowInWalkthrough ? 1 : 0);
    stream.WriteInt(L"Mirror", Mirror ? 1 : 0);
    stream.WriteValue(L"Transp", FloatToText(Transparency, 0));
    stream.WriteInt(L"UseCompass", UseCompass ? 1 : 0);
    stream.WriteString(L"EncPoly", EncPoly);
    // The drawing keys come last, so an edition without drawings can stop here and still write a
    // record whose common part reads the same.
    if (!TheEdition().dwg)
        return;
    stream.WriteInt(L"UseDwgDrawingSize", UseDrawingSize ? 1 : 0);
    SaveDwgLayers(stream, layers);
    shapeOptions.Save(stream);
}

void Overlay::Load(PersistStream& stream)
{
    Object::Load(stream);
    int32_t version = 0;
    stream.ReadInt(L"Version", version);
    Pos = {0, 0, 0};
    std::wstring text;
    if (stream.ReadValue(L"Pos", text)) {
        float x = 0, y = 0, z = 0;
        // All three numbers must be present, or the overlay stays at the origin. The middle one is
        // parsed but dropped: "120,5,40" gives 120, 0, 40.
        if (std::swscanf(text.c_str(), L"%f,%f,%f", &x, &y, &z) == 3 && std::isfinite(x) && std::isfinite(z))
            Pos = {x, 0.0f, z};
    }
    surfaceMaterial.Load(stream);
    uint32_t priority = 0;
    RenderPriority = stream.ReadUnsigned(L"RenderPriority", priority) ? priority : 0;
    // A missing key reads as 0, while a stored number that is not finite is passed on, so each use
    // below has to deal with both.
    auto number = [&](const wchar_t* key) {
        float v = 0.0f;
        return stream.ReadFloat(key, v) ? v : 0.0f;
    };
    auto flag = [&](const wchar_t* key) {
        int32_t v = 0;
        return stream.ReadInt(key, v) && v > 0;
    };
    Width = number(L"Width");
    Length = number(L"Length");
    Angle = WrapDegrees(number(L"Angle"));
    ScaleEvenly = flag(L"Aspect");
    ShowInWalkthrough = flag(L"Roamview");
    Mirror = flag(L"Mirror");
    const float transparency = number(L"Transp");
    Transparency = std::isfinite(transparency) ? std::clamp(transparency, 0.0f, 100.0f) : 0.0f;
    UseCompass = flag(L"UseCompass");
    if (!stream.ReadString(L"EncPoly", EncPoly))
        EncPoly.clear();
    const bool dwg = TheEdition().dwg;
    // Without drawings the flag is not read and keeps the value it had before loading.
    if (dwg)
        UseDrawingSize = flag(L"UseDwgDrawingSize");
    // A size missing or not a number would divide the picture mapping by nothing.
    if (!std::isfinite(Width) || Width == 0.0f)
        Width = kDefaultSize;
    if (!std::isfinite(Length) || Length == 0.0f)
        Length = kDefaultSize;
    LimitSize();
    if (!dwg) {
        // The keys after "EncPoly" are left to the record's end; the rebuild chooses the texture.
        RenderPriority = (RenderPriority & 0x00FFFFFF) | kRenderClass;
        MarkChanged(1);
        return;
    }
    // Must run before the layers are read, since it overwrites the list with the drawing's own or
    // clears it. It needs the material, for the picture's name, and UseDrawingSize, both loaded
    // above.
    ChooseDocument();
    LoadDwgLayers(stream, layers);
    shapeOptions.Load(stream);
    if (DwgDrawing* drawing = Drawing()) {
        // A record saved before its picture carried a drawing lists no layers: the drawing keeps
        // its own rather than having every layer switched off.
        if (layers.empty())
            layers = drawing->layers;
        else
            drawing->SetLayers(layers, true);
    }
    // Keeps the stored order in the low 24 bits and replaces the top byte with this class's own,
    // whatever the record held there.
    RenderPriority = (RenderPriority & 0x00FFFFFF) | kRenderClass;
    MarkChanged(1);
}
