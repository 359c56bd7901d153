// The 3D view label: its keys as the tool's defaults make them, older documents, the picture
// sizes of its frame, and the points that may be deleted.
#include "plan/dimensions/Cad3DLabel.h"

#include "core/StringTable.h"
#include "document/PersistStream.h"
#include "objects/properties/PropList.h"
#include "platform/window/WindowHandle.h"
#include "render/Device.h"
#include "render/RText.h"
#include "shape/Curve.h"
#include "shape/ShapeEditRecords.h"
#include "shape/SubObjectId.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Cad3DLabels : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(StartWindowSystem());
        StringTable::LoadProgram("designer");
        Cad3DLabel::InitDefaultProps();
    }
    static void TearDownTestSuite() { StopWindowSystem(); }

    // Leader from (0, 0, 0) through (100, 0, 0), frame at (200, 0, 50), camera 24 towards -z.
    static void Place(Cad3DLabel& label, size_t leaderPoints = 2)
    {
        std::vector<Vec3> points = {{0, 0, 0}, {100, 0, 0}, {150, 0, 20}};
        points.resize(leaderPoints);
        points.push_back({200, 0, 50});
        points.push_back({0, 0, -24});
        label.Setup(points, std::vector<int>(points.size(), 0));
    }
    static std::vector<std::wstring> Lines(Cad3DLabel& label)
    {
        PersistStream out;
        label.Save(out);
        std::vector<std::wstring> lines;
        const std::wstring text = out.Text();
        for (size_t at = 0; at < text.size();) {
            const size_t end = text.find(L"\r\n", at);
            lines.push_back(text.substr(at, end - at));
            at = end == std::wstring::npos ? text.size() : end + 2;
        }
        return lines;
    }
};

} // namespace

TEST_F(Cad3DLabels, TheToolsDefaultsGiveTheseKeysInThisOrder)
{
    Cad3DLabel label;
    Place(label);
    const std::vector<std::wstring> lines = Lines(label);
    auto at = [&](const std::wstring& line) {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == line || (line.back() == L'=' && lines[i].rfind(line, 0) == 0))
                return int(i);
        return -1;
    };
    const wchar_t* ordered[] = {L"Version=100",  L"ShapeType=1",          L"ArrowName=",   L"ArrowSize=24",
                                L"LineStyle=1,0.1000,1,C4278190080",       L"Size=240,180.004501",
                                L"Angle=0",      L"TextAlign=4",          L"TextHeight=36", L"NumBytes=",
                                L"EnableDof=0",  L"DofStart=0",           L"DofRange=0",   L"DofBlur=0",
                                L"Elevation=72", L"Heading=0",            L"Pitch=0",      L"PrintStyle=0",
                                L"TextPadding=20"};
    int previous = -1;
    for (const wchar_t* line : ordered) {
        const int i = at(line);
        EXPECT_GT(i, previous) << std::wstring(line).size() << " " << i;
        previous = i;
    }
    // The caption reads "Text" when the tool gives none.
    std::wstring plain;
    label.Text->GetPlainText(plain);
    EXPECT_EQ(plain, L"Text");
    EXPECT_EQ(label.shape.minPoints, 3);
}

TEST_F(Cad3DLabels, OlderPrintStylesAndUnknownFrameKindsLoadAsTheirNewValues)
{
    const struct
    {
        int stored, loaded;
    } styles[] = {{6, 2}, {4, 0}, {5, 1}, {7, 3}};
    for (const auto& s : styles) {
        Cad3DLabel label;
        PersistStream in(L"Index=-1\r\nMagic=0\r\nRenderPriority=318767104\r\nVersion=0\r\nShapeType=5\r\nSize=240,180\r\n"
                         L"Text=Old\bView\r\nPrintStyle=" +
                         std::to_wstring(s.stored) + L"\r\n");
        label.Load(in);
        EXPECT_EQ(label.PrintStyle, s.loaded) << s.stored;
        EXPECT_EQ(label.ShapeType, 0);
        std::wstring plain;
        label.Text->GetPlainText(plain);
        EXPECT_EQ(plain, L"Old\nView");
        // A legacy caption without a colour is black, not invisible.
        EXPECT_EQ(label.Text->GetColor(), 0xFF000000u);
    }
}

TEST_F(Cad3DLabels, PictureSizesFollowTheFrame)
{
    const struct
    {
        float w, d;
        int screen[2], printed[2];
    } cases[] = {
        {240, 180.0045f, {512, 384}, {2048, 1536}}, {1200, 600, {2048, 1024}, {4096, 2048}},
        {600, 1200, {1024, 2048}, {2048, 4096}},    {800, 600, {1024, 768}, {2048, 1536}},
        {599, 599, {512, 512}, {2048, 2048}},       {3000, 100, {2048, 68}, {4096, 137}},
        // A frame under 1 in deep counts as 1 for its aspect.
        {100, 0.5f, {512, 5}, {2048, 20}},
    };
    for (const auto& c : cases) {
        int32_t size[2];
        Cad3DLabel::PictureSize(c.w, c.d, false, size);
        EXPECT_EQ(size[0], c.screen[0]) << c.w << " x " << c.d;
        EXPECT_EQ(size[1], c.screen[1]) << c.w << " x " << c.d;
        Cad3DLabel::PictureSize(c.w, c.d, true, size);
        EXPECT_EQ(size[0], c.printed[0]) << c.w << " x " << c.d;
        EXPECT_EQ(size[1], c.printed[1]) << c.w << " x " << c.d;
    }
}

// The picture is rendered for the interactive view, or at the printing sizes for a print; the
// renderer's state alone (no graphics device) says which.
TEST_F(Cad3DLabels, TheViewIsRenderedForTheScreenOrForPrinting)
{
    Cad3DLabel label;
    Place(label);
    Device device;
    label.Rebuild(); // unselected, not printing: the frame measured, nothing rendered
    EXPECT_EQ(label.LastRenderPurpose, 0u);
    const struct
    {
        bool printing;
        uint32_t purpose;
        int32_t size[2];
    } cases[] = {{false, 0x200, {512, 384}}, {true, 0x2, {2048, 1536}}};
    for (const auto& c : cases) {
        device.printing = c.printing;
        label.RenderView();
        EXPECT_EQ(label.LastRenderPurpose, c.purpose) << "printing " << c.printing;
        EXPECT_EQ(label.LastPictureSize[0], c.size[0]) << "printing " << c.printing;
        EXPECT_EQ(label.LastPictureSize[1], c.size[1]) << "printing " << c.printing;
    }
}

TEST_F(Cad3DLabels, OnlyLeaderPointsAreDeletedAndThreePointsStay)
{
    const struct
    {
        size_t leader;
        int index; // the point asked for
        size_t left;
    } cases[] = {
        {1, 0, 3}, // the only leader point: the label would be left with two
        {2, 0, 3}, // a leader point of two: goes
        {2, 2, 4}, // the frame centre: stays
        {2, 3, 4}, // the camera point: stays
        {3, 1, 4},
    };
    for (const auto& c : cases) {
        Cad3DLabel label;
        Place(label, c.leader);
        const int id = SubObjectId::Make(c.index, 0, 0);
        std::vector<PointDeleteRecord> records;
        label.DeleteShapePoints({id}, records);
        ASSERT_FALSE(label.shape.curves.empty());
        EXPECT_EQ(label.shape.curves[0]->points.size(), c.left) << c.leader << " " << c.index;
    }
}
