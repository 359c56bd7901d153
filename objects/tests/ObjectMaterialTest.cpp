// Object and view materials: their rows, the texture matrix, the copy text, undo, the keys they
// save, and numbers from outside that must not reach the matrix.
#include "catalog/ResourceInfoDb.h"
#include "document/PersistStream.h"
#include "document/tests/DataFolders.h"
#include "objects/ObjectMaterial.h"
#include "objects/ViewMaterial.h"
#include "objects/properties/PropList.h"
#include "render/TextureInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <string>

namespace {

// Rows are addressed as the base id plus a row number; a base other than zero shows up a row
// number used without it.
constexpr int kBase = 40;

// The texture table is shared by the whole process, so it is emptied before and after each test;
// otherwise the picture sizes given here would leak into other tests.
class ObjectMaterialTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TextureInfoTable::Get().Clear();
        // Pictures the catalogue describes: one repeat of brick is 72 by 36 inches.
        TextureInfo* brick = TextureInfoTable::Get().Add(L"data\\region\\brick.jpg");
        brick->width = 72;
        brick->height = 36;
        TextureInfo* slate = TextureInfoTable::Get().Add(L"data\\region\\slate.jpg");
        slate->width = 48;
        slate->height = 48;
        material.baseId = kBase;
    }
    void TearDown() override { TextureInfoTable::Get().Clear(); }

    std::wstring Get(const ObjectMaterial& m, int row) const
    {
        std::wstring text;
        m.GetProp(kBase + row, text, nullptr);
        return text;
    }
    // A broken size, angle or offset can end up in different elements, so the whole matrix is
    // looked at.
    static bool MatrixFinite(const Mat4& m)
    {
        for (float v : m.m)
            if (!std::isfinite(v))
                return false;
        return true;
    }

    ObjectMaterial material;
};

} // namespace

TEST_F(ObjectMaterialTest, TheMatrixCarriesSizeAspectAngleAndOffset)
{
    // Without a picture the repeat is 36 inches.
    material.UpdateUVTransform();
    EXPECT_FLOAT_EQ(material.size, 36);
    EXPECT_FLOAT_EQ(material.uvTransform.m[0], 1);
    EXPECT_FLOAT_EQ(material.uvTransform.m[5], -1);

    ObjectMaterial brick;
    brick.baseId = kBase;
    brick.SetFromText(L"data\\region\\brick.jpg");
    brick.UpdateUVTransform();
    // The size defaults to the picture's width, 72. The scale across is 36 / 72 = 0.5; the height
    // of one repeat follows the picture's aspect, 72 * 36 / 72 = 36, so the scale down is 36 / 36
    // = 1, with its sign turned.
    EXPECT_FLOAT_EQ(brick.size, 72);
    EXPECT_FLOAT_EQ(brick.uvTransform.m[0], 0.5f);
    EXPECT_FLOAT_EQ(brick.uvTransform.m[5], -1);

    // Offsets are percentages of a repeat: 50 gives 0.5. SetProp updates the matrix itself, with
    // no call to UpdateUVTransform.
    brick.SetProp(kBase + 3, L"50", nullptr);
    EXPECT_FLOAT_EQ(brick.uvTransform.m[12], 0.5f);
    // A quarter turn moves the scale from the first element to the second. The cosine of 90
    // degrees is not exactly zero in floating point, hence the tolerance, and the absolute value
    // leaves the direction of the turn open.
    brick.SetProp(kBase + 2, L"90", nullptr);
    EXPECT_NEAR(brick.uvTransform.m[0], 0, 1e-4);
    EXPECT_NEAR(std::fabs(brick.uvTransform.m[1]), 1, 1e-4);
}

TEST_F(ObjectMaterialTest, RowsFollowTheBaseIdAndTheRowFlags)
{
    // Bit 1 shows the offset row and bit 2 shows rows 5 to 8. With flags 1, row 3 is visible and 5
    // to 8 are hidden. Hidden rows stay in the list, so there are nine whatever the flags.
    for (int flags : {0, 1, 2, 3}) {
        material.RowFlags = flags;
        PropList rows;
        material.GetProps(rows);
        ASSERT_EQ(rows.size(), 9u);
        EXPECT_EQ(rows.Find(kBase)->type, 5);
        EXPECT_EQ(rows.Find(kBase)->int2, 2);
        EXPECT_FALSE(rows.Find(kBase + 1)->IsHiddenForGood());
        EXPECT_EQ(rows.Find(kBase + 3)->IsHiddenForGood(), !(flags & 1)) << flags;
        for (int row = 5; row <= 8; ++row)
            EXPECT_EQ(rows.Find(kBase + row)->IsHiddenForGood(), !(flags & 2)) << flags << " " << row;
    }
    // The valid ids run from the base to the base plus 8; one on either side is answered with
    // false.
    EXPECT_FALSE(material.SetProp(kBase + 9, L"1", nullptr));
    EXPECT_FALSE(material.SetProp(kBase - 1, L"1", nullptr));
    std::wstring text;
    EXPECT_FALSE(material.GetProp(kBase + 9, text, nullptr));
}

TEST_F(ObjectMaterialTest, CopyTextCarriesEverythingAndUndoPutsItBack)
{
    material.SetFromText(L"data\\region\\brick.jpg");
    material.SetProp(kBase + 1, L"30", nullptr);
    material.SetProp(kBase + 2, L"15", nullptr);
    material.SetProp(kBase + 3, L"10", nullptr);
    material.SetProp(kBase + 4, L"20", nullptr);
    material.SetProp(kBase + 5, L"0", nullptr);
    material.SetProp(kBase + 6, L"11", nullptr);
    material.SetProp(kBase + 7, L"22", nullptr);
    material.SetProp(kBase + 8, L"33", nullptr);
    // The word "copy" goes in and the joined text comes out in the same string. Its order is not
    // that of the rows: the angle, 15, comes before the size, 30, although size is row 1 and angle
    // row 2.
    std::wstring copy = L"copy";
    PropUndoData undo;
    material.GetProp(kBase, copy, &undo);
    EXPECT_EQ(copy, L"data\\region\\brick.jpg?2?15.000000?30.000000?10.000000?20.000000?0?11.000000?22.000000?"
                    L"33.000000");
    // An assertion that ends the test, since the next line indexes this entry. Its 29 bytes match
    // seven floats of four bytes and one byte for the flag.
    ASSERT_GT(undo.size(), ObjectMaterial::kUndoEntry);
    EXPECT_EQ(undo[ObjectMaterial::kUndoEntry].size(), 29u);

    ObjectMaterial other;
    other.baseId = kBase;
    // Setting the picture row to a copy text sets the other values too, so this material gets size
    // 30 instead of brick's 72.
    other.SetProp(kBase, copy, nullptr);
    EXPECT_EQ(other.texture, L"data\\region\\brick.jpg");
    EXPECT_FLOAT_EQ(other.size, 30);
    EXPECT_FLOAT_EQ(other.angle, 15);
    EXPECT_FLOAT_EQ(other.offsetY, 20);
    EXPECT_FALSE(other.defaultRender);
    EXPECT_FLOAT_EQ(other.Glow, 33);

    // A plain path of another picture resets the size to that picture's width; the same file
    // name keeps it.
    material.SetProp(kBase, L"data\\region\\slate.jpg", nullptr);
    EXPECT_FLOAT_EQ(material.size, 48);
    material.SetProp(kBase + 1, L"20", nullptr);
    // The folder, the case and the extension all differ, yet it counts as the same file name, so
    // the size stays 20.
    material.SetProp(kBase, L"data\\other\\SLATE.png", nullptr);
    EXPECT_FLOAT_EQ(material.size, 20);

    // Undo of the picture change: the old picture with every value as it was.
    material.SetProp(kBase, L"data\\region\\brick.jpg", &undo);
    EXPECT_EQ(material.texture, L"data\\region\\brick.jpg");
    EXPECT_FLOAT_EQ(material.size, 30);
    EXPECT_FLOAT_EQ(material.angle, 15);
    EXPECT_FLOAT_EQ(material.offsetX, 10);
    EXPECT_FLOAT_EQ(material.Smoothness, 22);
    EXPECT_FALSE(material.defaultRender);
}

TEST_F(ObjectMaterialTest, BrokenNumbersKeepTheOldValue)
{
    material.SetFromText(L"data\\region\\brick.jpg");
    // A size other than brick's own 72 tells a kept value from one reset to the default.
    material.SetProp(kBase + 1, L"30", nullptr);
    for (const wchar_t* bad : {L"nan", L"NaN", L"inf", L"-inf", L"1e999", L"", L"abc"}) {
        // Row 5 is left out because it is a flag, not a number. SetProp still returns true: the
        // row is known, only its value is not taken. "1e999" is in the list because it is too
        // large for a float or a double.
        for (int row : {1, 2, 3, 4, 6, 7, 8})
            EXPECT_TRUE(material.SetProp(kBase + row, bad, nullptr));
        EXPECT_FLOAT_EQ(material.size, 30) << bad;
        EXPECT_FLOAT_EQ(material.angle, 0) << bad;
        // Smoothness has not been set in this test, so 40 is the value a new material starts with.
        EXPECT_FLOAT_EQ(material.Smoothness, 40) << bad;
        EXPECT_TRUE(MatrixFinite(material.uvTransform)) << bad;
    }
    // A pasted copy text with a broken value keeps that value and takes the others.
    material.SetProp(kBase, L"data\\region\\brick.jpg?2?nan?inf?5?6?1?7?8?9", nullptr);
    EXPECT_FLOAT_EQ(material.size, 30);
    EXPECT_FLOAT_EQ(material.angle, 0);
    EXPECT_FLOAT_EQ(material.offsetX, 5);
    EXPECT_TRUE(MatrixFinite(material.uvTransform));
    // So does undo data with broken floats or too few bytes.
    PropUndoData undo(ObjectMaterial::kUndoEntry + 1);
    // The length is right but every float is broken: four bytes of 0xFF read as a float are a NaN.
    undo[ObjectMaterial::kUndoEntry].assign(29, 0xFF);
    material.SetProp(kBase, L"data\\region\\brick.jpg", &undo);
    EXPECT_FLOAT_EQ(material.size, 30);
    // Three bytes are too few for even one float.
    undo[ObjectMaterial::kUndoEntry].assign(3, 0);
    material.SetProp(kBase, L"data\\region\\brick.jpg", &undo);
    EXPECT_FLOAT_EQ(material.size, 30);
    EXPECT_TRUE(MatrixFinite(material.uvTransform));
    // And keys read from a design.
    PersistStream in(L"Version=202\r\nMaterial=data\\region\\brick.jpg\r\nMatSize=nan\r\nMatAngle=inf\r\n"
                     L"MatOffset=1,nan\r\nDefaultRender=0\r\nPbr=1,nan,3\r\n");
    // Number lists are taken whole or not at all: "1,nan" does not give an offset of 1, and
    // "1,nan,3" leaves the smoothness at the 8 pasted above.
    material.Load(in);
    EXPECT_FLOAT_EQ(material.size, 30);
    EXPECT_FLOAT_EQ(material.angle, 0);
    EXPECT_FLOAT_EQ(material.offsetX, 0);
    EXPECT_FLOAT_EQ(material.Smoothness, 8);
    EXPECT_FALSE(material.defaultRender);
    EXPECT_TRUE(MatrixFinite(material.uvTransform));
}

TEST_F(ObjectMaterialTest, KeysRoundTripAndOlderVersionsReadTheirShininess)
{
    material.SetFromText(L"data\\region\\brick.jpg?2?10?30?1.5?2.5?0?5?60?7");
    material.UpdateUVTransform();
    PersistStream out;
    material.Save(out);
    EXPECT_EQ(out.Text(), L"Version=202\r\nMaterial=data\\region\\brick.jpg\r\nMatSize=30\r\nMatAngle=10\r\n"
                          L"MatOffset=1.5,2.5\r\nDefaultRender=0\r\nPbr=5,60,7\r\n");
    // The base id is not set here, because the saved keys do not depend on it.
    ObjectMaterial back;
    PersistStream in(out.Text());
    back.Load(in);
    EXPECT_EQ(back.texture, L"data\\region\\brick.jpg");
    EXPECT_FLOAT_EQ(back.size, 30);
    EXPECT_FLOAT_EQ(back.offsetY, 2.5f);
    EXPECT_FLOAT_EQ(back.Smoothness, 60);
    EXPECT_FALSE(back.defaultRender);

    // Version 201 has no Pbr key, so the smoothness comes from Shininess: 3 gives 60, 4 gives 100
    // and 9 gives 0. Without the key it is 40, as in a new material.
    struct Case
    {
        const wchar_t* keys;
        float smoothness;
    } cases[] = {
        {L"Version=201\r\nMaterial=a.jpg\r\nShininess=3\r\nEnableBump=1\r\n", 60},
        {L"Version=201\r\nMaterial=a.jpg\r\n", 40},
        {L"Version=201\r\nMaterial=a.jpg\r\nShininess=4\r\n", 100},
        {L"Version=201\r\nMaterial=a.jpg\r\nShininess=9\r\n", 0},
    };
    for (const Case& c : cases) {
        // A new material for each case, so that no value is left over from the case before.
        ObjectMaterial old;
        PersistStream keys(c.keys);
        old.Load(keys);
        EXPECT_FLOAT_EQ(old.Smoothness, c.smoothness) << c.keys;
        EXPECT_TRUE(old.defaultRender);
    }
}

TEST_F(ObjectMaterialTest, ViewMaterialPlanFollowsThePerspectiveUnlessCustom)
{
    ViewMaterial view;
    // With base 100, the custom flag is 100, the perspective material has rows 102 to 110, the
    // plan material 111 to 119, the plan transparency is 120 and the line style 121: 22 rows with
    // 101.
    view.SetBaseId(100);
    PropList rows;
    view.GetProps(rows);
    EXPECT_EQ(rows.size(), 22u);
    EXPECT_EQ(rows.Find(101)->type, 21);
    EXPECT_EQ(rows.Find(101)->params, L"5104,5105");
    EXPECT_EQ(rows.Find(111)->int2, 3);
    EXPECT_EQ(rows.Find(121)->value, L"1,0.1000,1,C4278190080");

    // Row 103 is the perspective size. While the view is not custom, the plan follows it; once row
    // 100 is 1, setting 60 leaves the plan at 48, and row 112 changes the plan alone.
    view.SetProp(103, L"48", nullptr);
    EXPECT_FLOAT_EQ(view.planMaterial.size, 48);
    view.SetProp(100, L"1", nullptr);
    EXPECT_TRUE(view.CustomView);
    view.SetProp(103, L"60", nullptr);
    EXPECT_FLOAT_EQ(view.material3D.size, 60);
    EXPECT_FLOAT_EQ(view.planMaterial.size, 48);
    view.SetProp(112, L"24", nullptr);
    EXPECT_FLOAT_EQ(view.material3D.size, 60);
    // As with a material's own rows, a broken number is accepted as a call but leaves the value as
    // it was.
    EXPECT_TRUE(view.SetProp(120, L"nan", nullptr));
    EXPECT_FLOAT_EQ(view.PlanTransp, 0);
    EXPECT_FALSE(view.SetProp(122, L"1", nullptr));

    PersistStream out;
    view.Save(out);
    const std::wstring text = out.Text();
    // The view writes its own version and then the material's, so two Version keys follow each
    // other and a reader has to take them in this order.
    EXPECT_NE(text.find(L"Version=100\r\nPlanView=1\r\nVersion=202\r\n"), std::wstring::npos);
    EXPECT_NE(text.find(L"CustomView=1\r\nPlanTransp=0\r\nPlanLineStyle=1,0.1000,1,C4278190080\r\n"),
              std::wstring::npos);
    ViewMaterial back;
    back.SetBaseId(100);
    PersistStream in(text);
    back.Load(in);
    EXPECT_TRUE(back.CustomView);
    EXPECT_FLOAT_EQ(back.planMaterial.size, 24);
    EXPECT_FLOAT_EQ(back.material3D.size, 60);

    // Keys from before the plan look: the plan takes the perspective picture.
    ViewMaterial old;
    old.HasTransparency = false;
    // Starting from 50 shows that reading such keys sets the transparency to 0, and does not
    // merely leave it alone.
    old.PlanTransp = 50;
    PersistStream keys(L"Version=202\r\nMaterial=data\\region\\brick.jpg\r\n");
    old.Load(keys);
    EXPECT_FALSE(old.CustomView);
    EXPECT_EQ(old.planMaterial.texture, L"data\\region\\brick.jpg");
    EXPECT_FLOAT_EQ(old.PlanTransp, 0);
}

TEST_F(ObjectMaterialTest, ClassDefaultsOfAViewMaterial)
{
    PropList defaults;
    ViewMaterial::AddDefaultProps(10, L"data\\region\\brick.jpg", L"#material,data\\region\\", L"Surface",
                                  L"Surfaces", defaults, 7, nullptr, nullptr, 0x30);
    EXPECT_EQ(defaults.ValueOf(10), L"0");
    EXPECT_EQ(defaults.ValueOf(12), L"data\\region\\brick.jpg");
    EXPECT_EQ(defaults.ValueOf(21), L"data\\region\\brick.jpg");
    EXPECT_EQ(defaults.Find(21)->int2, 3);
    EXPECT_EQ(std::wcstof(defaults.ValueOf(30).c_str(), nullptr), 0.0f);
    EXPECT_EQ(defaults.Find(30)->type, 4);
    EXPECT_EQ(defaults.ValueOf(31), L"1,0.1000,1,C4278190080");
    // No default is listed for the size row, so applying the defaults takes the size from the
    // picture, 72 for brick.
    EXPECT_EQ(defaults.Find(13), nullptr);

    ViewMaterial view;
    view.SetBaseId(10);
    view.ApplyProps(defaults);
    EXPECT_EQ(view.material3D.texture, L"data\\region\\brick.jpg");
    EXPECT_EQ(view.planMaterial.texture, L"data\\region\\brick.jpg");
    EXPECT_FLOAT_EQ(view.material3D.size, 72);
    EXPECT_FALSE(view.CustomView);
}

// The catalogue names a plan variant of a picture in its "_Plan" column: the plan look takes it
// whether the plan look is custom or not.
TEST_F(ObjectMaterialTest, ThePlanLookTakesTheCataloguesPlanVariant)
{
    DataFolders folders;
    folders.WriteProgramFile("data/region/region.inf", "Filename\tDisplayName\tNote\t_Plan\n"
                                                       "brick.jpg\tBrick\tred\tbrick_plan.jpg\n");
    ResourceInfoDb db;
    // The catalogue is read from the file written above, so the file has to exist before Load.
    db.Load();
    ResourceInfoDb::SetInstance(&db);
    for (const wchar_t* custom : {L"0", L"1"}) {
        ViewMaterial view;
        view.SetBaseId(100);
        view.SetProp(100, custom, nullptr);
        view.SetProp(102, L"data\\region\\brick.jpg", nullptr);
        EXPECT_EQ(view.material3D.texture, L"data\\region\\brick.jpg");
        // The plan texture is the column's text as it stands, without the folder of the
        // perspective picture.
        EXPECT_EQ(view.planMaterial.texture, L"brick_plan.jpg") << custom;
    }
    // The instance is a plain pointer to a local object and must be cleared before db goes out of
    // scope. The checks in the loop are EXPECT, which do not return early, so a failed one still
    // reaches this line.
    ResourceInfoDb::SetInstance(nullptr);
}
