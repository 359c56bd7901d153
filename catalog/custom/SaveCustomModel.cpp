/*
 * Writes a user model to its file and then brings the open design up to date with it.
 * SaveCustomModel drives the rest: a creation works on a combined copy of the models, an import on
 * the caller's first model, after its textures were copied or moved beside the file. One
 * SaveModelTextureCopies object serves a whole import, so that meshes sharing a source share its
 * copy. A failed write returns before the default model, the tool or the scene's change flags are
 * touched. After a good write the order matters: the thumbnail and the objects must read the new
 * file.
 */
#include "catalog/custom/SaveCustomModel.h"

#include "catalog/ResMgr.h"
#include "catalog/thumbnails/PreviewMgr.h"
#include "catalog/thumbnails/ThumbnailRenderers.h"
#include "core/FrameTiming.h"
#include "core/Log.h"
#include "core/Mat4.h"
#include "document/DeleteObjectsCmd.h"
#include "document/DocumentHost.h"
#include "document/GroundProbes.h"
#include "document/ObjectList.h"
#include "document/PathUtils.h"
#include "document/SaveTempFile.h"
#include "document/Scene.h"
#include "document/SuperFileMgr.h"
#include "document/UserProfile.h"
#include "objects/DesignHost.h"
#include "platform/window/Cursor.h"
#include "plants/Plant.h"
#include "plants/PlantInfoWizPage.h"
#include "plants/PlantModelDb.h"
#include "render/DefaultTextures.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/RenderHost.h"
#include "render/Texture.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kSaveModelReadOnly = 7033, kSaveModelBadPath = 7032, kSaveModelInUse = 6208, kSaveModelDeleteName = 6046;
constexpr uint32_t kSaveModelSkippedState = 0x8;
// Two bits above the 16-bit class id of an object list filter entry; either one makes
// SaveModelTypeAvailable refuse the type.
constexpr uint32_t kSaveModelHiddenOrLocked = 0x30000;
constexpr const wchar_t* kSaveModelDefaultWhite = L"data\\default\\default_white.dds";

// Shows the wait cursor for the save and restores the one before.
class SaveModelWaitCursor
{
public:
    // m_previous is declared first and so is read first, before the wait cursor replaces it.
    SaveModelWaitCursor() : m_previous(CurrentCursor()), m_wait(Cursor::System(Cursor::Shape::Wait))
    {
        SetCursor(m_wait.get());
    }
    // The old cursor is set again before m_wait is destroyed, because members go after the
    // destructor's body; the wait cursor is never freed while still set.
    ~SaveModelWaitCursor() { SetCursor(m_previous); }
    SaveModelWaitCursor(const SaveModelWaitCursor&) = delete;
    SaveModelWaitCursor& operator=(const SaveModelWaitCursor&) = delete;

private:
    const Cursor* m_previous;
    std::unique_ptr<Cursor> m_wait;
};

// "*0..." and "*1...": a colour or gradient, no file to copy.
bool SaveModelIsColourOnly(const std::wstring& name)
{
    // Only the first star counts. "*0x00FF00" has it at 0 and a '0' after it, so it is a colour; a
    // star at the very end is not.
    const size_t star = name.find(L'*');
    return star != std::wstring::npos && star + 1 < name.size() && (name[star + 1] == L'0' || name[star + 1] == L'1');
}

Texture* SaveModelDefaultWhite()
{
    // Kept for the life of the process once loaded. While loading fails the reference stays empty,
    // and the next call tries again.
    static ResourceRef white;
    if (!white)
        white.Reset(TheDesignHost().LoadTexture(kSaveModelDefaultWhite, 0));
    return static_cast<Texture*>(white.Get());
}

bool SaveModelIsDefaultWhite(const Texture* texture)
{
    // A mesh without a texture counts as white, which also lets SaveModelGatherTextures read the
    // texture's name straight after this test.
    if (!texture)
        return true;
    // The two pointer tests catch the shared instances; the name catches another Texture object
    // made from the same file.
    return texture == DefaultTextures::Get(DefaultTextures::kWhite) || texture == SaveModelDefaultWhite() ||
           CompareNoCase(MakeRelativePath(texture->name), kSaveModelDefaultWhite) == 0;
}

void SaveModelCollectMeshes(Model& model, std::vector<ModelMesh*>& meshes)
{
    if (Part* root = model.Root())
        root->CollectMeshes(meshes, true, 0);
}

// Copies source over destination through a temporary file made new beside it, so that a failed
// copy leaves an existing destination as it was. 0 or the system's error number.
int SaveModelCopyFile(const std::wstring& source, const std::wstring& destination)
{
    const int in = open(NativePath(source).c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return errno;
    SaveTempFile temporary(destination);
    if (temporary.Path().empty()) {
        close(in);
        return temporary.Error() ? temporary.Error() : EIO;
    }
    const int out = open(NativePath(temporary.Path()).c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
    if (out < 0) {
        const int code = errno;
        close(in);
        return code;
    }
    int code = 0;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = read(in, buffer, sizeof buffer);
        if (got < 0) {
            code = errno;
            break;
        }
        if (got == 0)
            break;
        // write may take fewer bytes than asked. If 65536 were read and 40000 written, the next
        // turn writes the remaining 25536 from offset 40000.
        for (ssize_t done = 0; done < got && !code;) {
            const ssize_t put = write(out, buffer + done, size_t(got - done));
            if (put < 0)
                code = errno;
            else
                done += put;
        }
        if (code)
            break;
    }
    close(in);
    // Closing can report a write error that came late, so it counts as a failed copy, but an
    // earlier error keeps its own number.
    if (close(out) != 0 && !code)
        code = errno;
    // The destination is replaced only here, after all bytes are written and the file is closed.
    // EIO stands in when no number was recorded, since 0 would read as success.
    if (!code && !temporary.Commit(destination))
        code = temporary.Error() ? temporary.Error() : EIO;
    return code;
}

// Moves source to destination, replacing it; across file systems by copying and removing.
int SaveModelMoveFile(const std::wstring& source, const std::wstring& destination)
{
    if (rename(NativePath(source).c_str(), NativePath(destination).c_str()) == 0)
        return 0;
    // Only a move between file systems goes on to copying; any other error is returned with the
    // source still in place.
    if (errno != EXDEV)
        return errno;
    if (const int code = SaveModelCopyFile(source, destination))
        return code;
    // The destination is complete by now, so a source that cannot be removed does not turn the
    // move into a failure.
    std::error_code error;
    std::filesystem::remove(NativePath(source), error);
    return 0;
}

// Gives one texture its own copy beside the model; returns the texture the mesh should show
// (null: keep the one it has).
struct SaveModelTextureCopies
{
    std::wstring folder;    // ends with a backslash
    std::wstring modelName; // without extension
    bool move = false;
    // Source path (folded) -> the file made for it.
    std::map<std::wstring, std::wstring> made;
    // Made file (folded) -> the source it holds, so that two sources never share one file.
    std::map<std::wstring, std::wstring> owners;
    // Source path (folded) -> whether its copy exists.
    std::map<std::wstring, bool> copied;

    // Lowers A to Z only; other letters keep their case, so names differing in the case of an
    // accented letter stay two keys.
    static std::wstring Fold(const std::wstring& text)
    {
        std::wstring folded = text;
        for (wchar_t& c : folded)
            if (c >= L'A' && c <= L'Z')
                c = wchar_t(c - L'A' + L'a');
        return folded;
    }

    // The file for a source seen first: "<model>_<name><ext>", or with "_2", "_3", ... when
    // another source took that name already.
    std::wstring Destination(const std::wstring& source)
    {
        const std::wstring file = CustomTextureFileName(modelName, GetFileName(source));
        const size_t dot = file.rfind(L'.');
        const std::wstring stem = dot == std::wstring::npos ? file : file.substr(0, dot);
        const std::wstring extension = dot == std::wstring::npos ? std::wstring() : file.substr(dot);
        std::wstring candidate = StripPathOptions(folder + file);
        // With model "Oak", "temp1_bark.png" and "temp2_bark.png" both ask for "Oak_bark.png"; the
        // second finds it owned and gets "Oak_bark_2.png". Only names given out in this save are
        // looked at, so a file left by an earlier save is replaced.
        for (int n = 2; owners.count(Fold(candidate)) && n < 100000; ++n)
            candidate = StripPathOptions(folder + stem + L"_" + std::to_wstring(n) + extension);
        owners[Fold(candidate)] = source;
        return candidate;
    }

    // The copied file for the source, made now when the source is new; empty when it could not
    // be made.
    std::wstring Take(const std::wstring& source)
    {
        const std::wstring key = Fold(source);
        // A source that failed once is not tried again: every later mesh with it gets the empty
        // path too and keeps its texture.
        if (const auto it = made.find(key); it != made.end())
            return copied[key] ? it->second : std::wstring();
        const std::wstring destination = Destination(source);
        made[key] = destination;
        const std::filesystem::path from = NativePath(source), to = NativePath(destination);
        int code = 0;
        // A source that already is its own destination is left alone, as when a model is imported
        // again with the texture made for it before.
        if (from.lexically_normal() != to.lexically_normal())
            code = move ? SaveModelMoveFile(source, destination) : SaveModelCopyFile(source, destination);
        if (code) {
            // The mesh keeps pointing at the source, which still exists; the user sees it in the log.
            Log(move ? "MoveFileEx failed (rc=%X)" : "CopyFile failed (rc=%X)", unsigned(code));
            Log("The texture %s was not %s to %s", ShownPathUtf8(source).c_str(), move ? "moved" : "copied",
                ShownPathUtf8(destination).c_str());
            copied[key] = false;
            return {};
        }
        // A rename keeps the mode of the source file, so the mode is set here for both ways: the
        // owner writes, everyone reads.
        chmod(to.c_str(), 0644);
        copied[key] = true;
        return destination;
    }

    static std::string ShownPathUtf8(const std::wstring& path) { return NativePath(path).string(); }
};

// Creation: the per-object instances of textures ("file|n") become the shared texture of the
// file, or the default white texture when that cannot be had.
void SaveModelShareInstanceTextures(Model& model)
{
    std::vector<ModelMesh*> meshes;
    SaveModelCollectMeshes(model, meshes);
    for (ModelMesh* mesh : meshes) {
        const Texture* texture = mesh->material.GetColorTexture();
        if (!texture)
            continue;
        const size_t bar = texture->name.find(L'|');
        if (bar == std::wstring::npos)
            continue;
        // The part before the bar is the file: "bark.png|4" loads "bark.png".
        Texture* shared = TheDesignHost().LoadTexture(MakeRelativePath(texture->name.substr(0, bar)), 0);
        if (!shared)
            shared = SaveModelDefaultWhite();
        if (shared && shared != mesh->material.GetColorTexture()) {
            mesh->material.SetColorTexture(shared);
            mesh->material.LoadBumpTexture();
        }
    }
}

// Changes the materials of the models passed in, not of copies. All models share one record of
// copies, so a texture used by two of them is copied once.
void SaveModelGatherTextures(const std::vector<Model*>& models, const std::wstring& folder,
                             const std::wstring& modelName, bool move)
{
    SaveModelTextureCopies copies;
    copies.folder = folder;
    copies.modelName = modelName;
    copies.move = move;
    const std::wstring program = ProgramFolder();
    for (Model* model : models) {
        if (!model)
            continue;
        std::vector<ModelMesh*> meshes;
        SaveModelCollectMeshes(*model, meshes);
        for (ModelMesh* mesh : meshes) {
            Texture* texture = mesh->material.GetColorTexture();
            if (SaveModelIsDefaultWhite(texture) || SaveModelIsColourOnly(texture->name))
                continue;
            const std::wstring full = ResolvePath(texture->name);
            // Textures of the program's own folder are on every installation and stay where they
            // are. An empty folder name is ruled out first, because it would be the beginning of
            // any path.
            if (!program.empty() && StartsWithNoCase(full, program))
                continue;
            const std::wstring source = StripPathOptions(full);
            const std::wstring made = copies.Take(source);
            // The copy failed and was logged; the mesh goes on showing the source.
            if (made.empty())
                continue;
            Texture* copy = TheDesignHost().LoadTexture(made, 0);
            if (!copy)
                copy = SaveModelDefaultWhite();
            if (copy && copy != texture) {
                mesh->material.SetColorTexture(copy);
                mesh->material.LoadBumpTexture();
            }
        }
    }
}

// Creation: the combined model's origin goes to the ground under its centre, or to its lowest
// point when it floats above the ground.
void SaveModelPlaceOnGround(Model& model)
{
    model.UpdateMatrices();
    const Box3 bounds = model.GetBounds();
    if (Box3IsEmpty(bounds) || !model.Root())
        return;
    const float cx = (bounds.minX + bounds.maxX) / 2, cz = (bounds.minZ + bounds.maxZ) / 2;
    float ground = 0;
    if (!ProbeSurfaceDown(cx, cz, 0x10000, ground))
        ground = 0;
    // The higher of the two heights becomes 0. A model from 10 up over ground 0 is lowered by 10
    // and stands on the ground; one reaching down to -1 has lift 0 and stays sunk by 1.
    const float lift = ground > bounds.minY ? ground : bounds.minY;
    Mat4 moved = model.Root()->local;
    Mat4 shift = kIdentityMatrix;
    Mat4Translate(shift, -cx, -lift, -cz);
    Mat4Multiply(moved, shift);
    // A model already in place is not marked changed, so that rounding alone causes no rebuild.
    if (!Mat4NearlyEqual(moved, model.Root()->local, 1e-5f)) {
        model.Root()->local = moved;
        model.MarkChanged();
    }
}

std::unique_ptr<Model> SaveModelCombine(const std::vector<Model*>& models)
{
    auto combined = std::make_unique<Model>(std::wstring());
    combined->ResetParts();
    for (Model* source : models) {
        if (!source || !source->Root())
            continue;
        // Parts are taken from a private copy, which leaves the object's own model whole. The root
        // must be released before the copy ends with this turn of the loop, as the combined model
        // keeps it.
        Model instance;
        instance.CopyFrom(*source);
        instance.UpdateIfDirty();
        if (Part* root = instance.ReleaseRoot())
            combined->Root()->AddChild(root);
    }
    combined->MarkChanged();
    return combined;
}

void SaveModelReportWriteFailure(const std::wstring& path)
{
    SuperFileMgr& files = SuperFileMgr::Get();
    // The order decides the message: a read-only file first, then a writable path that failed all
    // the same, and the file in use for what remains.
    const int message = files.IsReadOnly(path) ? kSaveModelReadOnly
                        : files.CanWrite(path) ? kSaveModelBadPath
                                               : kSaveModelInUse;
    TheDesignHost().ErrorBoxRes(message, path, nullptr);
}

bool SaveModelTypeAvailable(const Scene& scene, int classId)
{
    // The low 16 bits hold the class id: the entry 0x10004 makes class 4 unavailable, while
    // 0x00004 has neither high bit and does not.
    for (uint32_t entry : scene.GetObjectList().Filters())
        if (int(entry & 0xFFFF) == classId && (entry & kSaveModelHiddenOrLocked) != 0)
            return false;
    const LayerTable& layers = scene.layers;
    if (layers.IsInside(layers.current)) {
        const LayerInfo& layer = layers.layers[size_t(layers.current)];
        if (layer.hidden || layer.locked)
            return false;
    }
    return true;
}

} // namespace

std::vector<Object*> CustomModelSelection(Scene* scene)
{
    std::vector<Object*> selected;
    if (!scene)
        return selected;
    // Held for the whole walk, so that the list is not changed under it.
    ObjectListLock lock(&scene->GetObjectList());
    for (Object* object : scene->GetObjectList().UpdateOrder())
        if (object && object->IsSelected() && !object->HasState(kSaveModelSkippedState))
            selected.push_back(object);
    return selected;
}

std::wstring CustomTextureFileName(const std::wstring& modelName, const std::wstring& sourceFileName)
{
    const size_t dot = sourceFileName.rfind(L'.');
    std::wstring name = dot == std::wstring::npos ? sourceFileName : sourceFileName.substr(0, dot);
    const std::wstring extension = dot == std::wstring::npos ? std::wstring() : sourceFileName.substr(dot);
    // The converters name their temporary textures "temp<digits>_<name>".
    if (name.size() > 4 && StartsWithNoCase(name, L"temp")) {
        size_t at = 4;
        while (at < name.size() && name[at] >= L'0' && name[at] <= L'9')
            ++at;
        // The prefix goes only with an underscore after the digits and something after that:
        // "temp3_bark" becomes "bark" and "temp_bark" too, but "temperature" and "temp5_" stay
        // whole.
        if (at < name.size() && name[at] == L'_' && at + 1 < name.size())
            name.erase(0, at + 1);
    }
    return modelName + L"_" + name + extension;
}

bool SaveCustomModel(CustomModelKind kind, const std::wstring& modelPath, std::vector<Model*> models, Plant* plant,
                     PlantInfoWizPage* infoPage, bool deleteSelected, bool fromImport, bool placeOnGround,
                     bool moveTextures)
{
    const SaveModelWaitCursor wait;
    // Remembered before anything can fail, so the wizard's choice is kept even when the save is
    // not made.
    AppProfile::WriteInt("Settings", "ModelWizardDeleteOld", deleteSelected ? 1 : 0);
    const std::wstring folder = GetFolderOfPath(modelPath);
    const std::wstring name = GetFileTitle(modelPath);
    CreateFolderTree(folder);
    const std::wstring relative = MakeRelativePath(modelPath);

    Scene* scene = TheDesignHost().OpenDesign();
    // Taken even when the caller brings its own models, because deleteSelected below removes these
    // objects.
    const std::vector<Object*> selected = CustomModelSelection(scene);
    if (models.empty())
        for (Object* object : selected)
            object->GetModels(models);
    // After this the list has no null entries and is not empty, which models.front() relies on.
    std::erase(models, nullptr);
    if (models.empty())
        return false;

    std::unique_ptr<Model> combined;
    Model* written = nullptr;
    if (!fromImport) {
        combined = SaveModelCombine(models);
        if (placeOnGround)
            SaveModelPlaceOnGround(*combined);
        SaveModelShareInstanceTextures(*combined);
        written = combined.get();
    } else {
        std::wstring textureFolder = folder;
        if (TheDesignHost().OptionInt("EnforceModelWizDir", 1) == 0) {
            textureFolder += L"texture\\";
            CreateFolderTree(textureFolder);
        }
        SaveModelGatherTextures(models, textureFolder, name, moveTextures);
        // Only the first model is written, though the textures of all of them were gathered.
        written = models.front();
    }

    written->UpdateIfDirty();
    if (Part* root = written->Root()) {
        // Merging comes after the textures were exchanged: meshes that now share one copy have
        // equal materials and become one mesh.
        root->CollapseChildren();
        root->MergeMeshesByMaterial();
    }
    if (!written->WriteFile(modelPath, nullptr)) {
        SaveModelReportWriteFailure(modelPath);
        return false;
    }

    if (infoPage) {
        WritePlantInfoFile(*infoPage, modelPath);
        // The plant database must know the new file before the plant is switched to it.
        PlantModelDb::Instance().Refresh(relative);
        if (plant)
            plant->UseModel(relative);
    }
    // A model loaded earlier under this name would be found instead of the new file. Renaming it
    // frees the name, while those still holding the old model keep it.
    if (ResMgr* manager = TheDesignHost().ModelManager(); manager && manager->Find(relative)) {
        wchar_t renamed[64];
        std::swprintf(renamed, 64, L"tmp_RenamedDueToImport%d", int(TheRenderHost().NextId()));
        manager->Rename(modelPath, renamed);
    }
    // For a creation, written points into this model and must not be used from here on.
    combined.reset();

    {
        ResourceRef fresh(TheDesignHost().LoadModelCopy(relative));
        PreviewMgr::Get().StorePreview(relative, MakeModelPreview(relative, true, static_cast<Model*>(fresh.Get())));
    }

    if (scene) {
        ObjectListLock lock(&scene->GetObjectList());
        // A copy of the list, so an object whose reload changes the list does not disturb the
        // loop.
        const std::vector<Object*> objects = scene->GetObjectList().UpdateOrder();
        for (Object* object : objects)
            if (object)
                object->OnModelFileChanged(relative);
    }
    SetKindDefaultModel(kind, modelPath);
    // Deleting goes through a command, which makes it undoable, and comes after the write, so a
    // failed save never removes the objects.
    if (deleteSelected && scene && !selected.empty()) {
        auto command = std::make_unique<DeleteObjectsCmd>(scene, kSaveModelDeleteName, selected);
        command->AddDependents();
        TheDesignHost().DoCommand(std::move(command));
    }
    const int tool = CustomModelKinds::ToolIndex(kind);
    // A kind without a tool has a negative index. The current tool also stays when the new objects
    // would be hidden or locked.
    if (tool >= 0 && scene && SaveModelTypeAvailable(*scene, GetKindClassId(kind)))
        TheDocumentHost().SetTool(tool, 0);
    if (scene) {
        scene->modified = true;
        scene->changedSinceSave = true;
        scene->changeTime = ProgramTimeMs;
        scene->autoBackupRequested = true;
    }
    return true;
}
