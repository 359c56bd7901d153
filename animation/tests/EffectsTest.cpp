/*
 * Checks effects from definition text to running list. Definitions go into an effect library, the
 * scene turns a named definition into an effect object, and effects are then held in lists as
 * handles instead of pointers. Stepping or releasing a list retires the objects and drops their
 * entries, so tests that look at an effect afterwards keep its handle. The last tests go the other
 * way and collect named effect parts, with position and normal, from a model's part tree.
 */
#include "animation/CollectEffectParts.h"
#include "animation/EffectLibrary.h"
#include "animation/FireEffect.h"
#include "animation/Leaf.h"
#include "animation/ObjectEffects.h"
#include "animation/ParticleEmitter.h"
#include "app/App.h"
#include "core/Mat4.h"
#include "core/TextCompare.h"
#include "document/MemStream.h"
#include "document/Scene.h"
#include "document/tests/DataFolders.h"
#include "document/tests/DesignFixture.h"
#include "objects/ObjectTable.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/Part.h"
#include "render/shaders/SoundEffect.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

// A design whose program folder holds the effect definitions the test writes.
class EffectDesign : public DesignFixture
{
protected:
    void SetUp() override { DesignFixture::SetUp(); }

    // Sets name and owner directly, so no definition is needed. The class id must belong to a
    // class derived from Effect, because the cast is unchecked, and callers put the handle into a
    // list themselves.
    Effect* Make(int classId, const wchar_t* name, const Object* owner)
    {
        auto* e = static_cast<Effect*>(App::CreateControl(classId));
        e->Name = name;
        e->SetOwner(owner);
        return e;
    }
};

// Ends the last line with CR LF too, so a file never stops in the middle of a line.
std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& l : lines)
        text += l + "\r\n";
    return text;
}

// A part "fx_<name>" with one triangle mesh under the root.
Part* AddMeshPart(Model& model, const std::wstring& name, const std::vector<Vec3>& points, bool withMesh = true)
{
    // The name is used as passed: callers write the fx_ prefix themselves, or leave it out as for
    // "lamp".
    auto* part = new Part(name, &model);
    // Without a mesh the points are never read, so an empty list will do; with one, at least three
    // points are needed because the indices are fixed at 0, 1, 2.
    if (withMesh) {
        std::vector<MeshVertex> vertices;
        // The vertex normals point along y while the tests expect a normal along z, which shows
        // that the collected normal comes from the corner positions.
        for (const Vec3& p : points)
            vertices.push_back({p, {0, 1, 0}, 0, 0});
        std::vector<uint32_t> indices = {0, 1, 2};
        ModelMesh* mesh = CreateModelMesh(Material(), indices, vertices, true);
        part->AddMeshes({mesh});
    }
    model.Root()->AddChild(part);
    return part;
}

} // namespace

TEST(EffectLibraryFiles, DefinitionsAreReadFromTheEffectFolder)
{
    DataFolders folders;
    // Covers a comment line, a key in another case and blanks around the equals sign; the key is
    // read below as MaxParticles with the value 12.
    folders.WriteProgramFile("data/effect/smoke.txt", Lines({"// grey smoke", "Type=Particle", "maxparticles = 12"}));
    folders.WriteProgramFile("data/effect/ripple.txt", Lines({"Type=Ripple"}));
    // One line without an equals sign discards the whole definition, including the valid Type line
    // before it.
    folders.WriteProgramFile("data/effect/broken.txt", Lines({"Type=Particle", "no equals sign here"}));
    folders.WriteProgramFile("data/effect/fire.txt", Lines({"Type=Fire", "Size=10,20"}));
    SuperFileMgr::Create();
    EffectLibrary library;
    // Load sees what is in the folder at this moment, so the files have to be written before it.
    library.Load();
    EXPECT_EQ(library.GetType(L"SMOKE"), L"Particle");
    ASSERT_NE(library.Find(L"Smoke"), nullptr);
    EXPECT_EQ(EffectKeyInt(*library.Find(L"smoke"), L"MaxParticles", 0), 12);
    EXPECT_EQ(library.GetType(L"ripple"), L"Ripple");
    EXPECT_EQ(library.Find(L"broken"), nullptr);
    // A refused definition and a name that has no file give the same answer, so GetType alone
    // cannot tell them apart.
    EXPECT_EQ(library.GetType(L"broken"), L"");
    EXPECT_EQ(library.GetType(L"missing"), L"");
}

TEST(EffectLibraryFiles, TheFirstOfTwoDefinitionsOfANameWins)
{
    EffectLibrary library;
    library.AddDefinition(L"spray", L"Sound");
    library.AddDefinition(L"Spray", L"Particle");
    // Names that differ only in case are both kept as entries, and the lookup answers with the
    // Particle type, added second here.
    EXPECT_EQ(library.GetType(L"spray"), L"Particle");
    EXPECT_EQ(library.Entries().size(), 2u);
}

TEST(EffectLibraryFiles, VectorsAndNumbersReadAsWrittenAndFallBackWhenDamaged)
{
    EffectDefinition d;
    d.emplace(L"Vel", L"1.5, -2,3");
    d.emplace(L"Half", L"4,");
    d.emplace(L"Huge", L"1e30");
    d.emplace(L"Word", L"many");
    // The key is found whatever its case, and the blank before -2 does no harm.
    const Vec3 v = EffectKeyVec3(d, L"vel", {9, 9, 9});
    EXPECT_FLOAT_EQ(v.x, 1.5f);
    EXPECT_FLOAT_EQ(v.y, -2);
    EXPECT_FLOAT_EQ(v.z, 3);
    // The fallback works by component: "4," supplies x, and y keeps the 9 of the default.
    const Vec3 h = EffectKeyVec3(d, L"Half", {9, 9, 9});
    EXPECT_FLOAT_EQ(h.x, 4);
    EXPECT_FLOAT_EQ(h.y, 9);
    // 1e30 does not fit an int, so the default 7 comes back instead of a clamped number.
    EXPECT_EQ(EffectKeyInt(d, L"Huge", 7), 7);
    EXPECT_FLOAT_EQ(EffectKeyFloat(d, L"Word", 2.5f), 2.5f);
    EXPECT_FLOAT_EQ(EffectKeyFloat(d, L"Missing", 1), 1);
}

TEST_F(EffectDesign, TheFactoryMakesParticlesSoundsAndFiresOnly)
{
    // Taken by reference: AddEffect looks names up in this same library, so a copy would leave the
    // scene without the definitions.
    EffectLibrary& library = scene->GetEffectLibrary();
    library.AddDefinition(L"ripples", L"Ripple");
    library.AddDefinition(L"unused", L"Unused");
    library.AddDefinition(L"smoke", L"particle");
    library.AddDefinition(L"flame", L"Fire");
    // A definition can exist and still give no effect: these two types are known to the library
    // but yield null.
    EXPECT_EQ(scene->AddEffect(L"ripples", {}, {0, 1, 0}, nullptr), nullptr);
    EXPECT_EQ(scene->AddEffect(L"unused", {}, {0, 1, 0}, nullptr), nullptr);
    Effect* smoke = scene->AddEffect(L"SMOKE", {1, 2, 3}, {0, 1, 0}, nullptr);
    ASSERT_NE(smoke, nullptr);
    EXPECT_TRUE(smoke->IsKindOf(ParticleEmitter::kClassId));
    // The setting is consulted when the effect is made, so the same call fails now and succeeds
    // once it is on again.
    settings->FireEnabled = false;
    EXPECT_EQ(scene->AddEffect(L"flame", {}, {0, 1, 0}, nullptr), nullptr);
    settings->FireEnabled = true;
    Effect* flame = scene->AddEffect(L"flame", {}, {0, 1, 0}, nullptr);
    ASSERT_NE(flame, nullptr);
    EXPECT_TRUE(flame->IsKindOf(FireEffect::kClassId));
    // Only the smoke and the second flame are listed; the three refused calls left no entry
    // behind.
    EXPECT_EQ(scene->GetEffectList().size(), 2u);
}

TEST_F(EffectDesign, ReleasingByOwnerAndNameRemovesOnlyThose)
{
    auto* a = static_cast<Object*>(App::CreateControl(ClassIds::AnimObj));
    auto* b = static_cast<Object*>(App::CreateControl(ClassIds::AnimObj));
    EffectList list;
    struct Entry
    {
        const wchar_t* name;
        const Object* owner;
        bool staysAfterOwnerAndName;
        bool staysAfterOwner;
    };
    // Releasing by a and "smoke" takes entries 0 and 3, as case is ignored. Releasing by a alone
    // then takes entry 1, which leaves the one owned by b and the one with no owner.
    const std::vector<Entry> entries = {
        {L"smoke", a, false, false}, {L"Spray", a, true, false}, {L"smoke", b, true, true},
        {L"SMOKE", a, false, false}, {L"smoke", nullptr, true, true},
    };
    std::vector<ObjectHandle> handles;
    for (const Entry& e : entries) {
        // All five handles are kept apart from the list, which shrinks, so the expected lists can
        // be built by index.
        handles.push_back(Make(ClassIds::ParticleEmitter, e.name, e.owner)->Handle());
        list.push_back(handles.back());
    }
    ReleaseObjectEffects(&list, a, L"smoke");
    std::vector<ObjectHandle> expected;
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].staysAfterOwnerAndName)
            expected.push_back(handles[i]);
    // Comparing whole lists also checks that the remaining entries keep their order.
    EXPECT_EQ(list, expected);
    // Retired at once: their handles stop resolving before the deletion runs.
    EXPECT_EQ(ObjectTable::ResolveHandle(handles[0]), nullptr);
    EXPECT_NE(ObjectTable::ResolveHandle(handles[1]), nullptr);
    ReleaseObjectEffects(&list, a);
    expected.clear();
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].staysAfterOwner)
            expected.push_back(handles[i]);
    EXPECT_EQ(list, expected);
}

TEST_F(EffectDesign, AnEffectEndingInItsStepGoesInThatPassAndTheNextIsStillStepped)
{
    // Leaves end in their first step outside the walkthrough.
    settings->FallingLeavesEnabled = true;
    scene->walkthroughRunning = false;
    auto* leaf = static_cast<Leaf*>(App::CreateControl(ClassIds::Leaf));
    auto* after = static_cast<Leaf*>(App::CreateControl(ClassIds::Leaf));
    auto* frozen = static_cast<Leaf*>(App::CreateControl(ClassIds::Leaf));
    // An inactive effect is passed over. Had it been stepped, it would have ended like the other
    // two.
    frozen->SetActive(0);
    scene->AppendEffect(leaf);
    scene->AppendEffect(frozen);
    // Stands behind one entry that is removed and one that is kept, so its absence afterwards
    // shows that the pass reached the end of the list.
    scene->AppendEffect(after);
    scene->RebuildChanged();
    EXPECT_EQ(scene->GetEffectList(), std::vector<ObjectHandle>{frozen->Handle()});
    EXPECT_EQ(frozen->state, Leaf::Waiting); // not stepped
}

TEST_F(EffectDesign, SteppingKeepsEntriesThatNoLongerResolveAndReleasingAllEmptiesTheList)
{
    settings->FallingLeavesEnabled = true;
    scene->walkthroughRunning = false;
    auto* ending = static_cast<Leaf*>(App::CreateControl(ClassIds::Leaf));
    auto* staying = Make(ClassIds::ParticleEmitter, L"smoke", nullptr);
    auto* gone = Make(ClassIds::ParticleEmitter, L"spray", nullptr);
    // Read before the deletion is queued, since the object must not be used after that.
    const ObjectHandle goneHandle = gone->Handle();
    ObjectTable::QueueControlDeletion(gone);
    const ObjectHandle endingHandle = ending->Handle();
    // The stale handle comes first, so the pass has to get over it before it reaches the effects
    // that still exist.
    EffectList list = {goneHandle, endingHandle, staying->Handle()};
    StepEffects(list);
    // The leaf ends in its step outside the walkthrough; the stale entry keeps its place.
    EXPECT_EQ(list, (EffectList{goneHandle, staying->Handle()}));
    EXPECT_EQ(ObjectTable::ResolveHandle(endingHandle), nullptr);

    // Saved while the emitter still exists; after the release only the handle may be used.
    const ObjectHandle stayingHandle = staying->Handle();
    ReleaseAllEffects(list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(ObjectTable::ResolveHandle(stayingHandle), nullptr);
}

TEST_F(EffectDesign, WaterfallSoundsAreNotMadeTwiceWithin240Inches)
{
    scene->GetEffectLibrary().AddDefinition(L"sound_waterfall_slow", L"Sound");
    ASSERT_NE(scene->AddWaterfallSound({0, 0, 0}, nullptr), nullptr);
    EXPECT_EQ(scene->AddWaterfallSound({239, 0, 0}, nullptr), nullptr);
    // 241 from the first sound, and about 339 from the refused position, so the limit is passed
    // either way.
    EXPECT_NE(scene->AddWaterfallSound({0, 0, 241}, nullptr), nullptr);
}

TEST(EffectParts, FxPartsGiveTheirDefinitionPositionAndNormal)
{
    Model model(L"data\\test\\fixture.bfm");
    model.ResetParts();
    // A triangle in the x-y plane, counter-clockwise seen from +z.
    AddMeshPart(model, L"fx_Smoke", {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}});
    AddMeshPart(model, L"fx_empty", {}, false);
    AddMeshPart(model, L"lamp", {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}});
    model.Root()->local.m[12] = 10; // the whole model moved 10 along x
    // The matrix was written directly, so the model has to be told before its part matrices are
    // computed again.
    model.MarkChanged();
    std::vector<ModelPartEffect> parts;
    CollectEffectParts(model, parts);
    // The part without a mesh and the part without the prefix give no entry.
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].name, L"Smoke");
    // The position is the middle of the mesh's box: x runs from 0 to 2, so 1, plus the shift of
    // 10. The mean of the corners would give about 10.67.
    EXPECT_NEAR(parts[0].position.x, 11, 1e-5);
    EXPECT_NEAR(parts[0].position.y, 1, 1e-5);
    // (p2 - p0) x (p0 - p1) = (0, 2, 0) x (-2, 0, 0) = (0, 0, 4): out of the visible face.
    EXPECT_NEAR(parts[0].normal.z, 1, 1e-5);
    // Collecting brought the stale matrices up to date itself, so callers need no separate update.
    EXPECT_EQ(model.flags & Model::MatricesStale, 0u);

    // Mirrored, the other winding rule keeps the normal pointing out of the face seen.
    model.Root()->local = kIdentityMatrix;
    model.Root()->local.m[0] = -1;
    model.MarkChanged();
    // The same vector is passed again and still holds one entry afterwards, so earlier results are
    // replaced and not added to.
    CollectEffectParts(model, parts);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_NEAR(parts[0].position.x, -1, 1e-5);
    // Mirrored points (0,0,0), (-2,0,0), (0,2,0): (p0 - p2) x (p2 - p1) = (0,-2,0) x (2,2,0) = (0,0,4).
    EXPECT_NEAR(parts[0].normal.z, 1, 1e-5);
}

TEST(EffectParts, TheFirePitOfTheDataFolderCarriesAFlameAndRisingSmoke)
{
    // The test reads a real model from the source tree, so it fails, and is not skipped, when the
    // variable is not set.
    const char* source = std::getenv("SODWICK_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::ifstream in(std::string(source) + "/data/accessory/Fire Pit.bfm", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // A file that could not be opened also ends up as an empty string and is caught here.
    ASSERT_FALSE(bytes.empty());
    MemStream stream;
    stream.Attach(bytes.data(), bytes.size(), TextEncoding::Raw);
    Model model(L"data\\accessory\\Fire Pit.bfm");
    ASSERT_TRUE(model.Read(stream, nullptr));
    std::vector<ModelPartEffect> parts;
    CollectEffectParts(model, parts);
    ASSERT_EQ(parts.size(), 2u);
    // The order of the results matters to the checks below: the fire comes first, the smoke
    // second.
    EXPECT_TRUE(EqualNoCase(parts[0].name, L"fire"));
    EXPECT_TRUE(EqualNoCase(parts[1].name, L"smoke"));
    EXPECT_NEAR(parts[1].position.y, 30, 1e-4);
    EXPECT_NEAR(parts[1].normal.y, 1, 1e-5); // the smoke rises along it
}
