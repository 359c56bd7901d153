/*
 * Takes the movie command from its dialog to the closing message. The dialog's choices and the
 * current settings start a writer, and a loop then renders frame after frame while the global
 * simulation step is held at one movie frame. The walkthrough is stopped and the old step put back
 * before the writer finishes.
 */
#include "app/RunCreateMovie.h"

#include "app/App.h"
#include "core/FrameTiming.h"
#include "core/Log.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "objects/Object.h"
#include "platform/media/MovieWriter.h"
#include "platform/window/Dialog.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Wnd.h"
#include "settings/Settings.h"
#include "walkthrough/CreateMf.h"
#include "walkthrough/CreateMovieDlg.h"
#include "walkthrough/MovieDoneDlg.h"
#include "walkthrough/RoamCam.h"

int App::StartMediaFoundation()
{
    // Remembers the answer for the whole run: 0 is not asked yet, 1 is available, -1 is not. The
    // log line is thus written at most once.
    static int state = 0;
    if (state == 0) {
        state = media::MoviesAvailable() ? 1 : -1;
        if (state < 0)
            Log("%s: starting media foundation", "no MP4 muxer or H.264 encoder");
    }
    return state;
}

void RunCreateMovie(Wnd* mainFrame, Wnd* opener)
{
    // Asked before the dialog: the writer finds out again and fails the movie with its message.
    App::StartMediaFoundation();
    Wnd* parent = opener ? opener : mainFrame;
    CreateMovieDlg dialog(parent);
    if (dialog.DoModal(parent) != IDOK)
        return;
    Settings* settings = Settings::Current();
    Scene* scene = App::GetScene();
    if (!settings || !scene)
        return;
    CreateMf writer;
    RoamCam* path = nullptr;
    // An index outside the list leaves the path null, and Begin is called all the same.
    if (dialog.cameraIndex >= 0 && dialog.cameraIndex < int(dialog.cameraHandles.size()))
        path = static_cast<RoamCam*>(Object::FromHandle(dialog.cameraHandles[size_t(dialog.cameraIndex)]));
    const int size[2] = {settings->MovieRes[0], settings->MovieRes[1]};
    // A path deleted while the dialog was open comes back as none: the writer refuses it.
    const bool begun = writer.Begin(parent, path, dialog.fileName, settings->MovieFormat, settings->MovieType,
                                    settings->MovieBitrate, size, settings->MovieFps);
    RecordMovie(mainFrame, writer, begun, scene);
}

void RecordMovie(Wnd* mainFrame, CreateMovie& writer, bool begun, Scene* scene)
{
    if (begun && !writer.failed) {
        // The design moves by exactly one movie frame per frame, however long a frame takes.
        const float savedStep = SimDt;
        // At 25 frames a second the step is 0.04, so 50 frames move the clock by 2 seconds.
        SimDt = 1.0f / writer.frameRate;
        if (scene)
            scene->StartWalkthrough(true);
        for (writer.frameIndex = 0; writer.frameIndex < writer.frameCount; ++writer.frameIndex) {
            writer.RenderNextFrame();
            // Leaves before the clock moves on, but still passes through the restoring steps
            // below.
            if (writer.failed)
                break;
            ++FrameCount;
            SimTime += SimDt;
        }
        if (scene)
            scene->StopWalkthrough();
        SimDt = savedStep;
        writer.Finish();
    }
    WindowHandle owner = mainFrame ? mainFrame->Handle() : nullptr;
    // Tested again after Finish, so a failure noted by then also prevents the finished-movie
    // dialog.
    if (begun && !writer.failed) {
        MovieDoneDlg done(mainFrame, &writer);
        done.DoModal(mainFrame);
    } else if (!writer.canceled) {
        App::ErrorBoxRes(10292, {}, owner);
    }
}
