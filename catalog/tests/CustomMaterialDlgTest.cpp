// The material editor: its values from a pair of materials and back onto a material, the
// copy-and-paste text held to the fields' ranges, the dialog over two placed copies of one model
// (edits held to their ranges, the resets, the white flash of a picked row, the live preview and
// Cancel), the command that OK makes (one step to undo and redo, deleted objects skipped), and
// selections that open no dialog.
#include "app/App.h"
#include "catalog/Accessory.h"
#include "catalog/CustomMaterialDlg.h"
#include "catalog/EditMaterialsCmd.h"
#include "catalog/MaterialEdit.h"
#include "catalog/tests/BoxModelFile.h"
#include "core/TextConv.h"
#include "core/tests/TempFolder.h"
#include "objects/MaterialSlots.h"
#include "objects/tests/FakeDesignHost.h"
#include "platform/window/DialogSeams.h"
#include "platform/window/MessageBox.h"
#include "render/ModelMesh.h"
#include "render/Texture.h"
#include "render/tests/FakeRenderHost.h"
#include "ui/tests/UiTestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using F = MaterialEdit;

Material Rotated(float scale, float angleDegrees, float ou, float ov)
{
    Material m = PlainMaterial(0.8f, 0.2f, 0.2f);
    UvMatrix uv;
    MakeUvMatrix(uv, {scale, scale}, {ou, ov}, angleDegrees * 3.14159265f / 180);
    std::copy_n(uv.u, 4, m.UVMat0);
    std::copy_n(uv.v, 4, m.UVMat1);
    return m;
}

struct HeldAccessory : Accessory
{
    HeldAccessory() : Accessory(App::AllocHandle()) { App::AdoptControl(this); }
};

// Private copies made of the one shared model, as the program's model manager makes them, so
// that an object's copy knows the model's own materials beneath its substitutions.
struct SharedCopyHost : FakeDesignHost
{
    Model* LoadModelCopy(const std::wstring& path) override
    {
        Model* shared = FakeModelStore::Get().Shared(path);
        copies.push_back(std::make_unique<Model>(path + L"|" + std::to_wstring(copies.size() + 1)));
        copies.back()->CopyFrom(*shared);
        return copies.back().get();
    }
    std::vector<std::unique_ptr<Model>> copies;
};

// The program clock of the test.
struct ClockHost : FakeRenderHost
{
};

class MaterialEditorTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        box = (folder / "Bench.bfm").wstring();
        ASSERT_TRUE(WriteBoxModelFile(box, {-5, 0, -5, 5, 10, 5}));
        other = (folder / "Other.bfm").wstring();
        ASSERT_TRUE(WriteBoxModelFile(other, {-5, 0, -5, 5, 20, 5}));
        // The same box in another colour: another model.
        Model model(L"made");
        model.ResetParts();
        AddBoxMesh(*model.Root(), {-5, 0, -5, 5, 10, 5}, PlainMaterial(0.1f, 0.7f, 0.1f));
        other = (folder / "Green.bfm").wstring();
        ASSERT_TRUE(model.WriteFile(other, nullptr));
    }
    void TearDown() override
    {
        SetModalHook({});
        for (HeldAccessory* a : made)
            App::DestroyControl(a);
        UiTest::TearDown();
    }
    HeldAccessory* Place(const std::wstring& path)
    {
        auto* a = new HeldAccessory();
        a->Setup(path, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0, false, false, true);
        made.push_back(a);
        return a;
    }
    static const Material& Shown(Accessory* a) { return a->GetModel()->Root()->meshes[0]->material; }

    TempFolder folder;
    std::wstring box, other;
    std::vector<HeldAccessory*> made;
};

} // namespace

TEST(MaterialEditValues, FromAPairAndBackOntoAMaterial)
{
    const struct
    {
        float scale, angle, ou, ov;
        int wantScale, wantAngle, wantX, wantY;
    } cases[] = {
        // The u scale of the rows is 100 / the dialog's scale.
        {0.5f, 45, 0.1f, 0.2f, 200, 45, 10, 20},
        {1, 0, 0, 0, 100, 0, 0, 0},
        // A negative angle is brought into 0 .. 359.
        {2, -90, 0.5f, 1, 50, 270, 50, 100},
        // Beyond the range: 1 and 500.
        {1000, 0, 0, 0, 1, 0, 0, 0},
        {0.001f, 0, 0, 0, 500, 0, 0, 0},
    };
    const Material source = PlainMaterial(0.8f, 0.2f, 0.2f);
    for (const auto& c : cases) {
        MaterialEdit edit;
        edit.FromMaterials(source, Rotated(c.scale, c.angle, c.ou, c.ov));
        EXPECT_EQ(edit.values[F::kScale], c.wantScale) << c.scale;
        EXPECT_EQ(edit.values[F::kAngle], c.wantAngle) << c.angle;
        EXPECT_EQ(edit.values[F::kOffsetX], c.wantX);
        EXPECT_EQ(edit.values[F::kOffsetY], c.wantY);
        EXPECT_EQ(edit.values[F::kUseDefault], 1) << "the render settings are the source's";
    }

    // Own render settings: metallic 50, smoothness 40, 10 % transparent.
    Material own = source;
    own.Pbr[0] = 0.5f, own.Pbr[1] = 0.4f, own.Pbr[2] = 0;
    own.SetAlpha(0.9f);
    MaterialEdit edit;
    edit.FromMaterials(source, own);
    EXPECT_EQ(edit.values[F::kUseDefault], 0);
    EXPECT_EQ(edit.values[F::kMetallic], 50);
    EXPECT_EQ(edit.values[F::kSmoothness], 40);
    EXPECT_EQ(edit.values[F::kTransparency], 10);
    EXPECT_EQ(edit.values[F::kGlow], 0);

    // A transparency of 10 makes the plain mesh shader the transparent one; 0 makes it plain again.
    Material m = source;
    ASSERT_EQ(m.GetShader(), MeshShader);
    edit.ApplyTo(source, m);
    EXPECT_EQ(m.GetShader(), AlphaMeshShader);
    EXPECT_NEAR(m.GetColor()[3], 0.9f, 1e-5f);
    EXPECT_EQ(m.NoPbrTex, 1);
    edit.values[F::kTransparency] = 0;
    edit.ApplyTo(source, m);
    EXPECT_EQ(m.GetShader(), MeshShader);
    // The model's own settings again: its values, opacity, culling, clamping and shader.
    Material cut = m;
    cut.Cull = 0, cut.Clamp = 1;
    cut.SetAlpha(0.5f);
    cut.SetShader(AlphaMeshShader);
    edit.values[F::kUseDefault] = 1;
    edit.ApplyTo(source, cut);
    EXPECT_EQ(cut.Cull, source.Cull);
    EXPECT_EQ(cut.Clamp, source.Clamp);
    EXPECT_EQ(cut.NoPbrTex, 0);
    EXPECT_FLOAT_EQ(cut.GetColor()[3], source.GetOpacity());
    EXPECT_EQ(cut.GetShader(), MeshShader);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(cut.Pbr[i], source.Pbr[i]);

    // Mixed fields stay as the material has them: only the angle changes here.
    Material kept = Rotated(0.25f, 0, 0.3f, 0.4f);
    MaterialEdit angleOnly;
    angleOnly.values.fill(F::kMixed);
    angleOnly.values[F::kAngle] = 90;
    angleOnly.ApplyTo(source, kept);
    MaterialEdit back;
    back.FromMaterials(source, kept);
    EXPECT_EQ(back.values[F::kScale], 400);
    EXPECT_EQ(back.values[F::kAngle], 90);
    EXPECT_EQ(back.values[F::kOffsetX], 30);
    EXPECT_EQ(back.values[F::kOffsetY], 40);
}

TEST(MaterialEditValues, TheCopyTextCarriesNineValuesHeldToTheirRanges)
{
    const struct
    {
        const wchar_t* text;
        const wchar_t* name;
        std::array<int, 9> values;
    } cases[] = {
        {L"brick.jpg?9?200?45?10?20?0?50?40?0?0", L"brick.jpg", {200, 45, 10, 20, 0, 50, 40, 0, 0}},
        // Not nine values: the picture alone.
        {L"brick.jpg?8?200?45?10?20?0?50?40?0?0", L"brick.jpg", {7, 7, 7, 7, 1, 7, 7, 7, 7}},
        {L"brick.jpg?9?200", L"brick.jpg", {7, 7, 7, 7, 1, 7, 7, 7, 7}},
        {L"stone.png", L"stone.png", {7, 7, 7, 7, 1, 7, 7, 7, 7}},
        // Out of range values are held to the fields; -1 keeps the field.
        {L"a.jpg?9?0?720?-1?500?9?101?-50?120?100", L"a.jpg", {1, 359, 7, 100, 1, 100, 0, 99, 100}},
    };
    for (const auto& c : cases) {
        MaterialEdit edit;
        edit.values = {7, 7, 7, 7, 1, 7, 7, 7, 7};
        EXPECT_EQ(edit.PasteText(c.text), c.name) << WideToUtf8(c.text);
        EXPECT_EQ(edit.values, c.values) << WideToUtf8(c.text);
    }
    MaterialEdit mixed;
    mixed.values = {150, F::kMixed, 0, 5, 0, 10, 20, 30, 40};
    EXPECT_EQ(mixed.CopyText(), L"?9?150?-1?0?5?0?10?20?30?40");
}

// Two placed copies of one model: the dialog's edits are held to their ranges, Reset All leaves
// both resets disabled, a picked row flashes white for 0.3 s, and OK's command is one step that
// undoes and redoes and skips an object deleted meanwhile.
TEST_F(MaterialEditorTest, TwoCopiesEditedTogetherAndUndoneInOneStep)
{
    ClockHost clock;
    ScopedHost<RenderHost> guard(clock);
    HeldAccessory* a = Place(box);
    HeldAccessory* b = Place(box);
    ASSERT_NE(a->GetModel(), nullptr);
    const float sourceRed = Shown(a).GetColor()[0];
    std::vector<Object*> selection{a, b};
    std::vector<std::unique_ptr<MaterialSlotList>> owned;
    std::vector<MaterialSlotList*> lists;
    for (Object* o : selection) {
        owned.push_back(o->GetMaterialSlots());
        ASSERT_TRUE(owned.back() && owned.back()->slots.size() == 1u);
        lists.push_back(owned.back().get());
    }

    std::vector<std::wstring> typed;
    bool resetsAfterResetAll = true, flashed = false, flashGone = false;
    std::wstring rowText, copied;
    std::unique_ptr<EditMaterialsCmd> command;
    SetModalHook([&](Dialog& d) {
        auto& dialog = static_cast<CustomMaterialDlg&>(d);
        rowText = dialog.SlotList().GetItemText(0);
        const struct
        {
            int edit;
            const wchar_t* text;
        } entries[] = {{0, L"0"}, {0, L"700"}, {6, L"120"}, {1, L"abc"}};
        for (const auto& e : entries) {
            dialog.FieldEdit(e.edit).SetWindowText(e.text);
            dialog.SendMessage(WM_COMMAND, MakeWParam(CustomMaterialDlg::kEditIds[size_t(e.edit)], EN_KILLFOCUS), 0);
            typed.push_back(dialog.FieldEdit(e.edit).GetWindowText());
        }
        dialog.SendMessage(WM_COMMAND, MakeWParam(CustomMaterialDlg::kResetAllId, 0), 0);
        resetsAfterResetAll = dialog.ResetButton().IsWindowEnabled() || dialog.ResetAllButton().IsWindowEnabled();

        // Picking the row shows its meshes white for 0.3 seconds.
        clock.programTime = 10;
        dialog.SelectSlot(0);
        flashed = Shown(a).GetColor()[1] > 0.99f && Shown(b).GetColor()[1] > 0.99f;
        clock.programTime = 10.31;
        dialog.HighlightStep();
        flashGone = Shown(a).GetColor()[1] < 0.5f;

        // Scale 200, seen at once on both objects; the request text fits the old buffer.
        dialog.FieldEdit(0).SetWindowText(L"200");
        dialog.SendMessage(WM_COMMAND, MakeWParam(CustomMaterialDlg::kEditIds[0], EN_KILLFOCUS), 0);
        copied = dialog.ValueText(true);
        dialog.SendMessage(WM_COMMAND, MakeWParam(IDOK, 0), 0);
    });
    CustomMaterialDlg dialog(CustomMaterialDlg::kFullTemplate, lists);
    ASSERT_EQ(dialog.DoModal(host.get()), IDOK);
    EXPECT_EQ(rowText, L"Material 1");
    EXPECT_EQ(typed, (std::vector<std::wstring>{L"1", L"500", L"99", L"0\u00B0"}));
    EXPECT_FALSE(resetsAfterResetAll) << "after Reset All both resets are disabled";
    EXPECT_TRUE(flashed);
    EXPECT_TRUE(flashGone);
    EXPECT_LE(copied.size(), 259u);
    EXPECT_NEAR(Shown(a).UVMat0[0], 0.5f, 1e-4f) << "the live preview shows scale 200";

    command = std::make_unique<EditMaterialsCmd>(nullptr, selection, dialog);
    ASSERT_EQ(command->records.size(), 2u);
    command->Do();
    EXPECT_NEAR(Shown(a).UVMat0[0], 0.5f, 1e-4f);
    EXPECT_NEAR(Shown(b).UVMat0[0], 0.5f, 1e-4f);
    command->Undo();
    EXPECT_NEAR(Shown(a).UVMat0[0], 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Shown(a).GetColor()[0], sourceRed);
    // b deleted: redo changes a only.
    made.pop_back();
    App::DestroyControl(b);
    command->Do();
    EXPECT_NEAR(Shown(a).UVMat0[0], 0.5f, 1e-4f);
    command->Undo();
    EXPECT_NEAR(Shown(a).UVMat0[0], 1.0f, 1e-4f);
}

// Cancel puts the meshes back as they were before the dialog.
TEST_F(MaterialEditorTest, CancelRestoresTheMeshes)
{
    HeldAccessory* a = Place(box);
    std::unique_ptr<MaterialSlotList> list = a->GetMaterialSlots();
    ASSERT_TRUE(list);
    bool previewed = false;
    SetModalHook([&](Dialog& d) {
        auto& dialog = static_cast<CustomMaterialDlg&>(d);
        dialog.FieldEdit(1).SetWindowText(L"90");
        dialog.SendMessage(WM_COMMAND, MakeWParam(CustomMaterialDlg::kEditIds[1], EN_KILLFOCUS), 0);
        previewed = std::fabs(Shown(a).UVMat0[0]) < 1e-3f;
        dialog.SendMessage(WM_COMMAND, MakeWParam(IDCANCEL, 0), 0);
    });
    CustomMaterialDlg dialog(CustomMaterialDlg::kFullTemplate, {list.get()});
    EXPECT_EQ(dialog.DoModal(host.get()), IDCANCEL);
    EXPECT_TRUE(previewed) << "a quarter turn moves u onto v at once";
    EXPECT_NEAR(Shown(a).UVMat0[0], 1.0f, 1e-4f);
}

// Models that differ, and objects without materials, open nothing.
TEST_F(MaterialEditorTest, DifferentModelsOpenNoDialog)
{
    HeldAccessory* a = Place(box);
    HeldAccessory* b = Place(other);
    int opened = 0;
    SetModalHook([&](Dialog& d) {
        ++opened;
        d.SendMessage(WM_COMMAND, MakeWParam(IDCANCEL, 0), 0);
    });
    EXPECT_FALSE(EditObjectMaterials(CustomMaterialDlg::kFullTemplate, {a, b}));
    EXPECT_FALSE(EditObjectMaterials(CustomMaterialDlg::kFullTemplate, {a, nullptr}));
    EXPECT_FALSE(EditObjectMaterials(CustomMaterialDlg::kFullTemplate, {}));
    EXPECT_EQ(opened, 0);
    // One model: the dialog opens; Cancel answers false.
    EXPECT_FALSE(EditObjectMaterials(CustomMaterialDlg::kPlantTemplate, {a}));
    EXPECT_EQ(opened, 1);
}

// Two copies of one model, one showing a picture of its own: the picture is mixed (no name, an
// empty preview) and the other values are the common ones; the model's own render settings leave
// the four render sliders off; a new angle alone turns both and keeps each object's picture.
TEST_F(MaterialEditorTest, AMixedPictureStaysEachObjectsOwnWhenOnlyTheAngleChanges)
{
    // Outlive the objects, which let go of them only when the test is torn down.
    static Texture brick(L"brick.jpg", 0);
    static SharedCopyHost models;
    ScopedHost<DesignHost> modelsGuard(models);
    HeldAccessory* a = Place(box);
    HeldAccessory* b = Place(box);
    ASSERT_NE(b->GetModel(), nullptr);
    Texture* const modelPicture = Shown(a).GetColorTexture();
    {
        std::unique_ptr<MaterialSlotList> slots = b->GetMaterialSlots();
        ASSERT_TRUE(slots && slots->slots.size() == 1u);
        MaterialPair pair{slots->slots[0].source, slots->slots[0].replacement};
        pair.replacement.SetColorTexture(&brick);
        b->SetMaterialPairs({pair});
    }
    ASSERT_EQ(Shown(b).GetColorTexture(), &brick);
    std::unique_ptr<MaterialSlotList> first = a->GetMaterialSlots(), second = b->GetMaterialSlots();
    ASSERT_TRUE(first && second);

    std::wstring name = L"unset";
    bool renderSlidersOn = true;
    SetModalHook([&](Dialog& d) {
        auto& dialog = static_cast<CustomMaterialDlg&>(d);
        name = dialog.ValueText(false);
        for (int i = 4; i < 8; ++i)
            renderSlidersOn = renderSlidersOn && dialog.FieldSlider(i).IsWindowEnabled();
        dialog.FieldEdit(1).SetWindowText(L"90");
        dialog.SendMessage(WM_COMMAND, MakeWParam(CustomMaterialDlg::kEditIds[1], EN_KILLFOCUS), 0);
        dialog.SendMessage(WM_COMMAND, MakeWParam(IDOK, 0), 0);
    });
    CustomMaterialDlg dialog(CustomMaterialDlg::kFullTemplate, {first.get(), second.get()});
    ASSERT_EQ(dialog.edits.size(), 1u);
    EXPECT_TRUE(dialog.edits[0].textureMixed);
    EXPECT_EQ(dialog.edits[0].GetTexture(), nullptr);
    EXPECT_EQ(dialog.edits[0].values, (std::array<int, 9>{100, 0, 0, 0, 1, 0, 40, 0, 0}))
        << "the values the copies share";
    ASSERT_EQ(dialog.DoModal(host.get()), IDOK);
    EXPECT_EQ(name, L"") << "no picture name while the pictures differ";
    EXPECT_FALSE(renderSlidersOn) << "the model's own render settings hold";
    // A quarter turn puts u onto v on both; each keeps its picture.
    for (HeldAccessory* o : {a, b})
        EXPECT_LT(std::fabs(Shown(o).UVMat0[0]), 1e-3f);
    EXPECT_EQ(Shown(a).GetColorTexture(), modelPicture);
    EXPECT_EQ(Shown(b).GetColorTexture(), &brick);
    EditMaterialsCmd command(nullptr, {a, b}, dialog);
    command.Do();
    EXPECT_LT(std::fabs(Shown(a).UVMat0[0]), 1e-3f);
    EXPECT_EQ(Shown(a).GetColorTexture(), modelPicture);
    EXPECT_EQ(Shown(b).GetColorTexture(), &brick);
    command.Undo();
    EXPECT_NEAR(Shown(b).UVMat0[0], 1.0f, 1e-4f);
    EXPECT_EQ(Shown(b).GetColorTexture(), &brick);
}
