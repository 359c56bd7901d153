// Ground overlays: their design keys and defaults, the size limits, the picture mapping, the panel
// rows, the transforms and where they are drawn.
#include "import/Overlay.h"

#include "app/App.h"
#include "core/Mat4.h"
#include "core/tests/TempFolder.h"
#include "document/PathUtils.h"
#include "import/CadFileItem.h"
#include "import/DwgTexture.h"
#include "import/OverlayPropDlg.h"
#include "import/SetDwgLayersCmd.h"
#include "platform/cad/tests/DxfText.h"
#include "platform/draw/DrawBitmap.h"
#include "platform/draw/PngEncode.h"
#include "platform/pdf/PdfWriter.h"
#include "document/PersistStream.h"
#include "import/DwgShapeDlgOptions.h"
#include "objects/properties/PropList.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/Texture.h"
#include "render/TextureFile.h"
#include "settings/Settings.h"
#include "settings/tests/FakeSettingsHost.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The keys of a saved section, in order.
std::vector<std::wstring> Keys(const std::wstring& text)
{
    // Lines are cut at newlines; the text after the last one counts as a line too. A line without
    // "=" adds nothing to the result, and repeated keys stay in, so callers can check both order
    // and repeats.
    std::vector<std::wstring> keys;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos)
            end = text.size();
        std::wstring line = text.substr(start, end - start);
        // A line may open with a part between two "#" signs, which is dropped before the key is
        // read: "#x#Width=480" gives "Width". With no second "#" the line is kept as it stands.
        if (!line.empty() && line[0] == L'#') {
            const size_t second = line.find(L'#', 1);
            if (second != std::wstring::npos)
                line = line.substr(second + 1);
        }
        const size_t eq = line.find(L'=');
        if (eq != std::wstring::npos)
            keys.push_back(line.substr(0, eq));
        // When the last line has no newline, end is the text's size, so start lands one past it
        // and the loop ends.
        start = end + 1;
    }
    return keys;
}

// The row ids in panel order, repeats included, so the tests can check neighbours and the order of
// the tail.
std::vector<int> Ids(const PropList& rows)
{
    std::vector<int> ids;
    for (const Prop& row : rows)
        ids.push_back(row.id);
    return ids;
}

// Gives the first position of the id, or -1 when it is absent. A check such as IndexOf(79) + 1 ==
// IndexOf(35) would also hold with 79 missing and 35 first; the tests that use it check beforehand
// that 78 is the first row.
int IndexOf(const std::vector<int>& ids, int id)
{
    for (size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == id)
            return int(i);
    return -1;
}

// Pictures of a known pixel size by name; anything else has none.
struct Pictures : FakeDesignHost
{
    // Owns the textures. LoadTexture hands out borrowed pointers, which hold until this host goes
    // or Add replaces the same name.
    std::map<std::wstring, std::unique_ptr<Texture>> textures;
    void Add(const std::wstring& name, uint32_t w, uint32_t h)
    {
        auto t = std::make_unique<Texture>(name, 0);
        t->width = w;
        t->height = h;
        textures[name] = std::move(t);
    }
    // The lookup needs the exact name, letter case included. The null for other names is how a
    // test gets an overlay without a picture size.
    Texture* LoadTexture(const std::wstring& path, uint32_t) override
    {
        auto it = textures.find(path);
        return it == textures.end() ? nullptr : it->second.get();
    }
};

class OverlayTest : public ::testing::Test
{
protected:
    // The host must be declared before the guard that refers to it: members are destroyed in
    // reverse order, so the guard goes while the host still exists.
    Pictures pictures;
    ScopedHost<DesignHost> guard{pictures};
};

// A picture file's content as an import writes one: one white level of the size.
TextureFileContent WhitePicture(int width, int height)
{
    DrawBitmap page(width, height);
    page.Fill(Rgb(255, 255, 255));
    TextureFileContent content;
    // Logical and stored sizes are the same here, so the content itself describes no stretching.
    // What the page-aspect test sees stretched comes from loading the texture.
    content.logicalWidth = content.storedWidth = uint32_t(width);
    content.logicalHeight = content.storedHeight = uint32_t(height);
    content.levels.emplace_back();
    EXPECT_TRUE(EncodePng(page, content.levels.back()));
    return content;
}

// A picture file whose document is the PDF, as an import writes one: a small picture of the page,
// then the record and the PDF itself.
void WritePdfPicture(const std::filesystem::path& path, const std::vector<uint8_t>& pdf)
{
    // The preview's 16 by 16 pixels have nothing to do with the PDF page's size; the tests using
    // this file look at the document it carries.
    TextureFileContent content = WhitePicture(16, 16);
    content.trailerAndDocument = MakeEmbeddedDocumentRecord(1, uint32_t(pdf.size()), L"page.pdf", -1, 1.0);
    // The PDF's bytes follow straight after the record, which was given their exact count. Both
    // have to change together.
    content.trailerAndDocument.insert(content.trailerAndDocument.end(), pdf.begin(), pdf.end());
    std::vector<uint8_t> file;
    // A failed ASSERT leaves this helper alone; the calling test goes on, and would then find no
    // new file.
    ASSERT_TRUE(EncodeTextureFile(content, file));
    // Truncating matters when a test writes a second, different PDF over the same path: no bytes
    // of the old file remain. The stream closes as the function returns, so the caller can read
    // the file at once.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
}

// The counterpart to the looping PDF: one page of 200 by 100 holding a 20 by 10 picture, the same
// 2:1 shape. It comes from the program's own writer, so a test that uses it also relies on
// PdfWriterDocument.
std::vector<uint8_t> SoundPdf()
{
    DrawBitmap picture(20, 10);
    picture.Fill(Rgb(0, 128, 0));
    PdfWriterDocument document;
    document.SetInfo("page", "test");
    EXPECT_TRUE(document.AddPicturePage(picture, 200, 100));
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(document.Finish(bytes));
    return bytes;
}

// A PDF whose page tree names itself as its one page: the PDF library never ends reading it.
std::vector<uint8_t> PageTreeLoopPdf()
{
    std::string body = "%PDF-1.4\n";
    // Each object's offset is taken just before its text is added, so the cross-reference table
    // stays right if the text above changes. Here the catalog starts at byte 9, right after the
    // header line, and the page tree at byte 58. With a correct table, a reader does get as far as
    // the loop.
    const size_t catalog = body.size();
    body += "1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n";
    const size_t pages = body.size();
    body += "2 0 obj\n<< /Type /Pages /Kids [2 0 R] /Count 1 >>\nendobj\n";
    const size_t xref = body.size();
    // Table entries have a fixed length of 20 bytes, which is why the offsets are padded to ten
    // digits and a space stands before the newline. The whole text is 9 + 3 * 20 = 69 characters,
    // well within the buffer.
    char table[160];
    std::snprintf(table, sizeof table, "xref\n0 3\n0000000000 65535 f \n%010zu 00000 n \n%010zu 00000 n \n",
                  catalog, pages);
    body += table;
    body += "trailer\n<< /Size 3 /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return std::vector<uint8_t>(body.begin(), body.end());
}

// The picture coordinates the overlay's mapping gives a world point.
Vec3 Mapped(const Overlay& o, const Vec3& world)
{
    // The transform works in place, so it is given a copy. The matrix is filled by Rebuild; call
    // that first, or the result belongs to an older size or place.
    Vec3 p = world;
    Mat4TransformPoints(o.planTextureMatrix, &p, 1);
    return p;
}

}  // namespace

TEST_F(OverlayTest, SavedKeysFollowTheObjectKeysWithoutTheRegionOnes)
{
    // The flags ScaleEvenly and UseDrawingSize start on in a new overlay and are turned off here.
    // Since a missing flag also loads as off, their reading back false proves little; the key list
    // below is what shows they were written.
    Overlay o;
    o.Pos = {12.5f, 0, -30};
    o.Width = 480;
    o.Length = 360;
    o.Angle = 15;
    o.ScaleEvenly = false;
    o.ShowInWalkthrough = true;
    o.Mirror = true;
    o.Transparency = 25;
    o.UseCompass = true;
    o.EncPoly = L"opaque text";
    o.UseDrawingSize = false;
    o.layers.push_back({L"Site", true, 0, 0});
    o.layers.push_back({L"Notes", false, 0, 0});
    o.shapeOptions.DestName = L"Traced";
    o.shapeOptions.JoinTol = 0.25f;
    PersistStream out;
    o.Save(out);
    const std::wstring text = out.Text();
    const std::vector<std::wstring> keys = Keys(text);
    // These are the names found in saved designs, and some differ from the members, such as
    // "Transp" for Transparency. Renaming one would make older designs load that value as missing.
    const std::vector<std::wstring> own{L"Version",  L"Pos",        L"RenderPriority", L"Width",   L"Length",
                                        L"Angle",    L"Aspect",     L"Roamview",       L"Mirror",  L"Transp",
                                        L"UseCompass", L"EncPoly",  L"UseDwgDrawingSize", L"NumLayers",
                                        L"SrcVisible", L"DestExisting", L"DestName", L"UseDrawingColor",
                                        L"JoinLines", L"JoinTol", L"Color", L"ContourLines"};
    // Searches for the keys as a subsequence: other keys, such as those of the object itself, may
    // stand between them. The position never moves back, so a key that comes too early counts as
    // missing, and after one miss the later keys fail as well.
    size_t at = 0;
    for (const std::wstring& key : own) {
        while (at < keys.size() && keys[at] != key)
            ++at;
        EXPECT_LT(at, keys.size()) << "missing or out of order: " << std::string(key.begin(), key.end());
    }
    // The message gives just the key's length, because a wide string does not print readably to
    // the narrow stream.
    for (const wchar_t* region : {L"TopologyHeight", L"UpdatePriority", L"AddBorder", L"EdgeStyle", L"GrassWidth"})
        EXPECT_EQ(std::find(keys.begin(), keys.end(), region), keys.end()) << std::wstring(region).size();
    EXPECT_NE(text.find(L"Version=402"), std::wstring::npos);
    EXPECT_NE(text.find(L"Pos=12.5,0,-30"), std::wstring::npos);

    // Numbers such as 12.5 and 0.25 are exact in binary and short in decimal, so they come back
    // from text unchanged and can be compared without a tolerance.
    PersistStream in(text);
    Overlay back;
    back.Load(in);
    EXPECT_EQ(back.Pos.x, 12.5f);
    EXPECT_EQ(back.Pos.z, -30.0f);
    EXPECT_EQ(back.Width, 480.0f);
    EXPECT_EQ(back.Length, 360.0f);
    EXPECT_EQ(back.Angle, 15.0f);
    EXPECT_FALSE(back.ScaleEvenly);
    EXPECT_TRUE(back.ShowInWalkthrough);
    EXPECT_TRUE(back.Mirror);
    EXPECT_EQ(back.Transparency, 25.0f);
    EXPECT_TRUE(back.UseCompass);
    EXPECT_EQ(back.EncPoly, L"opaque text");
    EXPECT_FALSE(back.UseDrawingSize);
    ASSERT_EQ(back.layers.size(), 2u);
    EXPECT_EQ(back.layers[0].name, L"Site");
    EXPECT_TRUE(back.layers[0].visible);
    EXPECT_EQ(back.layers[1].name, L"Notes");
    EXPECT_FALSE(back.layers[1].visible);
    EXPECT_EQ(back.shapeOptions.DestName, L"Traced");
    EXPECT_EQ(back.shapeOptions.JoinTol, 0.25f);
    // The colour was not set above, so this is the starting value carried through the file. A
    // record without the key would give 0 instead, as the shape options test shows.
    EXPECT_EQ(back.shapeOptions.Color, 0xFFFF8040u);
}

TEST_F(OverlayTest, MissingKeysAndDamagedSizesReadSoundly)
{
    // A new overlay keeps the picture's aspect and the drawing's size; a record without those
    // keys loads them off.
    Overlay fresh;
    EXPECT_TRUE(fresh.ScaleEvenly);
    EXPECT_TRUE(fresh.UseDrawingSize);
    struct Case
    {
        const wchar_t* text;
        float width, length;
        uint32_t priority;
    };
    // What Load makes of the sizes: missing, zero, nan or infinite gives 240, a negative one gives
    // 1. If a side is over 72000 both shrink by one factor: 100000 by 50000 is scaled by 0.72 to
    // 72000 by 36000, and 100 by 200000 by 0.36 to 36 by 72000. The priority's top byte is
    // replaced by 2 and the low bits stay: 83886096 is 0x05000010 and becomes 0x02000010.
    const Case cases[] = {
        {L"Version=402\nRenderPriority=83886096\nWidth=480\nLength=360\n", 480, 360, 0x02000010},
        {L"Version=402\n", 240, 240, 0x02000000},
        {L"Version=402\nWidth=nan\nLength=0\n", 240, 240, 0x02000000},
        {L"Version=402\nWidth=100000\nLength=50000\n", 72000, 36000, 0x02000000},
        {L"Version=402\nWidth=100\nLength=200000\n", 36, 72000, 0x02000000},
        {L"Version=402\nWidth=-5\nLength=inf\n", 1, 240, 0x02000000},
    };
    for (const Case& c : cases) {
        PersistStream in(c.text);
        Overlay o;
        o.Load(in);
        EXPECT_FALSE(o.ScaleEvenly);
        EXPECT_FALSE(o.UseDrawingSize);
        EXPECT_FALSE(o.ShowInWalkthrough);
        EXPECT_TRUE(o.layers.empty());
        EXPECT_NEAR(o.Width, c.width, 1e-3f) << std::wstring(c.text).size();
        EXPECT_NEAR(o.Length, c.length, 1e-3f) << std::wstring(c.text).size();
        EXPECT_EQ(o.GetRenderPriority(), c.priority);
        // The mapping stays finite whatever the file said.
        o.Rebuild();
        // One nan or infinity in the matrix would spread to the points it maps, so all the entries
        // are looked at, after the damaged sizes have been through both Load and Rebuild.
        for (float v : o.planTextureMatrix.m)
            EXPECT_TRUE(std::isfinite(v));
    }
}

// Width and Length are plain members that code can set directly, past the checks of Load and
// SetProperty. Rebuild therefore applies the limit again, with the same single factor for both
// sides.
TEST_F(OverlayTest, RebuildKeepsSizesWithinTheLimitKeepingTheAspect)
{
    struct Case
    {
        float width, length, expectWidth, expectLength;
    } cases[] = {{100000, 50000, 72000, 36000}, {100, 200000, 36, 72000}, {500, 400, 500, 400}};
    for (const Case& c : cases) {
        Overlay o;
        // Off, so that the kept proportion is the work of the limit and not of a picture's aspect.
        o.ScaleEvenly = false;
        o.Width = c.width;
        o.Length = c.length;
        o.Rebuild();
        EXPECT_NEAR(o.Width, c.expectWidth, 1e-2f);
        EXPECT_NEAR(o.Length, c.expectLength, 1e-2f);
    }
}

TEST_F(OverlayTest, ClassDefaultsStartFromTheRegionTable)
{
    // The default rows are shared by the class and must be set up before DefaultProps is read;
    // this test and the page-aspect test both do so themselves and depend on no other test having
    // run.
    Overlay::InitDefaultProps();
    const PropList& rows = Overlay::DefaultProps();
    const std::vector<int> ids = Ids(rows);
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids.front(), 78);
    EXPECT_EQ(rows.ValueOf(78), L"Add Overlay");
    // Rows 15 and 24 both name a picture and have to agree in value, folder and type.
    for (int id : {15, 24}) {
        const Prop* row = rows.Find(id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->type, 5);
        EXPECT_EQ(row->value, L"data\\overlay\\compass2.dds");
        EXPECT_EQ(row->params, L"Picture");
        EXPECT_EQ(row->extra1, L"data\\overlay\\");
        EXPECT_EQ(row->extra2, L"Overlays");
        EXPECT_EQ(row->int1, 67);
        EXPECT_EQ(row->int2, 1);
    }
    ASSERT_GE(IndexOf(ids, 35), 0);
    EXPECT_EQ(IndexOf(ids, 79) + 1, IndexOf(ids, 35));
    // Rows 80 and 81 are the width and the length. The hard range goes to 72000, the same limit
    // Load and Rebuild keep, while the soft one ends at 36000, so a typed size may go beyond the
    // soft range.
    for (int id : {80, 81}) {
        const Prop* row = rows.Find(id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(std::wcstof(row->value.c_str(), nullptr), 240.0f);
        const Prop::NumberParams p = row->ParseNumberParams();
        EXPECT_EQ(p.min, 1);
        EXPECT_EQ(p.max, 72000);
        EXPECT_EQ(p.softMin, 1);
        EXPECT_EQ(p.softMax, 36000);
        EXPECT_EQ(p.decimals, 0);
    }
    const Prop::NumberParams angle = rows.Find(82)->ParseNumberParams();
    EXPECT_EQ(std::wcstof(rows.ValueOf(82).c_str(), nullptr), 0.0f);
    EXPECT_EQ(angle.min, -180);
    EXPECT_EQ(angle.max, 180);
    EXPECT_EQ(angle.decimals, 1);
    EXPECT_EQ(rows.ValueOf(83), L"1");
    EXPECT_EQ(rows.ValueOf(85), L"1");
    // Ids that must not appear among the defaults. Rows 84 and 86 to 89 do exist, but for a
    // selected overlay, where the next test expects them at the end of the panel.
    for (int id : ids) {
        EXPECT_FALSE(id >= 36 && id <= 41) << id;
        EXPECT_FALSE(id >= 43 && id <= 69) << id;
        EXPECT_FALSE(id >= 71 && id <= 74) << id;
        EXPECT_FALSE(id == 84 || (id >= 86 && id <= 89)) << id;
        EXPECT_NE(id, 11);
    }

    // Placed from the defaults: 240 wide, and with "Scale evenly" the picture's aspect.
    pictures.Add(L"data\\overlay\\compass2.dds", 1200, 600);
    Overlay placed;
    placed.InitFromDefaults({100, 50, 200}, rows);
    EXPECT_EQ(placed.Pos.x, 100);
    // The height of 50 in the given point is dropped: an overlay is placed on the ground.
    EXPECT_EQ(placed.Pos.y, 0);
    EXPECT_EQ(placed.Width, 240);
    EXPECT_EQ(placed.Length, 120);
    EXPECT_TRUE(placed.ShowInWalkthrough);
    Overlay sized;
    // The size passed in replaces the 240 of the defaults, but "Scale evenly" still holds: the
    // width leads, so 600 gives 300 and the passed length of 10 is not used.
    sized.InitFromDefaults({0, 0, 0}, rows, std::make_pair(600.0f, 10.0f));
    EXPECT_EQ(sized.Width, 600);
    EXPECT_EQ(sized.Length, 300);
}

TEST_F(OverlayTest, PanelRowsForASelectedOverlay)
{
    Overlay o;
    o.Width = 300;
    o.Length = 200;
    o.Angle = 12.5f;
    PropList rows;
    o.GetProps(rows);
    const std::vector<int> ids = Ids(rows);
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids.front(), 78);
    EXPECT_EQ(rows.ValueOf(78), L"Overlay");
    EXPECT_EQ(IndexOf(ids, 79) + 1, IndexOf(ids, 35));
    // The order matters as well as the presence: 87 stands between 84 and 85, and 86 comes last.
    // Comparing the end of the list leaves the rows before it free to change.
    const std::vector<int> tail{80, 81, 82, 83, 84, 87, 85, 88, 89, 86};
    // Checked first because the subtraction below would step before the start of a shorter list.
    ASSERT_GE(ids.size(), tail.size());
    EXPECT_EQ(std::vector<int>(ids.end() - long(tail.size()), ids.end()), tail);
    for (int id : ids) {
        EXPECT_FALSE(id >= 16 && id <= 23) << id;
        EXPECT_FALSE(id >= 25 && id <= 32) << id;
        EXPECT_FALSE(id >= 36 && id <= 77) << id;
    }
    EXPECT_EQ(rows.Find(15)->value, L"data\\overlay\\compass2.dds");
    EXPECT_EQ(rows.Find(88)->params, L"0,2");
    EXPECT_EQ(rows.Find(89)->params, L"1,2");
    EXPECT_EQ(rows.Find(86)->params, L"0,1");
    EXPECT_EQ(rows.Find(88)->type, 10);
    EXPECT_EQ(rows.Find(86)->type, 11);
    EXPECT_EQ(rows.Find(88)->value, L"Edit Layers...");
    EXPECT_EQ(rows.Find(89)->value, L"Extract Shapes...");
    EXPECT_EQ(rows.Find(87)->params, L"Use calculated drawing size");
    EXPECT_EQ(rows.Find(84)->params, L"Use compass angle");
    EXPECT_NEAR(std::wcstof(rows.ValueOf(82).c_str(), nullptr), 12.5f, 1e-3f);
}

TEST_F(OverlayTest, ScaleEvenlyFollowsThePicturesAspect)
{
    pictures.Add(L"site.png", 1200, 600);
    Overlay o;
    // The picture is set before any size, so the aspect of 1200 by 600 is known when the sizes are
    // typed. Width 300 then gives length 150, and length 300 gives width 600: the side that was
    // typed leads.
    o.SetProperty(15, L"site.png");
    o.ScaleEvenly = true;
    o.SetProperty(80, L"300");
    EXPECT_EQ(o.Width, 300);
    EXPECT_EQ(o.Length, 150);
    o.SetProperty(81, L"300");
    EXPECT_EQ(o.Width, 600);
    EXPECT_EQ(o.Length, 300);
    // Without it the two are free; typed sizes stay within the rows' range.
    o.SetProperty(83, L"0");
    // A typed size is clamped by itself: 90000 becomes 72000 and the width stays 600. This differs
    // from Load and Rebuild, which would shrink both sides.
    o.SetProperty(81, L"90000");
    EXPECT_EQ(o.Width, 600);
    EXPECT_EQ(o.Length, 72000);
    // Undoing "Scale evenly" puts the size of before back.
    PropUndoData undo;
    std::wstring old;
    // Must be called before the change, as it stores the size of that moment in the undo record.
    // The text "0" alone could turn the flag off again but says nothing of the length 72000, which
    // turning the flag on replaces by 300.
    o.GetProperty(83, old, &undo);
    EXPECT_EQ(old, L"0");
    o.SetProperty(83, L"1");
    EXPECT_EQ(o.Length, 300);
    o.SetProperty(83, old, &undo);
    EXPECT_FALSE(o.ScaleEvenly);
    EXPECT_EQ(o.Width, 600);
    EXPECT_EQ(o.Length, 72000);
}

// A page's picture as the CAD import writes it, held by the texture as the program loads it
// (stretched to powers of two): placed from the defaults and typed into, the overlay keeps the
// page's aspect, not the stretched texture's.
TEST_F(OverlayTest, APagePictureKeepsThePagesAspectThoughItsTextureIsStretched)
{
    // A letter page, 8.5 x 11 inches, drawn 85 x 110 pixels.
    std::vector<uint8_t> file;
    ASSERT_TRUE(EncodeTextureFile(WhitePicture(85, 110), file));
    const std::wstring name = L"overlay\\Custom\\letter.bft";
    auto texture = std::make_unique<Texture>(name, 0);
    // Loading from memory takes the picture through the real decoding and stretching, which the
    // Pictures::Add shortcut leaves out.
    ASSERT_TRUE(texture->LoadFromMemory(file.data(), file.size()));
    texture->CreateGpuTexture();
    // 85 and 110 both lie between 64 and 128, so as powers of two they can end up equal. The test
    // needs this: were the texture not square, an overlay that wrongly used the texture's own size
    // could still come out nearly right.
    ASSERT_EQ(texture->width, texture->height) << "the texture is held square, as on the GPU";
    // The pointer is empty after this move, so anything asked of the texture has to come before
    // it.
    pictures.textures[name] = std::move(texture);

    Overlay::InitDefaultProps();
    // A copy, unlike the reference in the defaults test: the picture names are changed below and
    // the class's shared rows must not be.
    PropList rows = Overlay::DefaultProps();
    for (int row : {15, 24})
        rows.Find(row)->value = name;
    Overlay o;
    o.InitFromDefaults({0, 0, 0}, rows);
    ASSERT_TRUE(o.ScaleEvenly);
    EXPECT_EQ(o.Width, 240);
    // About 310.59. Taking the aspect from the square texture would give 240.
    EXPECT_NEAR(o.Length, 240 * 110.0 / 85.0, 0.01);
    // 30 feet typed as the width: the length follows by the page's aspect.
    o.SetProperty(80, L"360");
    EXPECT_EQ(o.Width, 360);
    EXPECT_NEAR(o.Length, 360 * 110.0 / 85.0, 0.01);
    o.SetProperty(81, L"550");
    EXPECT_NEAR(o.Width, 550 * 85.0 / 110.0, 0.01);
}

TEST_F(OverlayTest, PictureCoversTheRectangleOnceTurnedAndMirrored)
{
    // The turned cases show that the picture turns along with the rectangle. The mirrored one is
    // turned as well, so a flip made in world axes instead of the overlay's own would show up.
    struct Case
    {
        float angle;
        bool mirror;
    } cases[] = {{0, false}, {30, false}, {-120, true}};
    const Vec3 locals[] = {{0, 0, 0}, {100, 0, 0}, {0, 0, 50}, {-150, 0, 75}, {150, 0, -75}};
    for (const Case& c : cases) {
        Overlay o;
        o.ScaleEvenly = false;
        o.UseDrawingSize = false;
        o.Width = 300;
        o.Length = 150;
        o.Angle = c.angle;
        o.Mirror = c.mirror;
        o.Pos = {1000, 0, -400};
        o.Rebuild();
        // The same local point goes two ways: through the placement into the world, and from there
        // through the texture matrix to picture coordinates. The result must depend on the local
        // point alone, whatever the angle and place.
        for (const Vec3& local : locals) {
            Vec3 world = local;
            Mat4TransformPoints(o.placement, &world, 1);
            // The placement turns by -Angle about the vertical and moves to Pos.
            const float a = -c.angle * 0.017453292f;
            // The expected point is worked out without the overlay's matrix: a turn alone, with
            // Pos added by hand below. A placement that moved first and turned afterwards would
            // fail here.
            Mat4 turn = kIdentityMatrix;
            Mat4RotateY(turn, a);
            Vec3 expected = local;
            Mat4TransformPoints(turn, &expected, 1);
            EXPECT_NEAR(world.x, expected.x + 1000, 1e-2f);
            EXPECT_NEAR(world.z, expected.z - 400, 1e-2f);
            const Vec3 uv = Mapped(o, world);
            // The corner (-150, 75) of the 300 by 150 rectangle gives u = 0.5 - 0.5 = 0 and v =
            // 0.5 + 0.5 = 1, and the opposite corner gives 1 and 0. So the picture covers the
            // rectangle exactly once. Mirror flips v and leaves u alone.
            EXPECT_NEAR(uv.x, 0.5f + local.x / 300, 1e-4f) << c.angle;
            EXPECT_NEAR(uv.y, c.mirror ? 0.5f - local.z / 150 : 0.5f + local.z / 150, 1e-4f) << c.angle;
        }
        // The outline is the rectangle, four corners.
        const Box3 b = o.GetShape()->poly.GetBounds();
        // Checked unturned, where the bounds are the rectangle itself: 1000 ± 150 and -400 ± 75.
        // Turned, the box around it would be larger.
        if (c.angle == 0) {
            EXPECT_NEAR(b.minX, 850, 1e-2f);
            EXPECT_NEAR(b.maxX, 1150, 1e-2f);
            EXPECT_NEAR(b.minZ, -475, 1e-2f);
            EXPECT_NEAR(b.maxZ, -325, 1e-2f);
        }
    }
}

TEST_F(OverlayTest, FollowingTheCompassTurnsByItsAngleAndOffersNoRotation)
{
    FakeSettingsHost settingsHost;
    ScopedHost<SettingsHost> settingsGuard(settingsHost);
    Settings settings;
    // The settings are not handed to the overlay; it finds the compass angle by itself. They must
    // therefore be in place before its rows, placement or notice are tried.
    settings.CompassAngle = 30;
    Overlay o;
    o.Angle = 5;
    o.UseCompass = true;
    o.Width = 100;
    o.Length = 100;
    PropList rows;
    o.GetProps(rows);
    // The panel shows the angle in effect, 30, while GetProperty gives the overlay's own 5. The
    // own angle is kept while the compass is followed, so it is there again once following ends.
    EXPECT_NEAR(std::wcstof(rows.ValueOf(82).c_str(), nullptr), 30.0f, 1e-4f);
    std::wstring own;
    o.GetProperty(82, own);
    EXPECT_NEAR(std::wcstof(own.c_str(), nullptr), 5.0f, 1e-4f);
    // Kind 4 is the rotation. It is refused because the angle comes from the compass; kind 1 stays
    // allowed.
    EXPECT_FALSE(o.AllowsTransform(4));
    EXPECT_TRUE(o.AllowsTransform(1));
    o.Rebuild();
    Mat4 expected = kIdentityMatrix;
    Mat4RotateY(expected, -30 * 0.017453292f);
    // All sixteen entries are compared with a pure turn, which works because the overlay was left
    // at the origin.
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(o.placement.m[i], expected.m[i], 1e-5f) << i;
    // Cleared first, since the calls above may have left changes marked. The notice then marks a
    // change while the compass is followed, and none once it is not, so other overlays are not
    // rebuilt for nothing.
    o.ClearChangeMask();
    o.Notify(5);
    EXPECT_NE(o.GetChangeMask(), 0u);
    o.UseCompass = false;
    EXPECT_TRUE(o.AllowsTransform(4));
    o.ClearChangeMask();
    o.Notify(5);
    EXPECT_EQ(o.GetChangeMask(), 0u);
}

TEST_F(OverlayTest, AScaleDragStopsFollowingTheDrawingAndCancelGivesItBack)
{
    Overlay o;
    o.ScaleEvenly = false;
    o.UseDrawingSize = true;
    o.Width = 200;
    o.Length = 100;
    o.Rebuild();
    // Starting the drag already changes the overlay: it stops following the drawing, whose size
    // would otherwise override the dragged one. The record keeps the starting size and the flag,
    // so a cancelled drag must go through RestoreScale.
    std::unique_ptr<ScaleObj> record = o.NewScaleObj();
    EXPECT_FALSE(o.UseDrawingSize);
    EXPECT_EQ(record->startScale.x, 200);
    EXPECT_EQ(record->startScale.z, 100);
    // The change is growth, not a factor: 200 * (1 + 0.5) = 300 and 100 * (1 + 1) = 200, so 0
    // leaves an axis as it is.
    record->scaleChange = {0.5f, 0, 1};
    o.ApplyScale(*record);
    EXPECT_EQ(o.Width, 300);
    EXPECT_EQ(o.Length, 200);
    EXPECT_FALSE(o.UseDrawingSize);
    o.RestoreScale(*record);
    EXPECT_EQ(o.Width, 200);
    EXPECT_EQ(o.Length, 100);
    EXPECT_TRUE(o.UseDrawingSize);
    // Scaling evenly, every axis takes the largest growth.
    o.ScaleEvenly = true;
    // The growths are 0.5 and 1, and the larger is used for both sides: 200 by 100 becomes 400 by
    // 200.
    record->scaleChange = {0.5f, 0, 1};
    o.ApplyScale(*record);
    EXPECT_EQ(o.Width, 400);
    EXPECT_EQ(o.Length, 200);
}

TEST_F(OverlayTest, MirroringTheDesignTwiceRestoresMirror)
{
    Overlay o;
    o.ScaleEvenly = false;
    o.Width = 300;
    o.Length = 100;
    o.Angle = 20;
    o.Pos = {50, 0, 80};
    o.Rebuild();
    Mat4 mirror = kIdentityMatrix;
    // A reflection cannot be written as an angle alone. It can as a turn together with a picture
    // flipped along its length, which is why TransformShape changes both Angle and Mirror and
    // moves Pos from 50 to -50.
    Mat4Scale(mirror, -1, 1, 1);
    o.TransformShape(mirror);
    EXPECT_TRUE(o.Mirror);
    EXPECT_NEAR(o.Pos.x, -50, 1e-3f);
    EXPECT_NEAR(o.Pos.z, 80, 1e-3f);
    // The angle is kept from -180 up to but not including 180, so one direction has one value.
    EXPECT_GE(o.Angle, -180);
    EXPECT_LT(o.Angle, 180);
    // Brings the placement up to date with the new angle, position and flag before the second
    // mirroring starts from it.
    o.Rebuild();
    o.TransformShape(mirror);
    EXPECT_FALSE(o.Mirror);
    EXPECT_NEAR(o.Pos.x, 50, 1e-3f);
    EXPECT_NEAR(o.Pos.z, 80, 1e-3f);
}

TEST_F(OverlayTest, RotationWrapsTheAngleIntoAHalfTurnEitherWay)
{
    Overlay o;
    o.Pos = {100, 0, 0};
    o.Angle = 170;
    o.Rebuild();
    // Negative because the placement turns by -Angle: a step of -20 degrees raises Angle from 170
    // to 190, which is stored as -170.
    const float step = -20 * 0.017453292f;  // carries 170 past 180
    o.Rotate(o.placement, {0, 0, 0}, {0, 0, 0}, o.GetRotation(), step);
    EXPECT_NEAR(o.Angle, -170, 1e-3f);
    // The pivot is the origin, so the overlay also travels around it: Pos changes but stays 100
    // away, and on the ground.
    EXPECT_NEAR(std::hypot(o.Pos.x, o.Pos.z), 100, 1e-3f);
    EXPECT_EQ(o.Pos.y, 0);
}

TEST(OverlayDrawing, ShownInThePlanAlwaysInTheWalkthroughOnlyWhenAsked)
{
    // The function takes everything it needs as arguments, so no overlay or host is set up. The
    // first and fourth rows differ in the output flag alone: the plan is drawn for a print but not
    // among the walkthrough's frames. In live views it is the walkthrough flag that brings the
    // option into play.
    struct Case
    {
        int mode;
        bool output;
        int viewKind;
        bool walkthrough;
        bool show, drawn;
    } cases[] = {
        // Prints and screenshots: plan always, perspective only with the option.
        {2, true, 0, false, false, true},
        {2, true, 2, false, false, false},
        {2, true, 2, false, true, true},
        // The walkthrough's own frames.
        {2, false, 0, false, false, false},
        {2, false, 2, false, true, true},
        // Live views: while designing, and in the walkthrough only with the option.
        {1, false, 2, false, false, true},
        {1, false, 2, true, false, false},
        {1, false, 2, true, true, true},
        // Previews and thumbnails.
        {3, false, 2, false, false, false},
        {3, false, 2, false, true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Overlay::DrawsAsRegion(c.mode, c.output, c.viewKind, c.walkthrough, c.show), c.drawn)
            << c.mode << " " << c.output << " " << c.viewKind << " " << c.walkthrough << " " << c.show;
}

TEST(DwgShapeOptions, SavedLoadedAndCleaned)
{
    DwgShapeDlgOptions o;
    o.SrcVisible = false;
    o.DestExisting = false;
    o.DestName = L"Traced lines";
    o.UseDrawingColor = true;
    o.JoinLines = false;
    o.JoinTol = 1.5f;
    // The top bit is set, so the value is too large for a signed 32-bit number. It checks that the
    // colour is written and read as unsigned.
    o.Color = 0xFF102030;
    o.ContourLines = true;
    o.layers.push_back({L"A", true, 0, 0});
    // A very long name, to show that it is neither cut nor able to disturb the keys after it.
    o.layers.push_back({std::wstring(300, L'x'), false, 0, 0});
    PersistStream out;
    o.Save(out);
    const std::vector<std::wstring> keys = Keys(out.Text());
    // The whole list is compared, so an added key fails here too. The layers repeat the same N and
    // V keys, which tells them apart by order alone; NumLayers has to come before them and match
    // their count.
    const std::vector<std::wstring> expected{L"SrcVisible", L"DestExisting", L"DestName", L"UseDrawingColor",
                                             L"JoinLines",  L"JoinTol",      L"Color",    L"ContourLines",
                                             L"NumLayers",  L"N",            L"V",        L"N",
                                             L"V"};
    EXPECT_EQ(keys, expected);
    PersistStream in(out.Text());
    DwgShapeDlgOptions back;
    back.Load(in);
    EXPECT_FALSE(back.SrcVisible);
    EXPECT_FALSE(back.DestExisting);
    EXPECT_EQ(back.DestName, L"Traced lines");
    EXPECT_TRUE(back.UseDrawingColor);
    EXPECT_FALSE(back.JoinLines);
    EXPECT_EQ(back.JoinTol, 1.5f);
    EXPECT_EQ(back.Color, 0xFF102030u);
    EXPECT_TRUE(back.ContourLines);
    ASSERT_EQ(back.layers.size(), 2u);
    EXPECT_EQ(back.layers[1].name, std::wstring(300, L'x'));
    EXPECT_FALSE(back.layers[1].visible);

    // Missing keys: flags off, no name, tolerance and colour 0, no layers.
    PersistStream empty(std::wstring_view(L"Other=1\n"));
    DwgShapeDlgOptions bare;
    bare.Load(empty);
    EXPECT_FALSE(bare.SrcVisible);
    EXPECT_FALSE(bare.JoinLines);
    EXPECT_EQ(bare.JoinTol, 0.0f);
    EXPECT_EQ(bare.Color, 0u);
    EXPECT_TRUE(bare.layers.empty());

    EXPECT_EQ(DwgShapeDlgOptions::ClampJoinTol(20), 12.0f);
    EXPECT_EQ(DwgShapeDlgOptions::ClampJoinTol(-3), 0.0f);
    // A nan fails every comparison, so a plain minimum and maximum could let it through; it has to
    // come out as 0.
    EXPECT_EQ(DwgShapeDlgOptions::ClampJoinTol(NAN), 0.0f);
    EXPECT_EQ(DwgShapeDlgOptions::CleanLayerName(L"a/b:c"), L"abc");
    // Spaces inside the name stay, those at the ends go, including the ones left at an end once
    // the "?" is removed. A name made up of nothing but dropped characters and spaces comes out
    // empty, so callers must expect that.
    EXPECT_EQ(DwgShapeDlgOptions::CleanLayerName(L"  Site plan?  "), L"Site plan");
    EXPECT_EQ(DwgShapeDlgOptions::CleanLayerName(L"    "), L"");
    EXPECT_EQ(DwgShapeDlgOptions::CleanLayerName(L" *<>| "), L"");
}

TEST(OverlayPanel, DrawingRowsForDrawingsAloneAndTheirButtonsForOne)
{
    // The drawing rows need the whole selection to be drawings; the buttons need exactly one. In
    // the mixed case the drawing-size flag is on but does not lock the size, since its row is not
    // shown. In the last case no drawings out of none selected must not count as "all are
    // drawings".
    struct Case
    {
        int count, drawings, pdfs;
        bool useDrawingSize;
        bool shown, sizeFlagEnabled, buttonsEnabled, sizeEnabled, scaleEvenlyEnabled;
    } cases[] = {
        // Two drawings: the size flag on, the buttons shown but off.
        {2, 2, 0, false, true, true, false, true, false},
        // One drawing following its size: the size is the drawing's.
        {1, 1, 0, true, true, true, true, false, false},
        // A drawing and a picture: no drawing rows.
        {2, 1, 0, true, false, false, false, true, true},
        // A PDF page keeps its aspect.
        {1, 0, 1, false, false, false, false, true, false},
        // The defaults panel.
        {0, 0, 0, true, false, false, false, true, true},
    };
    for (const Case& c : cases) {
        const OverlayPropDlg::RowStates s =
            OverlayPropDlg::StatesFor(c.count, c.drawings, c.pdfs, c.useDrawingSize, false);
        EXPECT_EQ(s.drawingRowsShown, c.shown) << c.count << c.drawings << c.pdfs;
        EXPECT_EQ(s.useDrawingSizeEnabled, c.sizeFlagEnabled) << c.count << c.drawings << c.pdfs;
        EXPECT_EQ(s.layerButtonsEnabled, c.buttonsEnabled) << c.count << c.drawings << c.pdfs;
        EXPECT_EQ(s.sizeEnabled, c.sizeEnabled) << c.count << c.drawings << c.pdfs;
        EXPECT_EQ(s.scaleEvenlyEnabled, c.scaleEvenlyEnabled) << c.count << c.drawings << c.pdfs;
        EXPECT_TRUE(s.angleEnabled);
    }
    // The last argument alone decides about the angle row: it is on in all the cases above and off
    // here, where the overlay follows the compass.
    EXPECT_FALSE(OverlayPropDlg::StatesFor(1, 0, 0, false, true).angleEnabled);
}

TEST_F(OverlayTest, HidingTheLeftHalfShrinksTheOverlayAndKeepsTheRestInPlace)
{
    TempFolder folder;
    DxfText dxf;
    // Two crosses of equal size side by side, Left from x 0 to 100 and Right from 100 to 200. They
    // have the same height, so hiding one changes the drawing's width and its middle in x but not
    // in y.
    dxf.layers = {{"0", 7}, {"Left", 1}, {"Right", 3}};
    dxf.Line("Left", 0, 0, 0, 100, 100, 0);
    dxf.Line("Left", 0, 100, 0, 100, 0, 0);
    dxf.Line("Right", 100, 0, 0, 200, 100, 0);
    dxf.Line("Right", 100, 100, 0, 200, 0, 0);
    {
        // The inner block closes the file, so its text is on disk before the import reads it.
        std::ofstream out(folder / "halves.dxf", std::ios::binary);
        out << dxf.Text();
    }
    const std::wstring picture = FromNativePath((folder / "halves.bft").string());
    ASSERT_NE(WriteCadFileItem(FromNativePath((folder / "halves.dxf").string()), picture, -1, 1.0, nullptr), nullptr);

    // Created through App, which owns it, because the command must later cope with the overlay
    // being gone. It is destroyed through App as well, not with delete.
    auto* o = static_cast<Overlay*>(App::CreateControl(Overlay::kClassId));
    ASSERT_NE(o, nullptr);
    o->SetProperty(15, picture);
    o->Pos = {500, 0, 300};
    o->Rebuild();
    ASSERT_NE(o->Drawing(), nullptr);
    EXPECT_EQ(o->DocumentKind(), 2);
    // The list's size stands for "not found", and the check after the loop rejects it. The
    // position is looked up because the import may add or order layers in its own way.
    size_t left = o->layers.size();
    for (size_t i = 0; i < o->layers.size(); ++i)
        if (o->layers[i].name == L"Left")
            left = i;
    ASSERT_LT(left, o->layers.size());
    // Following the drawing's size, scaled 2:1 on the ground.
    const float drawnWidth = o->Drawing()->widthInches;
    EXPECT_NEAR(o->Width, drawnWidth, 1e-3f);
    // Turned off first: while the overlay follows the drawing, its size is the drawing's and a
    // doubled one would not last.
    o->UseDrawingSize = false;
    o->SetSize(2 * drawnWidth, 0);
    const float width = o->Width, length = o->Length;
    const Vec3 pos = o->Pos;

    // A changed copy goes to the command, so the overlay itself stays as it was until Do runs.
    DwgLayerArray hidden = o->layers;
    for (DwgLayer& l : hidden)
        l.visible = l.name != L"Left";
    SetDwgLayersCmd command(nullptr, *o, hidden);
    // Making the command already takes the scale between ground and drawing. The smaller drawing
    // is later laid out at this same scale, or what remains visible would change its size on the
    // ground.
    EXPECT_NEAR(command.scale, 2.0f, 1e-4f);
    command.Do();
    EXPECT_TRUE(command.done);
    // The right half remains: about half as wide, its middle a quarter of the old width on.
    EXPECT_LT(o->Width, 0.7f * width);
    EXPECT_GT(o->Width, 0.3f * width);
    // Pos is the middle, so for the right edge to stay put it must move by half the lost width.
    // With a width of 400 shrinking to 200 the middle moves by 100, a quarter of the old width.
    // Without the move the right half would slide to the left.
    EXPECT_NEAR(o->Pos.x - pos.x, (width - o->Width) / 2, 0.02f * width);
    EXPECT_NEAR(o->Pos.z, pos.z, 0.02f * width);
    EXPECT_FALSE(o->layers[left].visible);
    command.Undo();
    EXPECT_FALSE(command.done);
    // Compared exactly: Undo has to put back the stored size and place, as working them out again
    // from the scale could differ in the last digits.
    EXPECT_EQ(o->Width, width);
    EXPECT_EQ(o->Length, length);
    EXPECT_EQ(o->Pos.x, pos.x);
    EXPECT_EQ(o->Pos.z, pos.z);
    EXPECT_TRUE(o->layers[left].visible);

    // A gone overlay is skipped.
    App::DestroyControl(o);
    App::DeletePendingControls();
    command.Do();
    EXPECT_TRUE(command.done);
}

// A design's overlay whose picture carries a PDF that the PDF library never ends reading: the
// overlay is refused its document within the child's time and keeps its picture, the program
// goes on, and the same picture is not tried again until its file is replaced.
TEST_F(OverlayTest, ADocumentThatNeverEndsReadingLeavesThePictureAndIsNotTriedAgain)
{
    TempFolder folder;
    const std::wstring sound = FromNativePath((folder / "sound.bft").string());
    const std::wstring looping = FromNativePath((folder / "looping.bft").string());
    // Both files are built by the same helper and differ in the PDF alone. The sound one loading
    // as kind 1 shows that the file layout is right, so the refusal of the other is due to its
    // PDF.
    WritePdfPicture(folder / "sound.bft", SoundPdf());
    WritePdfPicture(folder / "looping.bft", PageTreeLoopPdf());

    auto* good = static_cast<Overlay*>(App::CreateControl(Overlay::kClassId));
    ASSERT_NE(good, nullptr);
    good->SetProperty(15, sound);
    good->Rebuild();
    EXPECT_EQ(good->DocumentKind(), 1);

    using Clock = std::chrono::steady_clock;
    auto* bad = static_cast<Overlay*>(App::CreateControl(Overlay::kClassId));
    ASSERT_NE(bad, nullptr);
    bad->SetProperty(15, looping);
    Clock::time_point start = Clock::now();
    bad->Rebuild();
    // This first try has to wait for the reading to be given up, so the limit leaves room for that
    // time and some overhead.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(13));
    EXPECT_EQ(bad->DocumentKind(), 0);
    EXPECT_EQ(bad->PictureName(), looping);

    // A different overlay with the same picture: the refusal is remembered for the picture, not
    // for the overlay that met it. One second for both rebuilds is far too short for another full
    // try.
    auto* again = static_cast<Overlay*>(App::CreateControl(Overlay::kClassId));
    ASSERT_NE(again, nullptr);
    again->SetProperty(15, looping);
    start = Clock::now();
    again->Rebuild();
    bad->Rebuild();
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(again->DocumentKind(), 0);

    // The file replaced by a sound one: read again, and its document taken.
    WritePdfPicture(folder / "looping.bft", SoundPdf());
    again->OnFileReplaced(MakeRelativePath(looping));
    again->Rebuild();
    EXPECT_EQ(again->DocumentKind(), 1);

    // The overlays belong to App and would otherwise outlive the test and its folder.
    for (Overlay* o : {good, bad, again})
        App::DestroyControl(o);
    App::DeletePendingControls();
}

// The project material list counts an overlay once under "Utility", named by its picture; its
// plan opacity follows the plan look's transparency when the view material is custom.
TEST(OverlayRows, MaterialListRowAndPlanOpacity)
{
    // A host that records the rows, so this test stands outside the fixture, whose host serves
    // pictures.
    MaterialRowsDesignHost list;
    ScopedHost<DesignHost> guard{list};
    Overlay overlay;
    overlay.surfaceMaterial.material3D.texture = L"data\\overlay\\site.jpg";
    overlay.AddToMaterialList();
    ASSERT_EQ(list.rows.size(), 1u);
    EXPECT_EQ(list.rows[0].category, 6068);
    EXPECT_EQ(list.rows[0].item, 6089);
    EXPECT_EQ(list.rows[0].description, L"data\\overlay\\site.jpg");
    // One piece, whatever the overlay's size.
    EXPECT_EQ(list.rows[0].quantity, 1.0f);

    struct Case
    {
        float transparency, planTransparency;
        bool custom, forPlan;
        float opacity;
    } cases[] = {
        {25, 60, false, true, 0.75f}, {25, 60, true, true, 0.4f},  {25, 60, true, false, 0.75f},
        {150, 0, false, true, 0.0f},  {-20, 0, false, true, 1.0f}, {std::nanf(""), 0, false, true, 1.0f},
    };
    for (const Case& c : cases) {
        // One overlay serves all the cases, so all three inputs are set on every turn and nothing
        // carries over.
        overlay.Transparency = c.transparency;
        overlay.surfaceMaterial.PlanTransp = c.planTransparency;
        overlay.surfaceMaterial.CustomView = c.custom;
        EXPECT_FLOAT_EQ(overlay.GetPlanOpacity(c.forPlan), c.opacity)
            << c.transparency << " " << c.planTransparency << " " << c.custom << " " << c.forPlan;
    }
}
