/*
 * Pins the text in which objects, layers and default property tables are saved, and how reading
 * treats older versions, unknown classes and damaged sections. Text is made of Key=value lines
 * ending in CR LF; a PersistStream collects them for comparison or is built from such text for
 * reading. Object reading also depends on the scene, which supplies the file version and the layer
 * table. Default properties go through a registry that refers to the fixture's own tables, so
 * changing a table changes what is written and reading a section changes the table.
 */
#include "app/tests/LogCapture.h"
#include "core/tests/PrintfFloat.h"
#include "document/PersistStream.h"
#include "objects/ObjectReading.h"
#include "objects/PersistValues.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "objects/tests/SceneFixture.h"

#include <climits>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {
// Builds the expected or input text, one CR LF after each line. An empty list gives empty text,
// which stands for a record without keys.
std::wstring Lines(std::initializer_list<const wchar_t*> lines)
{
    std::wstring text;
    // The parentheses make both appends go to text; without them += would group from the right and
    // try to append to the pointer.
    for (const wchar_t* line : lines)
        (text += line) += L"\r\n";
    return text;
}

using ObjectKeys = SceneFixture;
} // namespace

// Object values are written as printf wrote them ("%d", "%u", "%.6f" without trailing zeros).
TEST(ObjectValues, WrittenAsPrintfWroteThem)
{
    // One stream takes all the values while the expected text grows beside it, so the single
    // comparison at the end also covers order and line ends.
    PersistStream out;
    std::wstring expected;
    // INT_MIN has no positive counterpart in an int, so a writer that negates first would fail on
    // it.
    for (const int value : {0, -1, 7, INT_MIN, INT_MAX}) {
        WriteIntValue(out, L"I", value);
        expected += L"I=" + std::to_wstring(value) + L"\r\n";
    }
    // The last two values lie above INT_MAX and would come out negative if written as signed.
    for (const uint32_t value : {0u, 4294966207u, UINT_MAX}) {
        WriteUnsignedValue(out, L"U", value);
        expected += L"U=" + std::to_wstring(value) + L"\r\n";
    }
    // The tiny values lie around or below half of the sixth decimal, where rounding and the sign
    // of zero show. 3.4e38 needs 39 digits before the point. NAN can be checked because the texts
    // are compared, not the numbers.
    for (const float value : {0.0f, -0.0f, 6.0f, 2.25f, 0.1f, -1e-7f, 5e-7f, 123456.79f, 1048576.5f, 3.4e38f,
                              -INFINITY, NAN}) {
        WriteFloatValue(out, L"F", value);
        expected += L"F=" + PrintfFloat(value) + L"\r\n";
    }
    EXPECT_EQ(out.Text(), expected);
}

TEST_F(ObjectKeys, WrittenInOrderAfterTheObjectsOwnHandle)
{
    Object* object = AddObject(ClassIds::Plant, 0);
    PersistStream out;
    // The keys every object writes, without those of its class.
    object->Object::Save(out);
    // Index and Magic hold the host link, here that of an object without a host. AdvFlags is
    // written unsigned: 4294966207 is 0xFFFFFBBF.
    EXPECT_EQ(out.Text(), Lines({L"Index=-1", L"Magic=0", L"Layer=0", L"AdvFlags=4294966207",
                                 L"PlanShadowOffset=6"}));

    // Both fields are moved off their defaults, or a Load that did nothing would pass. 2.25 is
    // exact in binary, so it survives the trip through text.
    object->PlanShadowOffset = 2.25f;
    object->AdvFlags = 0x40;
    PersistStream again;
    object->Object::Save(again);
    PersistStream in(again.Text());
    Object* read = AddObject();
    read->Object::Load(in);
    EXPECT_EQ(read->AdvFlags, 0x40u);
    EXPECT_FLOAT_EQ(read->PlanShadowOffset, 2.25f);
}

// A missing key gives the default, while a value that cannot be used is corrected. Layers 0 and 1
// exist and 1 is current, which keeps the two apart: no Layer key gives 0, but Layer=-1 or Layer=2
// falls back to the current layer 1.
TEST_F(ObjectKeys, DefaultsAndCorrectionsOnReading)
{
    m_scene->layers.AddLayer(L"Beds");
    m_scene->layers.current = 1;
    struct Case
    {
        // Given to the scene before the reading; it is not part of the text.
        int fileVersion;
        std::wstring text;
        uint32_t advFlags;
        int layer;
    };
    // For versions 514 and 1514 reading clears bit 0x400 of the flags, so 0xFFFFFFFF becomes
    // 0xFFFFFBFF; for 515 the value is kept. 1514 is corrected although it is larger than 515, so
    // a plain less-than test would not do. The last row shows that the case of a key does not
    // matter.
    const Case cases[] = {
        {515, Lines({}), 4294966207u, 0},
        {514, Lines({L"AdvFlags=4294967295"}), 0xFFFFFBFFu, 0},
        {1514, Lines({L"AdvFlags=4294967295"}), 0xFFFFFBFFu, 0},
        {515, Lines({L"AdvFlags=4294967295"}), 0xFFFFFFFFu, 0},
        {515, Lines({L"Layer=-1"}), 4294966207u, 1},
        {515, Lines({L"Layer=2"}), 4294966207u, 1},
        {515, Lines({L"Index=4", L"Magic=9", L"layer=1"}), 4294966207u, 1},
    };
    for (const Case& c : cases) {
        // Load looks at the scene's version to choose its corrections, so it has to be set first.
        m_scene->fileVersion = c.fileVersion;
        Object* object = AddObject();
        object->PlanShadowOffset = 6.0f;
        PersistStream in(c.text);
        object->Load(in);
        EXPECT_EQ(object->AdvFlags, c.advFlags) << c.fileVersion;
        EXPECT_EQ(object->Layer, c.layer);
        EXPECT_FLOAT_EQ(object->PlanShadowOffset, 6.0f);
    }
    // Index and Magic arrive in the host link as they stand in the file. Turning them into a live
    // handle is left to ResolveLinks.
    Object* object = AddObject();
    PersistStream in(Lines({L"Index=4", L"Magic=9"}));
    object->Load(in);
    EXPECT_EQ(object->GetHostLink(), (ObjectHandle{4, 9}));
}

// For an unknown class the reader returns null, counts and logs it, and uses up the record's
// lines. It stops before the next [Class] line, so the caller's loop goes on with a whole record.
TEST_F(ObjectKeys, UnknownClassesAreSkippedToTheNextRecord)
{
    LogCapture log;
    PersistStream in(Lines({L"Index=3", L"Magic=4", L"Sparkle=1", L"[Class]=plant", L"Index=5"}));
    ObjectReadReport report;
    EXPECT_EQ(CreateControlForReading(L"HoverBoard", in, report), nullptr);
    EXPECT_EQ(report.unknownClasses, 1);
    EXPECT_TRUE(LogContains("Control class HoverBoard not found"));
    std::wstring line;
    ASSERT_TRUE(in.ReadLine(line));
    EXPECT_EQ(line, L"[Class]=plant");
    Control* plant = CreateControlForReading(L"plant", in, report);
    ASSERT_NE(plant, nullptr);
    EXPECT_EQ(plant->ClassId(), ClassIds::Plant);
    // A known class leaves the count as it was.
    EXPECT_EQ(report.unknownClasses, 1);
}

// The section's header line carries the number of layers; then come the current layer and three
// numbered keys per layer.
TEST(LayersSection, RoundTrip)
{
    LayerTable table;
    table.layers[0].name = L"Base";
    table.AddLayer(L"Beds");
    table.AddLayer(L"Night lights");
    table.layers[1].hidden = true;
    table.layers[2].locked = true;
    table.current = 2;
    PersistStream out;
    table.Save(out);
    EXPECT_EQ(out.Text(), Lines({L"[Layers]=3", L"CurLayer=2", L"Name0=Base", L"Hidden0=0",
                                 L"Locked0=0", L"Name1=Beds", L"Hidden1=1", L"Locked1=0",
                                 L"Name2=Night lights", L"Hidden2=0", L"Locked2=1"}));

    // A foreign line comes first, so Load has to search for its section.
    PersistStream in(Lines({L"Other=1"}) + out.Text());
    LayerTable read;
    read.Load(in);
    EXPECT_TRUE(read.SameAs(table));
    EXPECT_EQ(read.layers[2].name, L"Night lights");
}

// Load replaces the table in any case. Without a usable section the result is one layer named
// Layer 1, not the table as it was before.
TEST(LayersSection, MissingOrUnusableSectionsGiveTheDefaultTable)
{
    struct Case
    {
        std::wstring text;
        int count;
        int current;
    };
    // The two bad CurLayer values differ in effect: -1 discards the section, while 7 of 3 layers
    // keeps the layers and makes 0 current. Layer names may be missing. The section name is
    // matched without regard to case, but a blank before the equals sign keeps it from being
    // found.
    const Case cases[] = {
        {Lines({L"Other=1"}), 1, 0},
        {Lines({L"[Layers]=0"}), 1, 0},
        {Lines({L"[Layers]=2", L"CurLayer=-1", L"Name0=A"}), 1, 0},
        {Lines({L"[layers]=3"}), 3, 0},
        {Lines({L"[Layers]=3", L"CurLayer=7"}), 3, 0},
        {Lines({L"[Layers]=2", L"CurLayer=1"}), 2, 1},
        // A count far beyond what the stream holds is not believed.
        {Lines({L"[Layers]=2000000000", L"CurLayer=1"}), 1, 0},
        {Lines({L"[Layers] =2"}), 1, 0},
    };
    for (const Case& c : cases) {
        PersistStream in(c.text);
        LayerTable table;
        // Gives the table two layers beforehand, so one that Load left untouched would not pass
        // for the default table.
        table.AddLayer(L"Old");
        table.Load(in);
        EXPECT_EQ(table.Count(), c.count);
        EXPECT_EQ(table.current, c.current);
        if (c.count == 1) {
            EXPECT_EQ(table.layers[0].name, L"Layer 1");
        }
    }
    // For the flags 5 reads as on, -1 as off, and a missing key (Locked1) as off.
    PersistStream flags(Lines({L"[Layers]=2", L"CurLayer=0", L"Name0=A", L"Hidden0=-1",
                               L"Locked0=5", L"Name1=B", L"Hidden1=5"}));
    LayerTable table;
    table.Load(flags);
    EXPECT_FALSE(table.layers[0].hidden);
    EXPECT_TRUE(table.layers[0].locked);
    EXPECT_TRUE(table.layers[1].hidden);
    EXPECT_FALSE(table.layers[1].locked);
}

namespace {
// Two class tables registered as the start-up does; each test case runs in its own process.
class DefaultPropsSection : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Drops whatever was registered earlier, so the registry holds just the two tables below.
        ClearDefaultPropsRegistry();
        // The rows are filled before registering, because a reset goes back to the values the
        // tables had then.
        m_a.Set(Prop(1, 3, L"Red"));
        m_a.Set(Prop(5, 17, L"two\nlines"));
        m_b.Set(Prop(2, 4, L"1.000000"));
        RegisterDefaultProps(ClassIds::Fence, m_a);
        RegisterDefaultProps(0, m_b);
        // The same table under a second class. It still counts once in the registry and is written
        // once.
        RegisterDefaultProps(ClassIds::Plant, m_b);
        m_home.UseAsHome(); // a log of its own: cases run side by side
        App::OpenLogFile();
        m_lines = std::make_unique<ProgramLogLines>();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the captured lines go before the log closes, and the registry is
        // emptied before the tables it refers to are destroyed with the fixture.
        m_lines.reset();
        App::CloseLogFile();
        ClearDefaultPropsRegistry();
    }
    std::unique_ptr<ProgramLogLines> m_lines;
    std::wstring Written()
    {
        PersistStream out;
        WriteDefaultProps(out);
        return out.Text();
    }
    static bool LogHas(const char* text) { return LogContains(text); }
    // Edits the registered tables in place. Afterwards Blue and 2.000000 mean untouched, Red and
    // 1.000000 mean reset.
    void Change()
    {
        m_a[0].value = L"Blue";
        m_b[0].value = L"2.000000";
    }
    TempFolder m_home;
    PropList m_a;
    PropList m_b;
};
} // namespace

// The text names no classes, so the order of registration decides which table gets which entries.
TEST_F(DefaultPropsSection, RoundTripsPositionally)
{
    ASSERT_EQ(GetDefaultPropsRegistry().size(), 2u);
    Change();
    const std::wstring text = Written();
    // The header gives the number of tables and each Count the rows of one table. A line break
    // inside a value is written as the character 0x08, since a value must fit on one line; reading
    // turns it back.
    EXPECT_EQ(text, Lines({L"[DefaultProps]=2", L"Version=512", L"Count=2", L"ID1=Blue",
                           L"ID5=two\x08lines", L"Count=1", L"ID2=2.000000"}));
    // Back to Red first, so that the Blue found after reading can come from the text alone.
    ResetDefaultProps();
    EXPECT_EQ(m_a[0].value, L"Red");
    PersistStream in(Lines({L"FileVersion=515", L"Other=1"}) + text);
    EXPECT_TRUE(ReadDefaultProps(in));
    EXPECT_EQ(m_a[0].value, L"Blue");
    EXPECT_EQ(m_a[1].value, L"two\nlines");
    EXPECT_EQ(m_b[0].value, L"2.000000");

    PersistStream lower(Lines({L"[defaultprops]=2", L"Version=512", L"Count=2", L"ID1=Green",
                               L"ID5=x", L"Count=1", L"ID2=3"}));
    EXPECT_TRUE(ReadDefaultProps(lower));
    EXPECT_EQ(m_a[0].value, L"Green");
}

// What a failure does depends on how far reading got. A table count other than 2 or a version
// other than 512 is refused before any value is stored, so the tables keep their present values.
// Once entries are being read, a failure resets all tables, so none is left half read.
TEST_F(DefaultPropsSection, InvalidSectionsAreIgnoredAndLogged)
{
    struct Case
    {
        std::wstring text;
        const char* message;
        // Whether the tables are expected back at their registered values after the failure.
        bool reset;
    };
    const Case cases[] = {
        {Lines({L"[DefaultProps]=1", L"Version=512"}), "Ignoring invalid default properties",
         false},
        {Lines({L"[DefaultProps]=3", L"Version=512"}), "Ignoring invalid default properties",
         false},
        {Lines({L"[DefaultProps]=2", L"Version=511"}),
         "Ignoring invalid default properties: version=511, expected=512", false},
        // Cut off in the middle of an entry: every table is reset, also those already read.
        {Lines({L"[DefaultProps]=2", L"Version=512", L"Count=2", L"ID1=Green", L"ID5=x",
                L"Count=1"}),
         "Ignoring invalid default properties", true},
        {Lines({L"[DefaultProps]=2", L"Version=512", L"Count=3"}),
         "Ignoring invalid default properties", true},
    };
    for (const Case& c : cases) {
        // Repeated for each case, since an earlier one may have reset the tables.
        Change();
        PersistStream in(c.text);
        EXPECT_FALSE(ReadDefaultProps(in));
        EXPECT_TRUE(LogHas(c.message)) << c.message;
        EXPECT_EQ(m_a[0].value, c.reset ? L"Red" : L"Blue");
        EXPECT_EQ(m_b[0].value, c.reset ? L"1.000000" : L"2.000000");
    }
    // The blank before the equals sign means that no section is found, which also returns false.
    PersistStream none(Lines({L"[DefaultProps] =2"}));
    EXPECT_FALSE(ReadDefaultProps(none));
}
