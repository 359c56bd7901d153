// The model import wizard: its five pages and the command's run.
#include "catalog/custom/ModelImportWizard.h"

#include "catalog/ResMgr.h"
#include "catalog/custom/ModelWizPage1.h"
#include "catalog/custom/ModelWizPage2.h"
#include "catalog/custom/ModelWizPage3.h"
#include "catalog/custom/ModelWizPage4.h"
#include "catalog/custom/ModelWizPage5.h"
#include "catalog/custom/SaveCustomModel.h"
#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/MathConst.h"
#include "core/Measure.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/FileDialogs.h"
#include "document/FileUtils.h"
#include "document/ObjectList.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "document/UserProfile.h"
#include "import/ImportModelFile.h"
#include "objects/ClassIds.h"
#include "objects/DesignHost.h"
#include "objects/Object.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowMessages.h"
#include "plants/PlantInfoWizPage.h"
#include "render/Model.h"
#include "render/Part.h"
#include "render/RenderHost.h"
#include "settings/Settings.h"
#include "ui/WizardDialog.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <cwctype>
#include <filesystem>
#include <system_error>

namespace {

constexpr int kImportWizCaption = 6133;
constexpr int kImportWizCancelQuestion = 6168;
constexpr int kImportWizTooComplex = 10613, kImportWizWriteError = 7032,
              kImportWizSketchUpError = 10239, kImportWizFormatError = 10240,
              kImportWizReady = 6135, kImportWizReplaceInUse = 61760,
              kImportWizNothingToDraw = 61792;
constexpr float kImportWizDegrees = 0.017453292f;

float ImportWizAngle(const std::wstring& text)
{
    const float value = float(std::wcstod(text.c_str(), nullptr));
    return std::isfinite(value) ? value : 0.0f;
}

std::wstring ImportWizFormat(int id, std::initializer_list<std::wstring> arguments)
{
    std::wstring text = LoadStr(id);
    for (const std::wstring& argument : arguments)
        text = FormatWithText(text, argument);
    return text;
}

// Rotation alone: z, then -x, then y, in the row-vector convention.
Mat4 ImportWizRotation(float x, float y, float z)
{
    Mat4 m = kIdentityMatrix;
    Mat4RotateZ(m, z * kImportWizDegrees);
    Mat4RotateX(m, -x * kImportWizDegrees);
    Mat4RotateY(m, y * kImportWizDegrees);
    return m;
}

// The extent a typed size scales: the model's own, however small (a model in centimetres written
// as inches may be a fraction of an inch across, and a floor of 1 made a typed 3' come out a
// third of it); 1 only for a model with no extent that way (a flat picture's depth).
float ImportWizBase(float extent) { return extent > 1e-3f ? extent : 1.0f; }

// A size as the page shows it: whole inches (or centimetres), with decimals only for a size under
// an inch that whole units would show as nothing, so that the page never shows 0' for a model it
// then shrinks to nothing.
std::wstring ImportWizSizeText(float length)
{
    std::wstring text = FormatValue(kValueLength, length, 0);
    for (int decimals = 1; decimals <= 4 && length < ModelWizPage3::kMinSize &&
                           !(std::fabs(ParseLength(text) - length) <= 0.01f * length);
         ++decimals)
        text = FormatValue(kValueLength, length, decimals);
    return text;
}

// The size a text asks for; a text that reads as no size keeps the model's own extent, so that
// no axis is ever scaled to nothing.
float ImportWizSize(const std::wstring& text, float base)
{
    const float size = ParseLength(text);
    return std::isfinite(size) && size > 0 ? size : base;
}

Box3 ImportWizBounds(Model& model)
{
    model.UpdateMatrices();
    return model.GetBounds();
}

// Faces that cover some area: a model of no faces, or of faces all on one point or one line,
// would be placed as an object nobody can see or pick.
bool ImportWizDrawable(Model& model)
{
    if (!model.Root() || model.Root()->CountTriangles() <= 0)
        return false;
    const Box3 box = ImportWizBounds(model);
    if (Box3IsEmpty(box))
        return false;
    int extents = 0;
    for (const float extent : {box.maxX - box.minX, box.maxY - box.minY, box.maxZ - box.minZ})
        extents += std::isfinite(extent) && extent > 1e-3f ? 1 : 0;
    return extents >= 2;
}

} // namespace

void SetModelWizardCaption(WizardPage& page, int captionId)
{
    if (page.wizard)
        page.wizard->SetWindowText(LoadStr(captionId));
}

std::wstring KindNameInLowerCase(CustomModelKind kind)
{
    std::wstring text = GetKindName(kind);
    for (wchar_t& c : text)
        c = wchar_t(std::towlower(c));
    return text;
}

// ---- Page 1 ----

ModelWizPage1::ModelWizPage1() : WizardPage(kTemplateId, 540, 200) {}

bool ModelWizPage1::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 530, 28}, kHeadingId, L"Model Import Wizard");
    m_intro.Create(this, {10, 36, 530, 70}, -1,
                   L"This wizard will help you import a custom 3D model. The following formats are supported:");
    m_intro.wrap = true;
    m_formats.Create(this, {24, 74, 530, 160}, -1,
                     L"\u2022  Autodesk FBX\n\u2022  SketchUp SKP\n\u2022  Wavefront OBJ\n\u2022  Collada DAE\n\u2022  3D "
                     L"Studio 3DS");
    m_formats.wrap = true;
    m_start.Create(this, {10, 166, 530, 184}, -1, L"To get started, click Next.");
    InitHeading();
    return true;
}

void ModelWizPage1::OnSetActive() { SetModelWizardCaption(*this, kImportWizCaption); }

// ---- Page 2: the kind ----

ModelWizPage2::ModelWizPage2(int templateId, const char* profileKey, const wchar_t* question, int captionId)
    : WizardPage(templateId, 540, 200), m_profileKey(profileKey), m_question(question), m_captionId(captionId)
{
    kind = StoredKind();
}

CustomModelKind ModelWizPage2::StoredKind() const
{
    const int stored = AppProfile::GetInt("Settings", m_profileKey, m_noKind);
    return stored >= 0 && stored < CustomModelKinds::Count() ? stored : m_noKind;
}

bool ModelWizPage2::OnInitDialog()
{
    m_heading.Create(this, {10, 8, 530, 28}, kHeadingId, L"Select Object Type");
    m_text.Create(this, {10, 36, 530, 54}, -1, m_question);
    // The closed field's own height: the list drops below it only when opened, and the hint
    // under it stays in sight.
    m_kinds.Create(kWndVisible, {10, 62, 300, 62}, this, kKindComboId);
    m_kinds.MoveWindow({10, 62, 300, 62 + m_kinds.GetItemHeight(-1)});
    for (CustomModelKind k = 0; k < CustomModelKinds::Count(); ++k)
        m_kinds.AddItem(GetKindName(k), GetKindClassId(k));
    m_hint.Create(this, {10, 100, 530, 140}, -1,
                  L"Select one of the above object types. Select Accessory for general-purpose models such as "
                  L"barbecues and lawn furniture.");
    m_hint.wrap = true;
    kind = StoredKind();
    WizardPage::OnInitDialog();
    InitHeading();
    return true;
}

void ModelWizPage2::DoDataExchange(DataExchange& dx)
{
    if (!dx.PrepareCtrl(kKindComboId))
        return;
    if (dx.saveAndValidate) {
        const int selected = m_kinds.GetCurSel();
        kind = selected >= 0 && selected < CustomModelKinds::Count() ? selected : m_noKind;
    } else {
        m_kinds.SetCurSel(kind >= 0 && kind < CustomModelKinds::Count() ? kind : -1);
    }
}

void ModelWizPage2::OnSetActive() { SetModelWizardCaption(*this, m_captionId); }

void ModelWizPage2::OnLeave()
{
    if (created)
        UpdateData(true);
    AppProfile::WriteInt("Settings", m_profileKey, kind);
}

void ModelWizPage2::ShowKind()
{
    if (created)
        m_kinds.SetCurSel(kind >= 0 && kind < CustomModelKinds::Count() ? kind : -1);
}

// ---- Page 3: source, size and rotation ----

ModelWizPage3::ModelWizPage3(ModelWizPage2* kindPage) : WizardPage(kTemplateId, 540, 260), m_kindPage(kindPage) {}

ModelWizPage3::~ModelWizPage3()
{
    m_preview.SetModel(nullptr);
    m_model.Reset();
    m_ownedModel.reset();
    if (!temporaryPath.empty())
        RemoveFile(temporaryPath);
}

Model* ModelWizPage3::GetModel() const { return static_cast<Model*>(m_model.Get()); }

CustomModelKind ModelWizPage3::Kind() const { return m_kindPage ? m_kindPage->kind : 0; }

void ModelWizPage3::SizeEdit::OnKillFocus(Wnd* newFocus)
{
    Edit::OnKillFocus(newFocus);
    (m_owner.*m_leave)();
}

bool ModelWizPage3::OnInitDialog()
{
    m_heading.Create(this, {10, 8, 530, 28}, kHeadingId, L"Size and Rotation");
    m_text.Create(this, {10, 34, 530, 64}, -1,
                  L"If needed, change the rotation angles so the front of the model is facing you. You can also "
                  L"change the size if desired.");
    m_text.wrap = true;
    m_sizeGroup.Create(this, {10, 70, 200, 180}, kSizeGroupId, L"Size");
    m_widthLabel.Create(this, {20, 92, 80, 110}, -1, L"Width:");
    m_width.Create(this, {84, 90, 190, 110}, kWidthId);
    m_heightLabel.Create(this, {20, 116, 80, 134}, -1, L"Height:");
    m_height.Create(this, {84, 114, 190, 134}, kHeightId);
    m_depthLabel.Create(this, {20, 140, 80, 158}, -1, L"Depth:");
    m_depth.Create(this, {84, 138, 190, 158}, kDepthId);
    m_scaleEvenly.Create(this, {20, 160, 190, 178}, kScaleEvenlyId, L"Scale evenly");
    m_rotationGroup.Create(this, {10, 184, 200, 256}, kRotationGroupId, L"Rotation");
    m_xLabel.Create(this, {20, 200, 40, 216}, -1, L"X:");
    m_rotX.Create(this, {44, 198, 190, 216}, kRotationXId);
    m_yLabel.Create(this, {20, 218, 40, 234}, -1, L"Y:");
    m_rotY.Create(this, {44, 216, 190, 234}, kRotationYId);
    m_zLabel.Create(this, {20, 236, 40, 252}, -1, L"Z:");
    m_rotZ.Create(this, {44, 234, 190, 252}, kRotationZId);
    m_select.Create(this, {210, 70, 330, 94}, kSelectModelId, L"Select Model...");
    m_source.Create(this, {340, 74, 530, 92}, kSourceLabelId, sourcePath.empty() ? sourcePath : ShownPath(sourcePath));
    // The preview takes the place of the placeholder, right of the groups.
    m_preview.CreateChild(this, {210, 100, 530, 256}, kPreviewId);
    WizardPage::OnInitDialog();
    InitHeading();
    return true;
}

void ModelWizPage3::DoDataExchange(DataExchange& dx)
{
    const int ids[kTextCount] = {kRotationXId, kRotationYId, kRotationZId, kWidthId, kHeightId, kDepthId};
    for (int i = 0; i < kTextCount; ++i)
        ExchangeText(dx, ids[i], texts[i]);
    Checkbox::Exchange(dx, kScaleEvenlyId, scaleEvenly);
    Refresh();
}

int ModelWizPage3::TextIndexOf(int id)
{
    const int ids[kTextCount] = {kRotationXId, kRotationYId, kRotationZId, kWidthId, kHeightId, kDepthId};
    for (int i = 0; i < kTextCount; ++i)
        if (ids[i] == id)
            return i;
    return -1;
}

std::wstring ModelWizPage3::ControlText(int id) const
{
    if (const Wnd* control = created ? GetDlgItem(id) : nullptr)
        return control->GetWindowText();
    const int index = TextIndexOf(id);
    return index >= 0 ? m_shown[index] : std::wstring();
}

void ModelWizPage3::PutControlText(int id, const std::wstring& text)
{
    if (Wnd* control = created ? GetDlgItem(id) : nullptr) {
        control->SetWindowText(text);
        return;
    }
    if (const int index = TextIndexOf(id); index >= 0)
        m_shown[index] = text;
}

void ModelWizPage3::StoreControls()
{
    if (created) {
        UpdateData(true);
        return;
    }
    for (int i = 0; i < kTextCount; ++i)
        texts[i] = m_shown[i];
    Refresh();
}

void ModelWizPage3::LoadControls()
{
    if (created) {
        UpdateData(false);
        return;
    }
    for (int i = 0; i < kTextCount; ++i)
        m_shown[i] = texts[i];
    Refresh();
}

void ModelWizPage3::OnLeave()
{
    if (created)
        UpdateData(true);
}

bool ModelWizPage3::AskForSource(std::wstring& path)
{
    path = sourcePath;
    return ShowOpenModelFileDialog(path, Handle());
}

void ModelWizPage3::OnSetActive()
{
    SetModelWizardCaption(*this, kImportWizCaption);
    while (!GetModel()) {
        std::wstring path;
        if (AskForSource(path)) {
            if (LoadSourceModel(path))
                break;
            continue;
        }
        if (TheDesignHost().MessageBoxRes(kImportWizCancelQuestion, {}, MB_YESNO | MB_ICONQUESTION,
                                          wizard ? wizard->Handle() : nullptr) == IDYES) {
            if (wizard)
                wizard->EndDialog(IDCANCEL);
            return;
        }
    }
    m_preview.ShowWindow(true);
    m_preview.Invalidate();
}

int ModelWizPage3::OnWizardNext() { return GetModel() ? 0 : -1; }

void ModelWizPage3::OnBrowse()
{
    std::wstring path;
    if (AskForSource(path))
        LoadSourceModel(path);
}

bool ModelWizPage3::OnCommand(int id, int code)
{
    if (id == kSelectModelId) {
        OnBrowse();
        return true;
    }
    if (id == kScaleEvenlyId) {
        OnScaleEvenly();
        return true;
    }
    return WizardPage::OnCommand(id, code);
}

bool ModelWizPage3::PreTranslateMessage(WndMessage& message)
{
    // The edit being typed in loses the focus first, so that its rule runs before Tab or Enter.
    if (message.kind == WndMessage::Kind::KeyDown && (message.key == VK_TAB || message.key == VK_RETURN))
        SetFocus();
    return WizardPage::PreTranslateMessage(message);
}

bool ModelWizPage3::LoadSourceModel(const std::wstring& path)
{
    // A name of its own, made new: no other file is ever written over.
    if (temporaryPath.empty())
        temporaryPath = MakeTempFileName(L".bfm");
    if (temporaryPath.empty())
        return false;
    Model* loaded = ConvertSourceModel(path, temporaryPath);
    if (!loaded)
        return false;
    m_preview.SetModel(nullptr);
    m_model.Reset(loaded);
    // A model the page held alone goes now; a registered one is the manager's to purge.
    m_ownedModel.reset(m_registered ? nullptr : loaded);
    sourcePath = path;
    if (created)
        m_source.SetWindowText(ShownPath(path));
    m_preview.SetModel(loaded);
    m_preview.Invalidate();
    // The 3D Studio reader stands its model on height 0, centred on its footprint, through the
    // root matrix: that goes into the geometry first, so that the identity root the turning and
    // sizing start from keeps it (the converters' files carry it in their geometry already).
    loaded->UpdateIfDirty(true);
    SetRootMatrix(*loaded, kIdentityMatrix);
    const Box3 box = ImportWizBounds(*loaded);
    baseWidth = ImportWizBase(box.maxX - box.minX);
    baseHeight = ImportWizBase(box.maxY - box.minY);
    baseDepth = ImportWizBase(box.maxZ - box.minZ);
    for (int i = kRotX; i <= kRotZ; ++i)
        texts[i] = FormatValue(kValueAngle, 0, 0);
    texts[kWidth] = ImportWizSizeText(baseWidth);
    texts[kHeight] = ImportWizSizeText(baseHeight);
    texts[kDepth] = ImportWizSizeText(baseDepth);
    LoadControls();
    return true;
}

Model* ModelWizPage3::ConvertSourceModel(const std::wstring& source, const std::wstring& temporary)
{
    uint32_t code = 0;
    bool wasConverted = false;
    std::wstring extension, format;
    Model* model = ImportModelFile(source, temporary, code, wasConverted, extension, format);
    converted = wasConverted ? 1 : 0;
    sourceExtension = extension;
    formatName = format;
    if (model && code == 0 && !ImportWizDrawable(*model)) {
        delete model;
        TheDesignHost().MessageBoxText(
            ImportWizFormat(kImportWizNothingToDraw, {ShownPath(source)}), MB_OK | MB_ICONERROR,
            Handle());
        return nullptr;
    }
    if (model && code == 0) {
        const int triangles = model->Root() ? model->Root()->CountTriangles() : 0;
        if (triangles > kMaxImportTriangles) {
            std::wstring text = FormatWithNumber(LoadStr(kImportWizTooComplex), triangles);
            text = FormatWithNumber(text, kMaxImportTriangles);
            if (TheDesignHost().MessageBoxText(text, MB_OKCANCEL | MB_ICONWARNING, nullptr) != IDOK) {
                delete model;
                return nullptr;
            }
        }
        // A model of that name already loaded (the source itself, shown in the design) keeps its
        // entry: this one stays the page's.
        ResMgr* manager = TheDesignHost().ModelManager();
        m_registered = manager && !manager->Find(model->name);
        if (m_registered)
            manager->Add(model);
        return model;
    }
    delete model;
    std::wstring text;
    if (code == 11 || code == 12)
        text = ImportWizFormat(kImportWizWriteError, {ShownPath(temporary)});
    else if (CompareNoCase(extension, L".skp") == 0)
        text = FormatWithNumber(ImportWizFormat(kImportWizSketchUpError, {ShownPath(source)}), code);
    else
        text = FormatWithText(FormatWithNumber(ImportWizFormat(kImportWizFormatError, {ShownPath(source)}), code),
                              format);
    TheDesignHost().MessageBoxText(text, MB_OK | MB_ICONERROR, Handle());
    return nullptr;
}

void ModelWizPage3::SetRootMatrix(Model& model, const Mat4& matrix)
{
    if (Part* root = model.Root(); root && !Mat4NearlyEqual(root->local, matrix, 1e-5f)) {
        root->local = matrix;
        model.MarkChanged();
    }
}

void ModelWizPage3::ApplyTransform(Model& model)
{
    const float w = ImportWizSize(texts[kWidth], baseWidth),
                h = ImportWizSize(texts[kHeight], baseHeight),
                d = ImportWizSize(texts[kDepth], baseDepth);
    Mat4 m = ImportWizRotation(ImportWizAngle(texts[kRotX]), ImportWizAngle(texts[kRotY]),
                               ImportWizAngle(texts[kRotZ]));
    const float sx = w / baseWidth, sy = h / baseHeight, sz = d / baseDepth;
    if (sx != 1 || sy != 1 || sz != 1)
        Mat4Scale(m, sx, sy, sz);
    if (CustomModelKinds::IsWallMounted(Kind())) {
        // Measured untransformed: the model ends one unit behind the wall plane.
        SetRootMatrix(model, kIdentityMatrix);
        const float t = -ImportWizBounds(model).maxZ - 1;
        if (t != 0)
            Mat4Translate(m, 0, 0, t);
    }
    SetRootMatrix(model, m);
}

void ModelWizPage3::Refresh()
{
    Model* model = GetModel();
    if (!model)
        return;
    ApplyTransform(*model);
    const Box3 box = ImportWizBounds(*model);
    // Before the page has its window the preview's rectangle stands for its client area.
    const Rect client = created ? m_preview.GetClientRect() : Rect{0, 0, 320, 156};
    const int viewport[4] = {client.left, client.top, client.right, client.bottom};
    const Settings* settings = Settings::Current();
    const float fov = (settings ? settings->PerspFov : 60.0f) * kImportWizDegrees;
    Vec3 eye, target;
    FitBoxInView(box, kIdentityMatrix, viewport, fov, 1, 1, eye, target);
    Mat4 view;
    Mat4LookAt(view, eye, target, {0, 1, 0});
    m_preview.camera = CameraOfView(view);
    m_preview.ready = true;
    m_preview.framed = true;
    if (created)
        m_preview.Invalidate();
}

void ModelWizPage3::OnRotationKillFocus()
{
    const int ids[3] = {kRotationXId, kRotationYId, kRotationZId};
    float angles[3];
    for (int i = 0; i < 3; ++i) {
        angles[i] = std::clamp(ImportWizAngle(ControlText(ids[i])), -kMaxAngle, kMaxAngle);
        PutControlText(ids[i], FormatValue(kValueAngle, angles[i], 0));
    }
    if (Model* model = GetModel()) {
        const std::wstring sizes[3] = {ControlText(kWidthId), ControlText(kHeightId),
                                       ControlText(kDepthId)};
        Mat4 m = ImportWizRotation(angles[0], angles[1], angles[2]);
        SetRootMatrix(*model, m);
        Box3 box = ImportWizBounds(*model);
        baseWidth = ImportWizBase(box.maxX - box.minX);
        baseHeight = ImportWizBase(box.maxY - box.minY);
        baseDepth = ImportWizBase(box.maxZ - box.minZ);
        const float w = ImportWizSize(sizes[0], baseWidth), h = ImportWizSize(sizes[1], baseHeight),
                    d = ImportWizSize(sizes[2], baseDepth);
        const float sx = w / baseWidth, sy = h / baseHeight, sz = d / baseDepth;
        if (sx != 1 || sy != 1 || sz != 1) {
            Mat4Scale(m, sx, sy, sz);
            SetRootMatrix(*model, m);
        }
        box = ImportWizBounds(*model);
        const float x = box.maxX - box.minX;
        PutControlText(kWidthId, ImportWizSizeText(x));
        if (scaleEvenly) {
            const float r = x / baseWidth;
            PutControlText(kHeightId, ImportWizSizeText(r * baseHeight));
            PutControlText(kDepthId, ImportWizSizeText(r * baseDepth));
        } else {
            PutControlText(kHeightId, ImportWizSizeText(box.maxY - box.minY));
            PutControlText(kDepthId, ImportWizSizeText(box.maxZ - box.minZ));
        }
    }
    StoreControls();
}

float ModelWizPage3::ReadSizeEdit(int control, const std::wstring& stored)
{
    float v = ParseLength(ControlText(control));
    if (!std::isfinite(v))
        v = kMinSize;
    v = std::clamp(v, kMinSize, kMaxSize);
    const std::wstring text = FormatValue(kValueLength, v, 0);
    if (CompareNoCase(text, stored) == 0)
        return 0;
    PutControlText(control, text);
    return v;
}

void ModelWizPage3::SizeEditRule(int index)
{
    const int ids[3] = {kWidthId, kHeightId, kDepthId};
    const float bases[3] = {baseWidth, baseHeight, baseDepth};
    const int own = index - kWidth;
    const float v = ReadSizeEdit(ids[own], texts[index]);
    if (v == 0)
        return;
    if (scaleEvenly) {
        const float r = v / bases[own];
        for (int other = 0; other < 3; ++other)
            if (other != own)
                PutControlText(ids[other], ImportWizSizeText(r * bases[other]));
    }
    StoreControls();
}

void ModelWizPage3::OnWidthKillFocus() { SizeEditRule(kWidth); }
void ModelWizPage3::OnHeightKillFocus() { SizeEditRule(kHeight); }
void ModelWizPage3::OnDepthKillFocus() { SizeEditRule(kDepth); }

void ModelWizPage3::OnScaleEvenly()
{
    StoreControls();
    if (scaleEvenly)
        OnWidthKillFocus();
}

// ---- Page 4: the destination, with a default from the source ----

ModelWizPage4::ModelWizPage4(ModelWizPage2* kindPage, ModelWizPage3* sizePage, PlantInfoWizPage* infoPage)
    : ModelCreationWizPage3(kindPage, infoPage, kTemplateId, kImportWizCaption, 4078,
                            L"Set the destination file name. The imported model will be saved to this file.",
                            L"Be sure to use a descriptive name. For example, when importing a plant use the "
                            L"plant's common name."),
      m_sizePage(sizePage)
{
}

void ModelWizPage4::OnSetActive()
{
    TakeKind();
    if (destination.empty() && m_sizePage && !m_sizePage->sourcePath.empty())
        destination = kindFolder + GetFileTitle(m_sizePage->sourcePath) + L".bfm";
    Refresh();
}

// ---- Page 5: Finish ----

ModelWizPage5::ModelWizPage5(ModelWizPage2* kindPage, ModelWizPage3* sizePage, ModelWizPage4* destinationPage,
                             PlantInfoWizPage* infoPage)
    : WizardPage(kTemplateId, 540, 200), m_kindPage(kindPage), m_sizePage(sizePage),
      m_destinationPage(destinationPage), m_info(infoPage)
{
}

bool ModelWizPage5::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 530, 28}, kHeadingId, L"Model Import Wizard");
    // The message ends in its own "To import your <kind>..." line, where the fixed line stands: that
    // one stays hidden under it, so the page says it once and names the kind.
    m_message.Create(this, {10, 36, 530, 134}, kMessageId, {});
    m_message.wrap = true;
    m_finish.Create(this, {10, 116, 530, 134}, -1, L"To import your model, click Finish.");
    m_finish.ShowWindow(false);
    m_note.Create(this, {10, 140, 530, 190}, -1,
                  L"Note: This wizard will make a copy of the model and any associated textures. If you change the "
                  L"original, you can re-import it using this wizard.");
    m_note.wrap = true;
    InitHeading();
    return true;
}

void ModelWizPage5::OnSetActive()
{
    SetModelWizardCaption(*this, kImportWizCaption);
    const std::wstring name = KindNameInLowerCase(m_kindPage ? m_kindPage->kind : 0);
    m_message.SetWindowText(ImportWizFormat(kImportWizReady, {name, name}));
}

int ModelWizPage5::OnWizardBack()
{
    return m_kindPage && CustomModelKinds::IsPlant(m_kindPage->kind) ? ModelCreationWizPage3::kPlantInfoPageId
                                                                      : ModelWizPage4::kTemplateId;
}

bool ModelWizPage5::MovesTextures(const std::wstring& extension)
{
    for (const wchar_t* converted : {L".skp", L".fbx", L".obj", L".dae"})
        if (CompareNoCase(extension, converted) == 0)
            return true;
    return false;
}

// Whether the destination is a model file that objects of the open design show: writing it
// changes what they look like, so the user decides first.
bool ModelWizPage5::ReplacesModelInUse(const std::wstring& destination)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(NativePath(ResolvePath(destination)), error))
        return false;
    Scene* scene = TheDesignHost().OpenDesign();
    if (!scene)
        return false;
    const std::wstring relative = MakeRelativePath(destination);
    ObjectListLock lock(&scene->GetObjectList());
    for (const Object* object : scene->GetObjectList().UpdateOrder())
        if (object && object->UsesModel(relative))
            return true;
    return false;
}

// No to the replace question: back on the destination page, where another name can be set.
void ModelWizPage5::ReturnToDestination()
{
    if (!wizard || !m_destinationPage)
        return;
    wizard->FinishButton().EnableWindow(false);
    wizard->FinishButton().ShowWindow(false);
    wizard->NextButton().EnableWindow(true);
    wizard->NextButton().ShowWindow(true);
    wizard->BackButton().EnableWindow(true);
    wizard->ShowPage(m_destinationPage);
}

bool ModelWizPage5::OnWizardFinish()
{
    Model* model = m_sizePage ? m_sizePage->GetModel() : nullptr;
    if (!model || !m_destinationPage || m_destinationPage->destination.empty())
        return false;
    const std::wstring& destination = m_destinationPage->destination;
    if (ReplacesModelInUse(destination) &&
        TheDesignHost().MessageBoxRes(kImportWizReplaceInUse, GetFileTitle(destination), MB_YESNO | MB_ICONQUESTION,
                                      wizard ? wizard->Handle() : nullptr) != IDYES) {
        ReturnToDestination();
        return false;
    }
    m_sizePage->ApplyTransform(*model);
    // The final form is the turned and scaled geometry itself, every part matrix the identity:
    // whatever places the model sets its root matrix to its own placement, and a turn or size
    // left in a matrix would be dropped there, the model drawn at its source's size. The page's
    // model stays as it is, so that a Finish tried again after a failed save, or a size changed
    // after going back, is applied once.
    Model written;
    written.CopyFrom(*model);
    written.UpdateIfDirty(true);
    const CustomModelKind kind = m_kindPage ? m_kindPage->kind : 0;
    return SaveCustomModel(kind, destination, {&written}, nullptr,
                           CustomModelKinds::IsPlant(kind) ? m_info : nullptr, false, true, false,
                           MovesTextures(m_sizePage->sourceExtension));
}

// ---- The command ----

