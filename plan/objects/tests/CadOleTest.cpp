// The embedded document on the plan: its keys and stored document kept byte for byte, sizing
// from the document's proportions, mirroring by flips, and the shader's key value.
#include "app/App.h"
#include "core/TextConv.h"
#include "document/PersistStream.h"
#include "document/tests/DesignFixture.h"
#include "objects/properties/PropList.h"
#include "plan/objects/CadOle.h"
#include "render/OleItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Feeds hand-written sections through CadOle's loading, rebuild, property, transform and saving
// code and compares the outcome with worked sizes and positions. StoredSection writes the keys and
// a small stored document as text, Loaded turns such text into an object of class id 15, and Add
// puts the object in the scene and settles it, so the tests see it after its first rebuild. The
// class defaults are initialised before each test, because new objects and the table test read
// them.
class EmbeddedDocuments : public DesignFixture
{
protected:
    void SetUp() override
    {
        DesignFixture::SetUp();
        CadOle::InitDefaultProps();
    }
    // An object whose size is still 0,0 gets its real size during Settle, so a test must not read
    // Size before this returns. The returned pointer is for looking at the object; the tests never
    // delete it.
    CadOle* Add(CadOle* ole)
    {
        scene->AddObject(ole);
        Settle();
        return ole;
    }
    // The section of a stored document of 300 bytes, as an older design holds it.
    static std::wstring StoredSection(const wchar_t* extent = L"200,100", const wchar_t* size = L"0,0")
    {
        PersistStream out;
        out.WriteValue(L"Layer", L"0");
        out.WriteValue(L"RenderPriority", L"318767105");
        out.WriteValue(L"Pos", L"120,0,-40");
        out.WriteValue(L"Size", size);
        out.WriteValue(L"Angle", L"0");
        out.WriteValue(L"Aspect", L"1");
        out.WriteValue(L"TranspBack", L"0");
        out.WriteValue(L"Transp", L"0");
        out.WriteValue(L"LineStyle", L"1,0.1000,1,C4278190080");
        out.WriteValue(L"Extent", extent);
        out.WriteValue(L"FlipHoriz", L"0");
        out.WriteValue(L"FlipVert", L"0");
        // The pattern k * 37 + 11 is cut to a byte: 11, 48, 85 and on to 233, then 270 becomes 14.
        // As 37 is odd, 256 steps in a row give 256 different bytes, so zeros and line-break bytes
        // occur too and would show a store that treats the document as text.
        std::vector<uint8_t> bytes(300);
        for (size_t k = 0; k < bytes.size(); ++k)
            bytes[k] = uint8_t(k * 37 + 11);
        out.WriteBinary(bytes.data(), uint32_t(bytes.size()));
        return out.Text();
    }
    // The section is read before the object joins the scene, so the first rebuild already has the
    // stored extent, size and document to work from.
    CadOle* Loaded(const std::wstring& section)
    {
        auto* ole = static_cast<CadOle*>(App::CreateControl(15));
        PersistStream in(section);
        ole->Load(in);
        return Add(ole);
    }
};

} // namespace

TEST_F(EmbeddedDocuments, AStoredDocumentStaysAndIsWrittenBackUnchanged)
{
    const std::wstring section = StoredSection();
    CadOle* ole = Loaded(section);
    // Kept through its rebuild: nothing here can read the document, yet it must not vanish.
    EXPECT_TRUE(ole->HasState(Object::StateInList));
    ASSERT_NE(ole->Item(), nullptr);
    EXPECT_EQ(ole->Item()->storedData.size(), 300u);
    PersistStream out;
    ole->Save(out);
    const std::wstring saved = out.Text();
    // The comparison starts at the position key; Layer and RenderPriority stand before it and are
    // not held to be unchanged.
    const auto from = [](const std::wstring& s) { return s.substr(s.find(L"Pos=")); };
    std::wstring expected = from(section);
    // Sized on its first rebuild from the document's 2:1 proportions.
    expected.replace(expected.find(L"Size=0,0"), 8, L"Size=600,300");
    EXPECT_EQ(from(saved), expected);
}

TEST_F(EmbeddedDocuments, KeysFollowTheRenderPriorityInTheirOrder)
{
    CadOle* ole = Loaded(StoredSection());
    PersistStream out;
    ole->Save(out);
    const std::wstring saved = out.Text();
    size_t last = saved.find(L"RenderPriority=");
    ASSERT_NE(last, std::wstring::npos);
    for (const wchar_t* key : {L"Pos=", L"Size=", L"Angle=", L"Aspect=", L"TranspBack=", L"Transp=", L"LineStyle=",
                               L"Extent=200,100", L"FlipHoriz=", L"FlipVert=", L"NumBytes=300"}) {
        // The equals sign belongs to the key: without it, a search for Transp would stop at
        // TranspBack, which stands earlier, and the order check would fail.
        const size_t at = saved.find(key);
        ASSERT_NE(at, std::wstring::npos) << WideToUtf8(key);
        EXPECT_GT(at, last) << WideToUtf8(key);
        last = at;
    }
}

TEST_F(EmbeddedDocuments, SizesFollowTheDocumentsProportions)
{
    struct Case
    {
        const wchar_t *extent, *size;
        bool aspect;
        float width, length;
    } cases[] = {
        {L"200,100", L"0,0", true, 600, 300},     // unsized: 600 wide, length from 2:1
        {L"200,100", L"600,600", false, 600, 600}, // without "Scale evenly" kept
        {L"200,1", L"0,0", true, 600, 3},         // a height below 2 counts as 1
        {L"0,0", L"0,0", true, 600, 600},         // no extent reads as 100 x 100
        {L"-5,-5", L"0,0", true, 600, 600},       // negatives read as 1
    };
    // With "Scale evenly" an unsized object becomes 600 wide and 600 * height / width long: 200 x
    // 100 gives 300, 200 x 1 gives 3, and equal extents give 600.
    for (const Case& c : cases) {
        std::wstring section = StoredSection(c.extent, c.size);
        // StoredSection writes Aspect=1 in any case, so the text is edited here; 8 is the length
        // of the replaced "Aspect=1".
        if (!c.aspect)
            section.replace(section.find(L"Aspect=1"), 8, L"Aspect=0");
        CadOle* ole = Loaded(section);
        EXPECT_NEAR(ole->Size[0], c.width, 1e-3f) << WideToUtf8(c.extent);
        EXPECT_NEAR(ole->Size[1], c.length, 1e-3f) << WideToUtf8(c.extent);
    }
}

TEST_F(EmbeddedDocuments, ANewObjectIsSizedFromTheDefaults)
{
    auto item = std::make_unique<OleItem>();
    item->extentWidth = 200;
    item->extentHeight = 100;
    auto* ole = static_cast<CadOle*>(App::CreateControl(15));
    // The item is moved into the object, so from here on it is reached through Item().
    ole->SetupFromDefaults(std::move(item), {10, 0, 20});
    Add(ole);
    EXPECT_NEAR(ole->Size[0], 600.0f, 1e-3f);
    EXPECT_NEAR(ole->Size[1], 300.0f, 1e-3f);
    EXPECT_EQ(ole->Item()->owner, ole->Handle());
    // The length edited with "Scale evenly": the width follows the proportions.
    ole->SetProperty(14, L"100");
    // The extent is 200 x 100, so a length of 100 gives a width of 100 * 200 / 100 = 200.
    EXPECT_NEAR(ole->Size[0], 200.0f, 1e-3f);
}

TEST_F(EmbeddedDocuments, ItsTransformGoesBackThroughSetTransform)
{
    CadOle* ole = Loaded(StoredSection());
    ole->SetProperty(15, L"30");
    Settle();
    // Handing an object its own transform must change nothing: size, position and angle have to be
    // recovered from the matrix. The 30 degree turn makes sure that the size is not simply read
    // off the matrix's diagonal.
    ole->SetTransform(ole->GetTransform());
    EXPECT_NEAR(ole->Size[0], 600.0f, 1e-2f);
    EXPECT_NEAR(ole->Size[1], 300.0f, 1e-2f);
    EXPECT_NEAR(ole->Pos.x, 120.0f, 1e-3f);
    // The angle may come back as an equal one a full turn away: -330 + 720 is 390, and the
    // remainder by 360 is 30.
    EXPECT_NEAR(std::fmod(ole->Angle + 720.0f, 360.0f), 30.0f, 1e-2f);
}

TEST_F(EmbeddedDocuments, MirrorsToggleTheFlipsAndKeepTheSize)
{
    CadOle* ole = Loaded(StoredSection());
    Mat4 leftRight = kIdentityMatrix;
    Mat4Scale(leftRight, -1, 1, 1);
    // The mirror plane goes through the origin, so x moves from 120 to -120. The mirroring itself
    // is held in FlipHoriz, which lets the width stay a positive 600.
    ole->TransformShape(leftRight);
    EXPECT_TRUE(ole->FlipHoriz);
    EXPECT_FALSE(ole->FlipVert);
    EXPECT_NEAR(ole->Pos.x, -120.0f, 1e-3f);
    EXPECT_NEAR(ole->Size[0], 600.0f, 1e-3f);
    Mat4 frontBack = kIdentityMatrix;
    Mat4Scale(frontBack, 1, 1, -1);
    // The second mirror works on z alone: it sets FlipVert, moves z from -40 to 40 and must leave
    // the earlier FlipHoriz as it was.
    ole->TransformShape(frontBack);
    EXPECT_TRUE(ole->FlipVert);
    EXPECT_TRUE(ole->FlipHoriz);
    EXPECT_NEAR(ole->Pos.z, 40.0f, 1e-3f);
    EXPECT_NEAR(ole->Size[1], 300.0f, 1e-3f);
}

TEST_F(EmbeddedDocuments, ShadowsAndTheShadersKeyValue)
{
    // Its shadow quad comes with its rebuild; none before.
    CadOle bare;
    EXPECT_FALSE(bare.CastsPlanShadow());
    CadOle& ole = *Loaded(StoredSection());
    // Transp is changed without another rebuild, so CastsPlanShadow has to go by the present
    // value: 29 still casts a shadow, 30 no longer does.
    ole.Transp = 29.0f;
    EXPECT_TRUE(ole.CastsPlanShadow());
    ole.Transp = 30.0f;
    EXPECT_FALSE(ole.CastsPlanShadow());
    EXPECT_FLOAT_EQ(CadOle::KeyValue(true), 2.996f);
    EXPECT_FLOAT_EQ(CadOle::KeyValue(false), 10.0f);
}

TEST_F(EmbeddedDocuments, DefaultRows)
{
    const PropList& t = CadOle::DefaultProps();
    std::vector<int> ids;
    for (const Prop& row : t)
        ids.push_back(row.id);
    // The ids are compared in table order, which is not ascending: 17 stands between 20 and 21.
    EXPECT_EQ(ids, (std::vector<int>{11, 12, 13, 14, 15, 16, 18, 19, 20, 17, 21}));
    EXPECT_EQ(t.ValueOf(11), L"Add Embedded Object");
    EXPECT_EQ(t.ValueOf(21), L"1,0.1000,1,C4278190080");
}
