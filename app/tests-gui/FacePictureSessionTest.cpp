// A face of a custom model takes a picture from the library browser in the running program, on a
// real X server (xvfb-run), through the program's own start-up: a click on the panel's Material
// thumbnail opens the browser, a picture chosen there with OK goes to the picked face, and the
// thumbnail then shows that picture, as the X server draws it.
#include "app/App.h"
#include "app/AppWin.h"
#include "app/tests-gui/EmptyLot.h"
#include "catalog/CustomModel.h"
#include "catalog/CustomModelPropDlg.h"
#include "catalog/PreviewWindow.h"
#include "catalog/tests/BoxModelFile.h"
#include "catalog/browser/ArtBrowser.h"
#include "core/TextCompare.h"
#include "platform/window/ScriptedInput.h"
#include "platform/window/WindowMessages.h"
#include "tools/ToolMgr.h"
#include "ui/UITexture.h"
#include "ui/UiTheme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr float kLot = 1200;
// "Lap Siding", a picture of the face's browser: a tinted picture, which the texture loader
// makes from data\building\wall2\lap.jpg and which lies on no disk.
const std::wstring kChosen = L"data\\building\\wall2\\lap_$Ta5b8c6.jpg";


ArtBrowser* OpenBrowser()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return nullptr;
    const QRect r = modal->geometry();
    Wnd* w = Wnd::FromScreenPoint({r.center().x(), r.center().y()});
    while (w && !dynamic_cast<ArtBrowser*>(w))
        w = w->GetParent();
    return dynamic_cast<ArtBrowser*>(w);
}

// The share of the window's pixels, as the X server shows them, that are far from the colour.
double FarFromColour(Wnd& wnd, uint32_t colour)
{
    const Rect client = wnd.GetClientRect();
    const Point origin = wnd.ClientToScreen({client.left, client.top});
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 0;
    const QImage shown =
        screen->grabWindow(0, origin.x, origin.y, client.Width(), client.Height()).toImage().convertToFormat(QImage::Format_RGB32);
    const int r = int(colour & 0xFF), g = int((colour >> 8) & 0xFF), b = int((colour >> 16) & 0xFF);
    int far = 0, seen = 0;
    // The frame's outer pixels are the row's lines, not the picture.
    for (int y = 3; y < shown.height() - 3; ++y)
        for (int x = 3; x < shown.width() - 3; ++x) {
            const QRgb p = shown.pixel(x, y);
            ++seen;
            far += std::abs(qRed(p) - r) + std::abs(qGreen(p) - g) + std::abs(qBlue(p) - b) > 24;
        }
    return seen ? double(far) / seen : 0;
}

} // namespace

TEST(FacePictureSession, TheMaterialThumbnailShowsThePictureAFaceTookFromTheBrowser)
{
    Scene* scene = StartOnEmptyLot(kLot, StartFrame::FirstStart);
    ASSERT_NE(scene, nullptr);
    AppWin* frame = AppWin::Current();
    ASSERT_NE(frame, nullptr);
    ScriptedInput input;

    auto* model = static_cast<CustomModel*>(App::CreateControl(CustomModel::kClassId));
    ASSERT_NE(model, nullptr);
    model->SetMeshes(BoxMeshes({-30, 0, -30, 30, 60, 30}, PlainMaterial(0.5f, 0.5f, 0.5f)));
    model->Place({kLot / 2, 0, kLot / 2}, 0);
    scene->AddObject(model);
    RunFrames(200);
    ToolMgr::Current()->SetTool(ToolMgr::kSelectTool);
    scene->SetSelection({model});
    RunFrames(300);
    auto* panel = dynamic_cast<CustomModelPropDlg*>(frame->GetPropertyPanel());
    ASSERT_NE(panel, nullptr);

    // Edit Polygons, and one face picked.
    panel->OnControlChanged(41);
    ASSERT_EQ(model->editMode, 2);
    model->ToggleSubObjectSelected(0, true);
    panel->Refresh();
    RunFrames(200);
    auto* material = dynamic_cast<UITexture*>(panel->FindControl(23));
    ASSERT_NE(material, nullptr);
    ASSERT_TRUE(material->IsEnabled());
    while (material->thumbnail->GetWindowRect().top < 0 && panel->ScrollByWheel(1))
        RunFrames(20);
    while (material->thumbnail->GetWindowRect().bottom > panel->GetClientRect().bottom && panel->ScrollByWheel(-1))
        RunFrames(20);

    // The browser: the picture chosen, OK.
    bool opened = false;
    QTimer poll;
    poll.setInterval(200);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (ArtBrowser* browser = OpenBrowser(); browser && !opened) {
            opened = true;
            browser->SelectItem(kChosen);
            browser->SendMessage(WM_COMMAND, MakeWParam(IDOK, 0), 0);
        }
    });
    poll.start();
    Wnd* thumbnail = material->thumbnail.get();
    input.MoveTo(thumbnail, {5, 5});
    input.Click(thumbnail, {5, 5});
    QElapsedTimer waited;
    waited.start();
    while (!opened && waited.elapsed() < 15000)
        RunFrames(100);
    poll.stop();
    if (ArtBrowser* browser = OpenBrowser())
        browser->SendMessage(WM_COMMAND, MakeWParam(IDCANCEL, 0), 0);
    ASSERT_TRUE(opened) << "the picture browser did not open";
    RunFrames(1000);

    // The face has the picture, and the row shows it.
    ASSERT_FALSE(model->tris.empty());
    EXPECT_TRUE(EqualNoCase(model->tris[0]->TextureName(), kChosen))
        << "the face has no picture";
    material = dynamic_cast<UITexture*>(panel->FindControl(23));
    ASSERT_NE(material, nullptr);
    EXPECT_TRUE(material->IsEnabled()) << "the Material row is off with a face still picked";
    EXPECT_TRUE(EqualNoCase(material->Path(), kChosen)) << "the Material row does not hold the chosen picture";
    EXPECT_FALSE(material->thumbnail->ShownPicture().IsNull()) << "the thumbnail has no picture";
    input.MoveTo(frame, {0, 0});
    RunFrames(300);
    EXPECT_GT(FarFromColour(*material->thumbnail, UiColors().BackColor), 0.5) << "the thumbnail is drawn blank";

    // The edit is not to be saved: no question holds the close.
    scene->modified = false;
    App::RequestClose();
    EXPECT_EQ(App::Run(), 0);
}
