// User models: the kind table, the texture names and copies of an import, the combined model of
// a creation placed on the ground, the failures and what a successful save changes.
#include "app/App.h"
#include "catalog/Accessory.h"
#include "catalog/ResMgr.h"
#include "catalog/ResourceManagers.h"
#include "catalog/custom/CustomModelKind.h"
#include "catalog/custom/ModelCreationWizPage2.h"
#include "catalog/custom/ModelCreationWizPage3.h"
#include "catalog/custom/ModelCreationWizPage4.h"
#include "catalog/custom/ModelWizPage2.h"
#include "catalog/custom/ModelWizPage3.h"
#include "catalog/custom/ModelWizPage4.h"
#include "catalog/custom/ModelWizPage5.h"
#include "catalog/custom/SaveCustomModel.h"
#include "catalog/tests/BoxModelFile.h"
#include "core/Box3.h"
#include "core/FrameTiming.h"
#include "core/Measure.h"
#include "core/StringTable.h"
#include "core/TextConv.h"
#include "core/TextUtil.h"
#include "core/tests/LogCapture.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "document/SuperFileMgr.h"
#include "document/UserProfile.h"
#include "document/tests/DataFolders.h"
#include "document/tests/FakeDocumentHost.h"
#include "import/tests/Chunks3ds.h"
#include "objects/ClassIds.h"
#include "objects/Object.h"
#include "objects/properties/PropList.h"
#include "objects/tests/FakeDesignHost.h"
#include "plants/PlantInfoWizPage.h"
#include "platform/window/WindowHandle.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/Texture.h"
#include "settings/Settings.h"
#include "ui/ObjectComboBox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Textures by name, made on first request and kept for the process, as the manager keeps them.
Texture* UserModelTexture(const std::wstring& path, uint32_t)
{
    // Keyed by the relative name, so a full path and its relative form give the same Texture. The
    // map is never destroyed, which keeps the pointers valid for materials that outlive a test.
    static std::map<std::wstring, Texture*>& textures = *new std::map<std::wstring, Texture*>();
    const std::wstring name = MakeRelativePath(path);
    Texture*& slot = textures[name];
    if (!slot)
        slot = new Texture(name, 0);
    return slot;
}

// A design host that loads textures from the map above, records the boxes shown and runs commands
// at once, so that tests can check what a save told the user and what it did.
class UserModelHost : public TextureLoadingDesignHost
{
public:
    UserModelHost() : TextureLoadingDesignHost(&UserModelTexture) {}
    int OptionInt(std::string_view key, int defaultValue) override
    {
        // An option a test did not set gives the caller's default, as in a fresh profile.
        const auto it = options.find(std::string(key));
        return it == options.end() ? defaultValue : it->second;
    }
    int MessageBoxRes(int stringId, std::wstring_view argument, uint32_t type, WindowHandle owner) override
    {
        // The id is recorded before the base class handles the call, and the test's own answer is
        // returned in place of the base's result.
        boxes.push_back(stringId);
        FakeDesignHost::MessageBoxRes(stringId, argument, type, owner);
        return answer;
    }
    int answer = 2; // IDCANCEL
    // Models loaded as the program loads them: shared in its model manager, private copies out.
    Model* LoadModelCopy(const std::wstring& path) override
    {
        return programModels ? App::LoadModelCopy(path) : TextureLoadingDesignHost::LoadModelCopy(path);
    }
    bool programModels = false;
    void ErrorBoxRes(int stringId, std::wstring_view argument, WindowHandle owner) override
    {
        boxes.push_back(stringId);
        FakeDesignHost::ErrorBoxRes(stringId, argument, owner);
    }
    int MessageBoxText(std::wstring_view text, uint32_t type, WindowHandle owner) override
    {
        texts.emplace_back(text);
        return FakeDesignHost::MessageBoxText(text, type, owner);
    }
    void DoCommand(std::unique_ptr<Cmd> command) override
    {
        // The command is done at once and then kept, so a test can undo it later.
        command->Do();
        commands.push_back(std::move(command));
    }
    std::map<std::string, int> options;
    std::vector<int> boxes;
    std::vector<std::wstring> texts;
    std::vector<std::unique_ptr<Cmd>> commands;
};

// The tool the save selects.
class UserModelTools : public FakeDocumentHost
{
public:
    void SetTool(int index, int) override { tool = index; }
    // -1 means that no tool was set; tests that expect the tool to stay put another number here
    // first.
    int tool = -1;
};

// A selectable design object showing one model of its own at its place.
class ModelBox : public Object
{
public:
    ModelBox(const Box3& box, const Mat4& place)
    {
        // The parts are reset first because the box needs a root to go into. The placement sits in
        // the root's local matrix, so the box's own coordinates stay as given.
        model.ResetParts();
        AddBoxMesh(*model.Root(), box, PlainMaterial(0.5f, 0.5f, 0.5f));
        model.Root()->local = place;
        model.MarkChanged();
    }
    // A named part of the model, hidden or not.
    void AddPart(const std::wstring& name, bool hidden = false)
    {
        auto* part = new Part(name, &model);
        if (hidden)
            part->flags &= ~Part::Visible;
        model.Root()->AddChild(part);
        model.MarkChanged();
    }
    // Hands out the object's own model, not a copy. A creation must therefore combine copies, or
    // saving would change the object in the design.
    void GetModels(std::vector<Model*>& models) const override { models.push_back(const_cast<Model*>(&model)); }
    void OnModelFileChanged(const std::wstring& path) override { changed.push_back(path); }
    void AddDependents(std::vector<Object*>& list, int) const override
    {
        for (Object* d : dependents)
            list.push_back(d);
    }
    // Owned by the object itself; pointers from GetModels end with it.
    Model model;
    std::vector<std::wstring> changed;
    std::vector<Object*> dependents;
};

class UserModelTest : public ::testing::Test
{
protected:
    // The thumbnail of a saved model is drawn into a picture of the window system.
    static void SetUpTestSuite() { ASSERT_TRUE(StartWindowSystem()); }
    static void TearDownTestSuite() { StopWindowSystem(); }
    void SetUp() override
    {
        // The managers come before the settings and the scene, which are made while the fake hosts
        // are already in place.
        App::CreateResourceManagers();
        settings = std::make_unique<Settings>();
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        scene->NewDesign();
        // Cleared after the new design is made, so that a set flag at the end of a test can only
        // come from what the test did.
        scene->modified = false;
        Accessory::RegisterDefaults();
    }
    void TearDown() override
    {
        // The scene holds plain pointers to these objects, so those still listed are taken out
        // before the fixture's vector destroys them. An object a command has removed already is
        // passed over.
        for (auto& object : objects)
            if (object->HasState(Object::StateInList))
                scene->RemoveObject(object.get());
        App::SetScene(nullptr);
    }

    ModelBox* AddModelBox(const Box3& box, float x, float y, float z, bool selected = true)
    {
        Mat4 place = kIdentityMatrix;
        Mat4Translate(place, x, y, z);
        objects.push_back(std::make_unique<ModelBox>(box, place));
        scene->AddObject(objects.back().get());
        // With selected false the object is in the design but must not become part of the saved
        // model.
        objects.back()->SetStateBits(Object::StateSelected, selected);
        return objects.back().get();
    }

    // The folder and the name of a source texture file written for the test.
    std::wstring SourceTexture(const std::string& name, const std::string& bytes = "png")
    {
        // Written outside the program and data folders, so an import has to treat it as a foreign
        // texture and copy it.
        const fs::path path = folders.Root() / "source" / name;
        DataFolders::WriteFile(path, bytes);
        return FromNativePath(path.string());
    }

    // A model of one box mesh per texture, each material with that texture.
    std::unique_ptr<Model> TexturedModel(const std::vector<std::wstring>& textures)
    {
        auto model = std::make_unique<Model>(L"import");
        model->ResetParts();
        float x = 0;
        for (const std::wstring& name : textures) {
            const float white[4] = {1, 1, 1, 1};
            // An empty name makes a material without any texture.
            Material material(white, name.empty() ? nullptr : UserModelTexture(name, 0), 0, MeshShader, false);
            AddBoxMesh(*model->Root(), {x, 0, 0, x + 1, 1, 1}, material);
            // Each box is one unit wide and the next starts two units on, which leaves a gap
            // between them: 0..1, 2..3, 4..5.
            x += 2;
        }
        return model;
    }

    static std::wstring TextureOf(const ModelMesh* mesh)
    {
        const Texture* texture = mesh->material.GetColorTexture();
        return texture ? texture->name : std::wstring();
    }
    static std::vector<ModelMesh*> Meshes(Model& model)
    {
        std::vector<ModelMesh*> meshes;
        model.Root()->CollectMeshes(meshes, true, 0);
        return meshes;
    }
    static Box3 WrittenBounds(const std::wstring& path)
    {
        // Reads the file back into a new model, so the bounds are those of what was written and
        // not of the model in memory.
        Model read(MakeRelativePath(path));
        EXPECT_TRUE(read.Load());
        read.UpdateMatrices();
        return read.GetBounds();
    }

    // Members are destroyed in reverse order: the objects go first, each guard goes before the
    // host it points to, and the folders go last, after everything that may use files in them.
    DataFolders folders;
    LogCapture log;
    UserModelHost host;
    ScopedHost<DesignHost> hostGuard{host};
    UserModelTools tools;
    ScopedHost<DocumentHost> toolsGuard{tools};
    std::unique_ptr<Settings> settings;
    Scene* scene = nullptr;
    std::vector<std::unique_ptr<ModelBox>> objects;
};

TEST_F(UserModelTest, KindTable)
{
    EXPECT_EQ(GetKindFolder(11), CustomDataFolder() + L"plant\\Custom\\");
    EXPECT_EQ(GetKindFolder(20), CustomDataFolder() + L"accessory\\Custom\\");
    EXPECT_EQ(GetKindFolder(-1), CustomDataFolder() + L"accessory\\Custom\\");
    EXPECT_EQ(GetKindFolder(1), CustomDataFolder() + L"deck_fence\\baluster\\Custom\\");
    // Kind 25 is past the table and gets the class of kind 0, just as folders for 20 and -1 fall
    // back to the accessory folder above.
    const std::pair<int, int> classes[] = {{0, 4}, {10, 71}, {16, 119}, {18, 129}, {25, 4}};
    for (const auto& [kind, id] : classes)
        EXPECT_EQ(GetKindClassId(kind), id) << kind;
    const std::pair<int, int> tools[] = {{0, 40}, {2, 21}, {3, 18}, {5, 59}, {7, 46}, {10, 127},
                                         {11, 43}, {14, 88}, {15, 39}, {18, 58}, {19, 19}, {1, -1}};
    for (const auto& [kind, tool] : tools)
        EXPECT_EQ(CustomModelKinds::ToolIndex(kind), tool) << kind;
    // A baluster has neither a tool nor a class that takes a default model.
    EXPECT_EQ(CustomModelKinds::DefaultModelClassId(1), 0);
    EXPECT_EQ(GetKindName(1), L"Baluster");
    EXPECT_EQ(GetKindName(10), L"Part");
    EXPECT_EQ(GetKindName(2), L"Column");
    for (int kind = 0; kind < CustomModelKinds::kCount; ++kind)
        EXPECT_FALSE(GetKindName(kind).empty()) << kind;
}

TEST(UserModelTextureNames, ConverterPrefixesGo)
{
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"temp3_bark.png", L"Oak_bark.png"},
        {L"temp_bark.png", L"Oak_bark.png"},
        {L"temperature.png", L"Oak_temperature.png"},
        {L"temp5_.png", L"Oak_temp5_.png"},
        {L"TEMP12_leaf.jpg", L"Oak_leaf.jpg"},
    };
    // A prefix without digits goes as well, case does not matter, and "temp5_" stays because
    // nothing would be left of the name.
    for (const auto& [source, made] : cases)
        EXPECT_EQ(CustomTextureFileName(L"Oak", source), made) << source;
}

TEST_F(UserModelTest, ImportCopiesEachTextureOnceBesideTheModel)
{
    const std::wstring bark = SourceTexture("temp3_bark.png", "bark");
    const std::wstring heat = SourceTexture("temperature.png", "heat");
    folders.WriteProgramFile("data/stock.png", "stock");
    const std::wstring stock = folders.Program() + L"data\\stock.png";
    // Seven meshes for the separate cases: one source used three times, a second source, a texture
    // of the program folder, a plain colour and no texture at all.
    std::unique_ptr<Model> model = TexturedModel({bark, bark, bark, heat, stock, L"*0x00FF00", L""});
    const std::wstring path = GetKindFolder(11) + L"Oak.bfm";
    ASSERT_TRUE(SaveCustomModel(11, path, {model.get()}, nullptr, nullptr, false, true, false, false));

    const fs::path folder = NativePath(GetKindFolder(11));
    EXPECT_TRUE(fs::exists(folder / "Oak.bfm"));
    std::ifstream in(folder / "Oak_bark.png");
    // The content is compared too, since a file of the right name could hold the other source.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "bark");
    EXPECT_TRUE(fs::exists(folder / "Oak_temperature.png"));
    // Copies: the sources stay where they were.
    EXPECT_TRUE(fs::exists(NativePath(bark)));
    // Program textures are not copied, and with the folder option at its default no subfolder is
    // made.
    EXPECT_FALSE(fs::exists(folder / "Oak_stock.png"));
    EXPECT_FALSE(fs::exists(folder / "texture"));
    // The written file names the copies, the stock texture and the colour as they were.
    Model read(MakeRelativePath(path));
    ASSERT_TRUE(read.Load());
    std::vector<std::wstring> names;
    for (ModelMesh* mesh : Meshes(read))
        names.push_back(mesh->material.GetColorTexturePath());
    const std::wstring relativeBark = MakeRelativePath(GetKindFolder(11) + L"Oak_bark.png");
    // The three bark meshes end with the same copy as their texture, so merging leaves one mesh
    // that names it.
    EXPECT_EQ(std::count(names.begin(), names.end(), relativeBark), 1) << "merged by material";
    EXPECT_NE(std::find(names.begin(), names.end(), MakeRelativePath(stock)), names.end());
    EXPECT_EQ(scene->modified, true);
}

TEST_F(UserModelTest, MovedTexturesAndTheTextureFolderOption)
{
    // Turning the option off sends the textures to a "texture" folder below the model's.
    host.options["EnforceModelWizDir"] = 0;
    const std::wstring leaf = SourceTexture("temp7_leaf.png");
    std::unique_ptr<Model> model = TexturedModel({leaf});
    const std::wstring path = GetKindFolder(0) + L"Cart.bfm";
    ASSERT_TRUE(SaveCustomModel(0, path, {model.get()}, nullptr, nullptr, false, true, false, true));
    const fs::path folder = NativePath(GetKindFolder(0));
    EXPECT_TRUE(fs::exists(folder / "texture" / "Cart_leaf.png"));
    EXPECT_FALSE(fs::exists(NativePath(leaf))) << "a converter's temporary texture is moved";
    // An import works on the caller's own model, so its mesh shows the new file after the save.
    EXPECT_EQ(TextureOf(Meshes(*model)[0]), MakeRelativePath(GetKindFolder(0) + L"texture\\Cart_leaf.png"));
}

TEST_F(UserModelTest, TwoSourcesOfOneNameKeepTheirOwnFiles)
{
    const std::wstring first = SourceTexture("temp1_bark.png", "first");
    const std::wstring second = SourceTexture("temp2_bark.png", "second");
    std::unique_ptr<Model> model = TexturedModel({first, second});
    const std::wstring path = GetKindFolder(0) + L"Oak.bfm";
    // Without their prefixes both names become "Oak_bark.png". The first source seen keeps that
    // name and the second gets "_2".
    ASSERT_TRUE(SaveCustomModel(0, path, {model.get()}, nullptr, nullptr, false, true, false, false));
    const fs::path folder = NativePath(GetKindFolder(0));
    std::ifstream a(folder / "Oak_bark.png"), b(folder / "Oak_bark_2.png");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(a), {}), "first");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(b), {}), "second");
}

TEST_F(UserModelTest, FailedCopyKeepsTheSourceReference)
{
    // This file is never written, so opening it fails with error 2, no such file.
    const std::wstring missing = FromNativePath((folders.Root() / "source" / "gone.png").string());
    std::unique_ptr<Model> model = TexturedModel({missing});
    const std::wstring path = GetKindFolder(0) + L"Gone.bfm";
    // A texture that cannot be copied does not fail the save; the model is written with its old
    // reference.
    ASSERT_TRUE(SaveCustomModel(0, path, {model.get()}, nullptr, nullptr, false, true, false, false));
    EXPECT_TRUE(LogContains("CopyFile failed (rc=2)"));
    EXPECT_EQ(TextureOf(Meshes(*model)[0]), MakeRelativePath(missing));
}

TEST_F(UserModelTest, CreationPutsTheModelOnTheGround)
{
    // Two unit-size boxes floating 10 and 14 inches over the level ground of the new design.
    AddModelBox({0, 0, 0, 2, 2, 2}, 100, 10, 0);
    AddModelBox({0, 0, 0, 2, 2, 2}, 106, 14, 0);
    // Far off and not selected: were it included, the bounds would reach to 502 and the centre
    // would move.
    AddModelBox({0, 0, 0, 2, 2, 2}, 500, 0, 0, false);
    const std::wstring path = GetKindFolder(0) + L"Pair.bfm";
    ASSERT_TRUE(SaveCustomModel(0, path, {}, nullptr, nullptr, false, false, true, false));
    // The pair spans y from 10 to 16 over ground 0. The lift is the higher of 0 and 10, so
    // everything comes down by 10, to 0..6.
    const Box3 box = WrittenBounds(path);
    EXPECT_NEAR(box.minY, 0, 1e-4) << "the lowest point, not the ground, lands at 0";
    EXPECT_NEAR(box.maxY, 6, 1e-4);
    EXPECT_NEAR(box.minX, -4, 1e-4) << "centred: 100..108 around 104";
    EXPECT_NEAR(box.maxX, 4, 1e-4);
    EXPECT_EQ(AppProfile::GetInt("Settings", "ModelWizardDeleteOld", -1), 0);
    // The default model of new accessories and the tool.
    EXPECT_EQ(Accessory::DefaultProps().Find(13)->value, MakeRelativePath(path));
    // The add tool of kind 0, as in the kind table.
    EXPECT_EQ(tools.tool, 40);
}

TEST_F(UserModelTest, CreationSharesTheObjectsOwnTextureCopies)
{
    ModelBox* box = AddModelBox({0, 0, 0, 2, 2, 2}, 0, 0, 0);
    const std::wstring bark = SourceTexture("bark.png");
    // Names the texture the way an object's own instance is named: the file, a bar and a number.
    for (ModelMesh* mesh : Meshes(box->model))
        mesh->material.SetColorTexture(UserModelTexture(bark + L"|4", 0));
    const std::wstring path = GetKindFolder(0) + L"Barked.bfm";
    ASSERT_TRUE(SaveCustomModel(0, path, {}, nullptr, nullptr, false, false, true, false));
    Model read(MakeRelativePath(path));
    ASSERT_TRUE(read.Load());
    const std::vector<ModelMesh*> meshes = Meshes(read);
    // Checked before the first mesh is read, since indexing an empty list would end the whole test
    // run.
    ASSERT_FALSE(meshes.empty());
    EXPECT_EQ(meshes[0]->material.GetColorTexturePath(), MakeRelativePath(bark)) << "the file, not the copy \"|4\"";
}

TEST_F(UserModelTest, PartlySunkObjectsKeepTheGroundUnderTheirCentre)
{
    // Spans y from -1 to 3. Ground 0 is higher than -1, so the lift is 0 and the part below the
    // ground stays below it.
    AddModelBox({0, 0, 0, 2, 4, 2}, 0, -1, 0);
    const std::wstring path = GetKindFolder(0) + L"Sunk.bfm";
    ASSERT_TRUE(SaveCustomModel(0, path, {}, nullptr, nullptr, false, false, true, false));
    const Box3 box = WrittenBounds(path);
    EXPECT_NEAR(box.minY, -1, 1e-4) << "the ground (0) under the centre stays at 0";
    EXPECT_NEAR(box.maxY, 3, 1e-4);
}

TEST_F(UserModelTest, NothingSelectedWritesNothing)
{
    AddModelBox({0, 0, 0, 2, 2, 2}, 0, 0, 0, false);
    const std::wstring path = GetKindFolder(0) + L"None.bfm";
    // No models are passed and none are selected, so the save returns before it writes a file. It
    // shows no message either; the wizard simply stays.
    EXPECT_FALSE(SaveCustomModel(0, path, {}, nullptr, nullptr, false, false, true, false));
    EXPECT_FALSE(fs::exists(NativePath(path)));
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_TRUE(host.texts.empty());
    EXPECT_FALSE(scene->modified);
}

TEST_F(UserModelTest, DeleteIsOneUndoableCommand)
{
    const std::wstring source = FromNativePath((folders.Root() / "box.bfm").string());
    ASSERT_TRUE(WriteBoxModelFile(source, {-5, 0, -5, 5, 10, 5}));
    // A real accessory instead of a ModelBox, so that deleting and undoing run on an object as the
    // program makes it.
    auto* accessory = static_cast<Accessory*>(App::CreateControl(ClassIds::Accessory));
    accessory->Setup(source, {0, 0, 0}, {10, 10, 10}, {0, 0, 0}, 0, false, false, true);
    scene->AddObject(accessory);
    accessory->SetStateBits(Object::StateSelected, true);
    // Looks the accessory up by pointer, so after the undo the same object must be back, not a new
    // one like it.
    auto inDesign = [&] {
        const auto& list = scene->Objects();
        return std::find(list.begin(), list.end(), accessory) != list.end();
    };
    const std::wstring path = GetKindFolder(0) + L"Table.bfm";
    ASSERT_TRUE(SaveCustomModel(0, path, {}, nullptr, nullptr, true, false, true, false));
    // The host keeps every command it ran; a single one means that one undo brings the selection
    // back.
    ASSERT_EQ(host.commands.size(), 1u);
    EXPECT_EQ(host.commands[0]->Name(), L"Delete");
    EXPECT_FALSE(inDesign());
    EXPECT_EQ(AppProfile::GetInt("Settings", "ModelWizardDeleteOld", -1), 1);
    host.commands[0]->Undo();
    EXPECT_TRUE(inDesign());
    // Undoing the deletion restores the object but does not take back the saved file.
    EXPECT_TRUE(fs::exists(NativePath(path)));
}

TEST_F(UserModelTest, AModelInUseIsRenamedAndItsUsersReload)
{
    ModelBox* box = AddModelBox({0, 0, 0, 2, 2, 2}, 0, 0, 0);
    const std::wstring path = GetKindFolder(0) + L"Used.bfm";
    CreateFolderTree(GetKindFolder(0));
    // An older file of another size already stands at the destination, with a loaded model of the
    // same name in the manager.
    ASSERT_TRUE(WriteBoxModelFile(path, {0, 0, 0, 1, 1, 1}));
    ResMgr& models = App::Resources()->Get(ResourceManagers::kModels);
    auto* old = new Model(MakeRelativePath(path));
    models.Add(old);
    // This reference keeps the old model alive through the save, so that its new name can still be
    // read.
    ResourceRef held(old);
    ASSERT_TRUE(SaveCustomModel(0, path, {}, nullptr, nullptr, false, false, true, false));
    // The old model gave up its name: a search finds either nothing or the newly loaded one.
    EXPECT_NE(models.Find(MakeRelativePath(path)), old);
    EXPECT_EQ(old->name.rfind(L"tmp_RenamedDueToImport", 0), 0u) << std::string(old->name.begin(), old->name.end());
    ASSERT_FALSE(box->changed.empty());
    // The object is told the relative path, the form in which models are named.
    EXPECT_EQ(box->changed.back(), MakeRelativePath(path));
}

TEST_F(UserModelTest, HiddenTypeOrLayerKeepsTheTool)
{
    AddModelBox({0, 0, 0, 2, 2, 2}, 0, 0, 0);
    tools.tool = 5;
    // The class id in the low 16 bits and one of the two blocking bits above them, the form
    // SaveModelTypeAvailable reads.
    scene->GetObjectList().Filters().push_back(uint32_t(ClassIds::Accessory) | 0x10000u);
    ASSERT_TRUE(SaveCustomModel(0, GetKindFolder(0) + L"A.bfm", {}, nullptr, nullptr, false, false, true, false));
    EXPECT_EQ(tools.tool, 5);
    // The filter is emptied before the layer is locked, so the second save can be stopped by the
    // layer alone.
    scene->GetObjectList().Filters().clear();
    scene->layers.layers[size_t(scene->layers.current)].locked = true;
    ASSERT_TRUE(SaveCustomModel(0, GetKindFolder(0) + L"B.bfm", {}, nullptr, nullptr, false, false, true, false));
    EXPECT_EQ(tools.tool, 5);
    scene->layers.layers[size_t(scene->layers.current)].locked = false;
    // Nothing blocks the type any more; the tool stays because kind 1 has the index -1.
    ASSERT_TRUE(SaveCustomModel(1, GetKindFolder(1) + L"C.bfm", {}, nullptr, nullptr, false, false, true, false));
    EXPECT_EQ(tools.tool, 5) << "a baluster has no tool";
    EXPECT_TRUE(fs::exists(NativePath(CustomDataFolder() + L"deck_fence\\baluster\\Custom\\C.bfm")));
}

TEST_F(UserModelTest, WriteFailureChangesNothingElse)
{
    AddModelBox({0, 0, 0, 2, 2, 2}, 0, 0, 0);
    tools.tool = 5;
    // A folder where the file should be: the path cannot be written.
    const std::wstring path = GetKindFolder(0) + L"Busy.bfm";
    fs::create_directories(NativePath(path));
    // Remembered before the save, as another test in the same process may have set a default
    // already.
    const std::wstring before = Accessory::DefaultProps().Find(13)->value;
    EXPECT_FALSE(SaveCustomModel(0, path, {}, nullptr, nullptr, false, false, true, false));
    ASSERT_EQ(host.boxes.size(), 1u);
    // Any of the three is right here: which one appears depends on how the file manager judges a
    // folder standing at the path.
    EXPECT_TRUE(host.boxes[0] == 6208 || host.boxes[0] == 7032 || host.boxes[0] == 7033) << host.boxes[0];
    EXPECT_EQ(Accessory::DefaultProps().Find(13)->value, before);
    EXPECT_EQ(tools.tool, 5);
    // The scene's change flags are set at the end of a save, so a failed write never reaches them.
    EXPECT_FALSE(scene->modified);
}

// ---- The wizards ----

TEST_F(UserModelTest, KindPagesReadAndWriteTheirProfileKeys)
{
    AppProfile::WriteInt("Settings", "ModelWizardType", 25);
    EXPECT_EQ(ModelWizPage2().kind, 0) << "a kind of 20 or more is an accessory";
    AppProfile::WriteInt("Settings", "ModelWizardType", 7);
    EXPECT_EQ(ModelWizPage2().kind, 7);
    // The creation wizard has a key of its own: leaving its page writes 12 there, and the import
    // wizard's 7 must survive.
    ModelCreationWizPage2 page;
    page.kind = 12;
    page.OnLeave();
    EXPECT_EQ(AppProfile::GetInt("Settings", "ModelCrWizardType", -1), 12);
    EXPECT_EQ(AppProfile::GetInt("Settings", "ModelWizardType", -1), 7);
}

// Adds a source model and the first import page. The three sides differ, 10, 20 and 30, so that
// any mix-up of the axes shows in the numbers.
class UserModelSizePage : public UserModelTest
{
protected:
    void SetUp() override
    {
        UserModelTest::SetUp();
        source = FromNativePath((folders.Root() / "Bench.bfm").string());
        ASSERT_TRUE(WriteBoxModelFile(source, {0, 0, 0, 10, 20, 30}));
    }
    std::wstring source;
    ModelWizPage2 kinds;
};

TEST_F(UserModelSizePage, TheSourceSizesTheEdits)
{
    // Kept outside the block, so the path can still be checked after the page and its temporary
    // file are gone.
    std::wstring temporary;
    {
        ModelWizPage3 page(&kinds);
        ASSERT_TRUE(page.LoadSourceModel(source));
        temporary = page.temporaryPath;
        EXPECT_TRUE(fs::exists(NativePath(temporary))) << "a temporary name made new for the conversion";
        // The base sizes are the model's own and stay the reference for later edits; the texts
        // hold the same sizes formatted for display.
        EXPECT_EQ(page.baseWidth, 10);
        EXPECT_EQ(page.baseHeight, 20);
        EXPECT_EQ(page.baseDepth, 30);
        EXPECT_EQ(page.texts[ModelWizPage3::kHeight], FormatValue(kValueLength, 20, 0));
        EXPECT_EQ(page.texts[ModelWizPage3::kRotX], FormatValue(kValueAngle, 0, 0));
        EXPECT_EQ(page.converted, 0);
        // This source is in the program's own format and nothing was converted, so its textures
        // belong to the user and are copied, not moved.
        EXPECT_FALSE(ModelWizPage5::MovesTextures(page.sourceExtension));
        EXPECT_EQ(page.OnWizardNext(), 0);
    }
    EXPECT_FALSE(fs::exists(NativePath(temporary))) << "removed when the wizard ends";
}

TEST_F(UserModelSizePage, ScaleEvenlyFollowsTheTypedSize)
{
    ModelWizPage3 page(&kinds);
    ASSERT_TRUE(page.LoadSourceModel(source));
    // Puts the text into the control without leaving it; the sizes change only when the handler
    // for losing the focus runs.
    page.PutControlText(ModelWizPage3::kHeightId, L"40\"");
    page.OnHeightKillFocus();
    // r = 40 / 20 against the base size.
    EXPECT_EQ(page.texts[ModelWizPage3::kHeight], FormatValue(kValueLength, 40, 0));
    EXPECT_EQ(page.texts[ModelWizPage3::kWidth], FormatValue(kValueLength, 20, 0));
    EXPECT_EQ(page.texts[ModelWizPage3::kDepth], FormatValue(kValueLength, 60, 0));
    Model* model = page.GetModel();
    model->UpdateMatrices();
    // The model itself is scaled as well, not just the texts: its top moves from 20 to 40.
    EXPECT_NEAR(model->GetBounds().maxY, 40, 1e-3);
    // The same formatted text again changes nothing.
    page.PutControlText(ModelWizPage3::kWidthId, L"99");
    // The width was set to 99 as a marker. Had the handler worked the sizes out again, the width
    // would have gone back to 20.
    page.PutControlText(ModelWizPage3::kHeightId, FormatValue(kValueLength, 40, 0));
    page.OnHeightKillFocus();
    EXPECT_EQ(page.ControlText(ModelWizPage3::kWidthId), L"99");
    // Sizes keep to 1..36000.
    page.PutControlText(ModelWizPage3::kDepthId, L"0.25\"");
    // Half an inch would be below the limit as well; 0.25 is raised to 1, and below 50000 is
    // lowered to 36000.
    EXPECT_EQ(page.ReadSizeEdit(ModelWizPage3::kDepthId, L"x"), 1.0f);
    page.PutControlText(ModelWizPage3::kDepthId, L"50000\"");
    EXPECT_EQ(page.ReadSizeEdit(ModelWizPage3::kDepthId, L"x"), 36000.0f);
    // The limited value is also written back into the control, so the user sees what is used.
    EXPECT_EQ(page.ControlText(ModelWizPage3::kDepthId), FormatValue(kValueLength, 36000, 0));
}

TEST_F(UserModelSizePage, TheImportDestinationStartsFromTheSource)
{
    kinds.kind = 15;
    ModelWizPage3 page(&kinds);
    ASSERT_TRUE(page.LoadSourceModel(source));
    ModelWizPage4 destination(&kinds, &page, nullptr);
    destination.OnSetActive();
    // The folder comes from the kind and the file name from the source, with the extension of a
    // model file.
    EXPECT_EQ(destination.destination, GetKindFolder(15) + L"Bench.bfm");
    EXPECT_EQ(destination.OnWizardNext(), 4078);
    // A destination set before is kept when the kind changes; the check comes again.
    kinds.kind = 0;
    destination.OnSetActive();
    EXPECT_EQ(destination.destination, GetKindFolder(15) + L"Bench.bfm");
    // The kept path lies in the folder of kind 15 while kind 0 is now chosen, so the page holds
    // the user back with a message.
    EXPECT_EQ(destination.OnWizardNext(), -1);
    EXPECT_EQ(host.boxes, (std::vector<int>{6570}));
    ModelWizPage5 finish(&kinds, &page, &destination, nullptr);
    // The way back depends on the kind: a plant, kind 11, returns to its information page, the
    // others to the destination page.
    EXPECT_EQ(finish.OnWizardBack(), 4077);
    kinds.kind = 11;
    EXPECT_EQ(finish.OnWizardBack(), 4035);
}

TEST_F(UserModelSizePage, RotationsKeepToAFullTurn)
{
    ModelWizPage3 page(&kinds);
    ASSERT_TRUE(page.LoadSourceModel(source));
    // Values are cut off at the limit and not wrapped round: 400 becomes 360, where wrapping would
    // give 40, and -720 becomes -360, not 0.
    page.PutControlText(ModelWizPage3::kRotationXId, L"400");
    page.PutControlText(ModelWizPage3::kRotationYId, L"-720");
    page.OnRotationKillFocus();
    EXPECT_EQ(page.texts[ModelWizPage3::kRotX], FormatValue(kValueAngle, 360, 0));
    EXPECT_EQ(page.texts[ModelWizPage3::kRotY], FormatValue(kValueAngle, -360, 0));
}

TEST_F(UserModelSizePage, WallMountedKindsEndBehindTheWall)
{
    // Three kinds that hang on a wall, and kind 0 to show that the others are not moved.
    for (const int kind : {3, 6, 19, 0}) {
        kinds.kind = kind;
        ModelWizPage3 page(&kinds);
        ASSERT_TRUE(page.LoadSourceModel(source));
        // Twice the size first: the move is measured on the model as it came, -(30) - 1.
        page.texts[ModelWizPage3::kDepth] = FormatValue(kValueLength, 60, 0);
        page.ApplyTransform(*page.GetModel());
        page.GetModel()->UpdateMatrices();
        // The depth goes from 30 to 60 by the scale, and then the model moves back by the unscaled
        // depth and one more inch: 60 - 31 = 29.
        const float expected = kind == 0 ? 60 : 60 - 31;
        EXPECT_NEAR(page.GetModel()->GetBounds().maxZ, expected, 1e-3) << kind;
    }
}

TEST_F(UserModelSizePage, AnImportIsPlacedAtTheSizeChosenAndItsRowsResizeItEvenly)
{
    // The 10 x 20 x 30 source given a height of 40 with "Scale evenly": 20 x 40 x 60.
    ModelWizPage3 page(&kinds);
    ASSERT_TRUE(page.LoadSourceModel(source));
    page.PutControlText(ModelWizPage3::kHeightId, L"40\"");
    page.OnHeightKillFocus();
    ModelWizPage4 destination(&kinds, &page, nullptr);
    destination.destination = GetKindFolder(0) + L"Sized.bfm";
    ModelWizPage5 finish(&kinds, &page, &destination, nullptr);
    // Finish twice, as after a failed save: the size is applied once.
    ASSERT_TRUE(finish.OnWizardFinish());
    ASSERT_TRUE(finish.OnWizardFinish());
    // Had the second finish scaled again, the file would hold 40 x 80 x 120.
    Model written(MakeRelativePath(destination.destination));
    ASSERT_TRUE(written.Load());
    ASSERT_NE(written.Root(), nullptr);
    EXPECT_TRUE(Mat4NearlyEqual(written.Root()->local, kIdentityMatrix, 1e-5f))
        << "the size is the geometry's, not a matrix a placement replaces";
    // Side lengths only, so the checks do not depend on where the model stands.
    auto extent = [](const Box3& b) { return Vec3{b.maxX - b.minX, b.maxY - b.minY, b.maxZ - b.minZ}; };
    auto expectSize = [](const Vec3& seen, const Vec3& expected, const char* what) {
        EXPECT_NEAR(seen.x, expected.x, 1e-2) << what;
        EXPECT_NEAR(seen.y, expected.y, 1e-2) << what;
        EXPECT_NEAR(seen.z, expected.z, 1e-2) << what;
    };
    expectSize(extent(written.GetBounds()), {20, 40, 60}, "the written model");

    // Placed as the accessory tool places it (no size: the model's own), it is drawn that size.
    auto* placed = static_cast<Accessory*>(App::CreateControl(ClassIds::Accessory));
    // The second triple is the size; zeros leave the model at its own.
    placed->Setup(destination.destination, {100, 0, 100}, {0, 0, 0}, {0, 0, 0}, 0, false, false, true);
    scene->AddObject(placed);
    placed->Rebuild();
    expectSize(placed->size, {20, 40, 60}, "the saved Size");
    expectSize(extent(placed->GetBounds3D()), {20, 40, 60}, "the drawn model");
    // A width typed into its row: height and depth follow, and so does the drawing.
    placed->SetProperty(18, L"30", nullptr);
    // Width 30 against 20 is a factor of 1.5, which takes the height from 40 to 60 and the depth
    // from 60 to 90.
    placed->Rebuild();
    expectSize(placed->size, {30, 60, 90}, "the rows after Width 30");
    expectSize(extent(placed->GetBounds3D()), {30, 60, 90}, "the drawn model after Width 30");
    // A depth: width = 30 / 60 x 20, the height from it.
    placed->SetProperty(20, L"30", nullptr);
    placed->Rebuild();
    expectSize(extent(placed->GetBounds3D()), {10, 20, 30}, "the drawn model after Depth 30");
    // This accessory is not in the fixture's list, so the test takes it out of the scene and
    // deletes it itself, in that order.
    scene->RemoveObject(placed);
    delete placed;
}

TEST_F(UserModelSizePage, AnImportOverAModelInUseAsksAndItsUsersKeepTheName)
{
    // An accessory placed from "Used.bfm", a 1 x 1 x 1 box; the import's source is the page's
    // 10 x 20 x 30 box.
    const std::wstring used = GetKindFolder(0) + L"Used.bfm";
    CreateFolderTree(GetKindFolder(0));
    ASSERT_TRUE(WriteBoxModelFile(used, {0, 0, 0, 1, 1, 1}));
    // From here models come from the program's manager, shared as in real use; otherwise the
    // accessory would not count as a user of the loaded file.
    host.programModels = true;
    auto* placed = static_cast<Accessory*>(App::CreateControl(ClassIds::Accessory));
    placed->Setup(used, {100, 0, 100}, {0, 0, 0}, {0, 0, 0}, 0, false, false, true);
    scene->AddObject(placed);
    placed->Rebuild();
    ASSERT_NEAR(placed->size.x, 1, 1e-3);
    const std::wstring unused = GetKindFolder(0) + L"Unused.bfm";
    ASSERT_TRUE(WriteBoxModelFile(unused, {0, 0, 0, 1, 1, 1}));
    // A file that does not exist reads as an empty string, which lets the case with a new name use
    // the same before and after comparison.
    auto fileBytes = [](const std::wstring& path) {
        std::ifstream in(NativePath(ResolvePath(path)), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };

    constexpr int kYes = 6, kNo = 7;
    struct Case
    {
        const wchar_t* what;
        std::wstring destination;
        int answer;
        bool asked, written;
    };
    // Each case sets one thing apart: a free name, a file nobody uses, then the used file with
    // each answer. Yes comes last, because the checks after the loop look at what it leaves
    // behind, and No before it must have kept the old file.
    const Case cases[] = {
        {L"a new name", GetKindFolder(0) + L"Fresh.bfm", kNo, false, true},
        {L"a file no object shows", unused, kNo, false, true},
        {L"the accessory's model, No", used, kNo, true, false},
        {L"the accessory's model, Yes", used, kYes, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what, c.what + std::wcslen(c.what)));
        ModelWizPage3 page(&kinds);
        ASSERT_TRUE(page.LoadSourceModel(source));
        ModelWizPage4 destination(&kinds, &page, nullptr);
        destination.destination = c.destination;
        ModelWizPage5 finish(&kinds, &page, &destination, nullptr);
        host.boxes.clear();
        // In the first two cases the answer is No, so a question asked there by mistake would also
        // stop the save.
        host.answer = c.answer;
        const std::string before = fileBytes(c.destination);
        EXPECT_EQ(finish.OnWizardFinish(), c.written);
        // Compares two truths: the list holds just this one question exactly when the case expects
        // it.
        EXPECT_EQ(host.boxes == std::vector<int>{61760}, c.asked);
        EXPECT_EQ(fileBytes(c.destination) != before, c.written) << "the file written exactly when saved";
    }
    // After Yes the accessory still names its own model file and shows the new model there.
    const std::wstring named = placed->GetResourceName();
    // The old model was renamed inside the manager; the accessory must not have taken over that
    // temporary name.
    EXPECT_EQ(CompareNoCase(named, MakeRelativePath(used)), 0) << std::string(named.begin(), named.end());
    EXPECT_TRUE(placed->UsesModel(MakeRelativePath(used)));
    placed->Rebuild();
    const Box3 drawn = placed->GetBounds3D();
    // The new source is 10 x 20 x 30, so a box still drawn at 1 x 1 x 1 would mean that the old
    // model is shown.
    EXPECT_NEAR(drawn.maxX - drawn.minX, 10, 1e-2);
    EXPECT_NEAR(drawn.maxY - drawn.minY, 20, 1e-2);
    EXPECT_NEAR(drawn.maxZ - drawn.minZ, 30, 1e-2);
    EXPECT_FALSE(LogContains("not found"));
    scene->RemoveObject(placed);
    delete placed;
}

TEST_F(UserModelSizePage, ASourceSmallerThanAnInchTakesTheSizeTypedOrKeepsItsOwn)
{
    // A 1 cm cube as inches (0.3937 on a side) and a flat square (no depth), each given 36"; and,
    // finished as loaded, a 0.2" box (a 20" box in metres read as centimetres) and a sign 30"
    // wide and 0.3" thick, each keeping its own size, however thin. The page shows every size as
    // something, never 0'.
    struct Case
    {
        const wchar_t* name;
        Box3 box;
        const wchar_t* typed; // null: the defaults
        Vec3 expected;
    };
    const float cm = 0.393701f;
    const Case cases[] = {
        {L"Centimetre.bfm", {0, 0, 0, cm, cm, cm}, L"36\"", {36, 36, 36}},
        {L"Flat.bfm", {0, 0, 0, 10, 10, 0}, L"36\"", {36, 36, 0}},
        {L"Speck.bfm", {0, 0, 0, 0.2f, 0.16f, 0.2f}, nullptr, {0.2f, 0.16f, 0.2f}},
        {L"Sign.bfm", {0, 0, 0, 30, 20, 0.3f}, nullptr, {30, 20, 0.3f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name, c.name + std::wcslen(c.name)));
        // One file is used for all the cases and written again in each; the names in the table are
        // those of the destinations.
        const std::wstring small = FromNativePath((folders.Root() / "small.bfm").string());
        ASSERT_TRUE(WriteBoxModelFile(small, c.box));
        ModelWizPage3 page(&kinds);
        ASSERT_TRUE(page.LoadSourceModel(small));
        if (c.typed) {
            // Only the width is typed; the other sides follow evenly. The flat square grows by 36
            // / 10 = 3.6, and its depth of 0 stays 0.
            page.PutControlText(ModelWizPage3::kWidthId, c.typed);
            page.OnWidthKillFocus();
        } else {
            // Untouched sizes must not be shown as zero, or finishing with the defaults would
            // flatten the model.
            for (int i : {ModelWizPage3::kWidth, ModelWizPage3::kHeight, ModelWizPage3::kDepth})
                EXPECT_GT(ParseLength(page.texts[i]), 0) << WideToUtf8(page.texts[i]);
        }
        ModelWizPage4 destination(&kinds, &page, nullptr);
        destination.destination = GetKindFolder(0) + c.name;
        ModelWizPage5 finish(&kinds, &page, &destination, nullptr);
        ASSERT_TRUE(finish.OnWizardFinish());
        const Box3 written = WrittenBounds(destination.destination);
        const Vec3 sides{written.maxX - written.minX, written.maxY - written.minY,
                         written.maxZ - written.minZ};
        for (int axis = 0; axis < 3; ++axis) {
            const float expected = (&c.expected.x)[axis];
            // Untouched sizes are held to 1% of each side, which is 0.003 for the sign's
            // thickness; a fixed 0.05 would be a sixth of it.
            EXPECT_NEAR((&sides.x)[axis], expected, c.typed ? 0.05f : 0.01f * expected)
                << "axis " << axis;
        }
    }
}

TEST_F(UserModelSizePage, ASourceWithNothingToDrawIsReportedByNameAndKeptOut)
{
    // A model without faces, and one whose faces all lie on one line.
    const std::wstring empty = FromNativePath((folders.Root() / "empty.bfm").string());
    {
        Model model(L"empty");
        // The model gets a root but no meshes, and the file is still written: the refusal has to
        // come from the import.
        model.ResetParts();
        ASSERT_TRUE(model.WriteFile(empty, nullptr));
    }
    const std::wstring line = FromNativePath((folders.Root() / "line.bfm").string());
    {
        // Three different points on the x axis make one triangle without area, so there is a face
        // but nothing to see.
        std::vector<MeshVertex> vertices = {{{0, 0, 0}, {0, 1, 0}, 0, 0},
                                            {{5, 0, 0}, {0, 1, 0}, 0, 0},
                                            {{10, 0, 0}, {0, 1, 0}, 0, 0}};
        Model model(L"line");
        model.ResetParts();
        model.Root()->AddMeshes({CreateModelMesh(Material{}, {0, 1, 2}, vertices, true)});
        ASSERT_TRUE(model.WriteFile(line, nullptr));
    }
    for (const std::wstring& source : {empty, line}) {
        // Emptied for each source, so that exactly one message per source can be asked for.
        host.texts.clear();
        ModelWizPage3 page(&kinds);
        EXPECT_FALSE(page.LoadSourceModel(source)) << WideToUtf8(source);
        ASSERT_EQ(host.texts.size(), 1u) << WideToUtf8(source);
        EXPECT_EQ(host.texts[0], FormatWithText(LoadStr(61792), ShownPath(source)));
        EXPECT_NE(host.texts[0].find(L"holds nothing that can be drawn"), std::wstring::npos);
        EXPECT_EQ(page.GetModel(), nullptr);
        // Without a model the page does not let the user go on.
        EXPECT_EQ(page.OnWizardNext(), -1);
    }
    const fs::path kindFolder = NativePath(GetKindFolder(0));
    // The refused sources left nothing in the destination folder, whether or not it was made.
    EXPECT_TRUE(!fs::exists(kindFolder) || fs::is_empty(kindFolder));
}

TEST_F(UserModelSizePage, UnreadableSourcesSayWhy)
{
    ModelWizPage3 page(&kinds);
    const std::wstring sketch = FromNativePath((folders.Root() / "house.skp").string());
    // The extension picks the importer and the content makes it fail, which gives the message
    // meant for that format.
    DataFolders::WriteFile(NativePath(sketch), "not a model");
    EXPECT_FALSE(page.LoadSourceModel(sketch));
    ASSERT_EQ(host.texts.size(), 1u);
    EXPECT_NE(host.texts[0].find(L"valid SketchUp 2022 or earlier file"), std::wstring::npos);
    EXPECT_NE(host.texts[0].find(ShownPath(sketch)), std::wstring::npos);
    EXPECT_EQ(page.GetModel(), nullptr);
    EXPECT_EQ(page.OnWizardNext(), -1);
    // An extension without an importer takes the general message instead, with an error code in
    // it.
    const std::wstring other = FromNativePath((folders.Root() / "thing.xyz").string());
    DataFolders::WriteFile(NativePath(other), "?");
    EXPECT_FALSE(page.LoadSourceModel(other));
    ASSERT_EQ(host.texts.size(), 2u);
    EXPECT_EQ(host.texts[1].rfind(L"Error importing ", 0), 0u);
    // The second failure adds its own message; the first is still in the list, hence index 1.
    EXPECT_NE(host.texts[1].find(L"(error code=1)"), std::wstring::npos) << std::string(host.texts[1].begin(), host.texts[1].end());
}

TEST_F(UserModelSizePage, AVeryComplexSourceAsksFirst)
{
    // A grid of 708 x 707 quads: 1,001,112 triangles, past the import's fixed limit.
    constexpr int kColumns = 709, kRows = 708;
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    for (int j = 0; j < kRows; ++j)
        for (int i = 0; i < kColumns; ++i)
            vertices.push_back({{float(i), 0, float(j)}, {0, 1, 0}, 0, 0});
    for (int j = 0; j + 1 < kRows; ++j)
        for (int i = 0; i + 1 < kColumns; ++i) {
            // The corners of one quad: a and b in this row, c and d below them. The first has 0,
            // 1, 709 and 710, and its triangles (a, c, d) and (a, d, b) share the edge from a to
            // d.
            const uint32_t a = uint32_t(j * kColumns + i), b = a + 1, c = a + kColumns, d = c + 1;
            indices.insert(indices.end(), {a, c, d, a, d, b});
        }
    const std::wstring big = FromNativePath((folders.Root() / "big.bfm").string());
    {
        Model model(L"big");
        model.ResetParts();
        model.Root()->AddMeshes({CreateModelMesh(Material{}, indices, vertices, true)});
        ASSERT_TRUE(model.WriteFile(big, nullptr));
    }
    ModelWizPage3 page(&kinds);
    EXPECT_FALSE(page.LoadSourceModel(big)) << "Cancel leaves no model";
    ASSERT_EQ(host.texts.size(), 1u);
    // The beginning of the message is compared with the exact count: 708 x 707 x 2 = 1001112.
    EXPECT_EQ(host.texts[0].rfind(L"Caution: This model is very complex (1001112 triangles).", 0), 0u);
    EXPECT_EQ(page.GetModel(), nullptr);
}

TEST_F(UserModelTest, TheDeleteBoxStartsAsTheLastSaveLeftIt)
{
    ModelWizPage2 kinds;
    ModelCreationWizPage3 destination(&kinds, nullptr);
    AppProfile::WriteInt("Settings", "ModelWizardDeleteOld", 1);
    // The page reads the setting when it is constructed, so each check makes a new page after
    // writing the value.
    EXPECT_TRUE(ModelCreationWizPage4(&kinds, &destination, nullptr).deleteSelected);
    AppProfile::WriteInt("Settings", "ModelWizardDeleteOld", 0);
    EXPECT_FALSE(ModelCreationWizPage4(&kinds, &destination, nullptr).deleteSelected);
    // Nothing selected: Finish writes nothing, shows nothing and the wizard stays.
    destination.destination = GetKindFolder(0) + L"Empty.bfm";
    // The test selects nothing, so the save finds no models and returns false without a word.
    EXPECT_FALSE(ModelCreationWizPage4(&kinds, &destination, nullptr).OnWizardFinish());
    EXPECT_FALSE(fs::exists(NativePath(destination.destination)));
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_TRUE(host.texts.empty());
}

TEST(UserModelWaterNames, WaterfallSheetsAndFountainWater)
{
    // The cases fix the pattern: case is ignored, a number must follow the last underscore, 0 to 4
    // are accepted, also written "04", and 5 is not. Without a digit before that underscore, as in
    // "fx_wf_2", the name does not count.
    const std::pair<const wchar_t*, bool> names[] = {
        {L"FX_WaterFall2_4", true}, {L"fx_wf2_0", true},  {L"fx_wf12_3", true}, {L"fx_wf2_5", false},
        {L"fx_wf_2", false},        {L"fx_wfA", false},    {L"fx_bell01", false}, {L"fx_wfx7_2", true},
        {L"fx_wf2_04", true},       {L"fx_wf2_", false},
    };
    for (const auto& [name, sheet] : names)
        EXPECT_EQ(ModelCreationWizPage2::IsWaterfallWaterName(name), sheet) << std::wstring(name).size();
}

TEST_F(UserModelTest, TheSelectionChecksOfTheCreationKindPage)
{
    // A box has 12 triangles, so the two selected ones reach the limit of 24 exactly.
    host.options["MaxCustomModelTris"] = 24;
    ModelBox* first = AddModelBox({0, 0, 0, 1, 1, 1}, 0, 0, 0);
    AddModelBox({0, 0, 0, 1, 1, 1}, 5, 0, 0);
    ModelCreationWizPage2 page;
    page.kind = 0;
    EXPECT_EQ(page.OnWizardNext(), 0) << "exactly the limit passes";
    EXPECT_TRUE(host.texts.empty());
    // The third box brings the sum to 36, which the message has to name.
    AddModelBox({0, 0, 0, 1, 1, 1}, 9, 0, 0);
    EXPECT_EQ(page.OnWizardNext(), -1);
    ASSERT_EQ(host.texts.size(), 1u);
    EXPECT_NE(host.texts[0].find(L"(36 triangles). The limit is 24 triangles."), std::wstring::npos);

    // Without the option the default limit applies again, and the checks that follow are reached.
    host.options.clear();
    // This part is hidden and still brings up the waterfall question, so the search does not skip
    // hidden parts.
    first->AddPart(L"FX_WaterFall2_4", true);
    first->AddPart(L"fx_bell01");
    host.answer = 6; // IDYES
    host.boxes.clear();
    EXPECT_EQ(page.OnWizardNext(), 0);
    EXPECT_EQ(host.boxes, (std::vector<int>{7190, 7191})) << "Yes to the first still asks the second";
    // Yes changes the kind on the page itself, which is why it is set back before the next check.
    EXPECT_EQ(page.kind, 5);
    host.boxes.clear();
    host.answer = 7; // IDNO
    page.kind = 0;
    // Takes the parts with water names out of the selection; only the new box's part is left to
    // decide.
    first->SetStateBits(Object::StateSelected, false);
    AddModelBox({0, 0, 0, 1, 1, 1}, 20, 0, 0)->AddPart(L"fx_wf2_5");
    EXPECT_EQ(page.OnWizardNext(), 0);
    // "fx_wf2_5" is not a waterfall sheet, so the first question is left out and only the second
    // is asked.
    EXPECT_EQ(host.boxes, (std::vector<int>{7191}));
    EXPECT_EQ(page.kind, 0);
}

TEST_F(UserModelTest, TheDestinationMustStayInTheKindFolder)
{
    ModelWizPage2 kinds;
    kinds.kind = 0;
    PlantInfoWizPage info(L"Model Creation Wizard");
    ModelCreationWizPage3 page(&kinds, &info);
    page.OnSetActive();
    EXPECT_TRUE(page.destination.empty()) << "no default destination";
    EXPECT_EQ(page.OnWizardNext(), -1);
    // The page makes the kind's folder even though it does not let the user go on.
    EXPECT_TRUE(fs::is_directory(NativePath(GetKindFolder(0))));
    EXPECT_TRUE(page.IsInKindFolder(GetKindFolder(0) + L"Cart.bfm"));
    // The text begins with the kind's folder but the path leads out of it, so comparing beginnings
    // alone is not enough.
    EXPECT_FALSE(page.IsInKindFolder(GetKindFolder(0) + L"..\\x.bfm"));
    EXPECT_FALSE(page.IsInKindFolder(GetKindFolder(2) + L"x.bfm"));
    page.destination = GetKindFolder(0) + L"Cart.bfm";
    EXPECT_EQ(page.OnWizardNext(), 4073);
    // A destination kept from another kind is checked again.
    kinds.kind = 2;
    page.OnSetActive();
    // The destination still lies in the folder of kind 0 and is refused for kind 2.
    EXPECT_EQ(page.OnWizardNext(), -1);
    EXPECT_EQ(host.boxes, (std::vector<int>{6570}));
    host.options["EnforceModelWizDir"] = 0;
    // With the option off the same destination passes, as any folder is allowed then.
    EXPECT_EQ(page.OnWizardNext(), 4073);
    // Plants name themselves after the file.
    kinds.kind = 11;
    page.OnSetActive();
    page.destination = GetKindFolder(11) + L"Red Oak.bfm";
    // A plant goes on to its information page, whose common name is filled from the file title.
    EXPECT_EQ(page.OnWizardNext(), 4035);
    EXPECT_EQ(info.commonName, L"Red Oak");
}

TEST(UserModelTextureMoves, OnlyConverterOutputMoves)
{
    // The extension is compared without regard to case, as the capitals of ".FBX" show.
    for (const wchar_t* moved : {L".skp", L".FBX", L".obj", L".dae"})
        EXPECT_TRUE(ModelWizPage5::MovesTextures(moved));
    // These formats are not on the list of converters whose textures are temporary, and an empty
    // extension counts as not converted.
    for (const wchar_t* copied : {L".bfm", L".3ds", L""})
        EXPECT_FALSE(ModelWizPage5::MovesTextures(copied));
}

TEST(UserModelResources, RenameOntoATakenNameIsRefused)
{
    LogCapture log;
    ResMgr manager;
    auto* a = new Model(L"a.bfm");
    auto* b = new Model(L"b.bfm");
    manager.Add(a);
    manager.Add(b);
    // Taking the name would leave two models under one key and one of them out of reach, so both
    // keep their names and the refusal is logged.
    manager.Rename(L"a.bfm", L"b.bfm");
    EXPECT_EQ(manager.Find(L"a.bfm"), a);
    EXPECT_EQ(manager.Find(L"b.bfm"), b);
    EXPECT_EQ(manager.Count(), 2u);
    EXPECT_TRUE(LogContains("already in use"));
}

} // namespace

TEST_F(UserModelTest, TheKindListIsAsTallAsItsClosedFieldAndLeavesTheHintInSight)
{
    ModelWizPage2 page;
    // A real window is needed, because the test measures where the controls end up.
    ASSERT_TRUE(page.CreateModeless());
    Wnd* combo = page.GetDlgItem(ModelWizPage2::kKindComboId);
    ASSERT_NE(combo, nullptr);
    // An entry is an icon with its margin above and below; closed, the list shows one.
    const int field = ObjectComboBox::IconSize() + 2 * ObjectComboBox::margin;
    const Rect shown = combo->GetWindowRect();
    EXPECT_EQ(shown.Height(), field);
    // Nothing of the page lies under the closed list.
    for (Wnd* child : page.Children()) {
        if (child == combo || !child->IsWindowVisible())
            continue;
        const Rect other = child->GetWindowRect();
        // Two rectangles are apart when one ends before the other begins in either direction;
        // touching edges are allowed.
        EXPECT_TRUE(other.top >= shown.bottom || other.bottom <= shown.top || other.left >= shown.right ||
                    other.right <= shown.left)
            << "control " << child->GetDlgCtrlID() << " lies under the list";
    }
    page.DestroyWindow();
}

TEST_F(UserModelSizePage, AThreeDsModelStandsOnTheGroundAtTheSizeChosen)
{
    // A 50-unit cube as 3D Studio files keep their meshes, in world space off the origin, mostly
    // below the ground (file z, the height, from -30 to 20), seen from its side (file y).
    std::vector<float> corners;
    // The three lowest bits of i choose x, y and z of a corner: i = 5 has bits 1 and 4 and gives
    // (0, 32, 20).
    for (int i = 0; i < 8; ++i)
        for (const float v : {(i & 1) ? 0.0f : -50.0f, (i & 2) ? 82.0f : 32.0f, (i & 4) ? 20.0f : -30.0f})
            corners.push_back(v);
    // Two triangles for each of the six sides, with indices that follow the bit order of the
    // corners.
    const std::vector<t3ds::Face> faces = {{0, 1, 3}, {0, 3, 2}, {4, 6, 7}, {4, 7, 5}, {0, 4, 5}, {0, 5, 1},
                                           {2, 3, 7}, {2, 7, 6}, {0, 2, 6}, {0, 6, 4}, {1, 5, 7}, {1, 7, 3}};
    const fs::path file = folders.Root() / "cube.3ds";
    DataFolders::WriteFile(file, t3ds::File([&](t3ds::Writer& w) { t3ds::Object(w, "Quader01", corners, faces); }));

    ModelWizPage3 page(&kinds);
    ASSERT_TRUE(page.LoadSourceModel(FromNativePath(file.string())));
    // All sides are 50 although the cube lies off the origin, so the base size is the extent and
    // not the farthest coordinate.
    EXPECT_NEAR(page.baseWidth, 50, 1e-3);
    EXPECT_NEAR(page.baseHeight, 50, 1e-3);
    EXPECT_NEAR(page.baseDepth, 50, 1e-3);
    // 3' wide with "Scale evenly": 36 inches on every side.
    page.PutControlText(ModelWizPage3::kWidthId, L"36\"");
    // The factor is 36 / 50 = 0.72 for every side.
    page.OnWidthKillFocus();
    ModelWizPage4 destination(&kinds, &page, nullptr);
    destination.destination = GetKindFolder(0) + L"Cube.bfm";
    ModelWizPage5 finish(&kinds, &page, &destination, nullptr);
    ASSERT_TRUE(finish.OnWizardFinish());

    auto* placed = static_cast<Accessory*>(App::CreateControl(ClassIds::Accessory));
    placed->Setup(destination.destination, {100, 0, 100}, {0, 0, 0}, {0, 0, 0}, 0, false, false, true);
    scene->AddObject(placed);
    placed->Rebuild();
    // What is drawn: every vertex of every part under its part's matrix.
    Model* model = placed->GetModel();
    ASSERT_NE(model, nullptr);
    model->UpdateMatrices();
    Box3 drawn = kEmptyBox3;
    // A std::function, since the lambda has to call itself for the children.
    std::function<void(const Part&)> walk = [&](const Part& part) {
        for (int i = 0; i < part.meshes.Count(); ++i) {
            std::vector<MeshVertex> vertices;
            // The bounds come from the vertices under each part's world matrix, independent of the
            // size the accessory reports, so an error in either one shows.
            part.meshes[i]->TransformVertices(part.world, vertices);
            for (const MeshVertex& v : vertices)
                Box3Extend(drawn, v.position);
        }
        for (const Part* child : part.children)
            walk(*child);
    };
    walk(*model->Root());
    EXPECT_NEAR(placed->size.x, 36, 1e-2);
    EXPECT_NEAR(placed->size.y, 36, 1e-2);
    EXPECT_NEAR(placed->size.z, 36, 1e-2);
    EXPECT_NEAR(drawn.maxX - drawn.minX, 36, 1e-2);
    EXPECT_NEAR(drawn.maxY - drawn.minY, 36, 1e-2);
    EXPECT_NEAR(drawn.maxZ - drawn.minZ, 36, 1e-2);
    // The source reached 30 units below the ground; without the move to the ground the cube would
    // be drawn partly under it.
    EXPECT_NEAR(drawn.minY, 0, 1e-2) << "standing on the ground, not sunk into it";
    EXPECT_NEAR((drawn.minX + drawn.maxX) / 2, 100, 1e-2) << "centred on its place";
    EXPECT_NEAR((drawn.minZ + drawn.maxZ) / 2, 100, 1e-2) << "centred on its place";
    scene->RemoveObject(placed);
    delete placed;
}
