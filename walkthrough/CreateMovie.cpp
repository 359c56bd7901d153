/*
 * Renders a camera path frame by frame into pixelBuffer for a derived class to encode, and looks
 * after progress, cancelling and delivery of the file. The derived Begin must set tempFile before
 * calling Begin here; then each RenderNextFrame draws the frame named by frameIndex and passes it
 * to the virtual WriteFrame, and Finish copies tempFile to targetFile and cleans up. Flat movies
 * go through frameTarget, panoramas through sceneCube, and both end in ConvertPixels. Cancelling
 * and errors meet in the failed flag, which stops further frames and keeps the target from being
 * written.
 */
#include "walkthrough/CreateMovie.h"

#include "core/Log.h"
#include "core/Mat4.h"
#include "core/Measure.h"
#include "core/ProgramClock.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "core/TextConv.h"
#include "document/FileUtils.h"
#include "document/PathUtils.h"
#include "document/SaveTempFile.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "platform/gpu/GpuContext.h"
#include "platform/window/MessageBox.h"
#include "render/Camera.h"
#include "render/Device.h"
#include "render/GI.h"
#include "render/ProbeMgr.h"
#include "render/RenderContext.h"
#include "render/RenderHost.h"
#include "render/RenderTarget.h"
#include "render/SceneCube.h"
#include "render/StageProgress.h"
#include "render/View.h"
#include "render/shaders/WaveFile.h"
#include "settings/AmbientSound.h"
#include "settings/Settings.h"
#include "ui/ProgressDlg.h"
#include "ui/UiHost.h"
#include "walkthrough/PathFrameTarget.h"
#include "walkthrough/RoamCam.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

CreateMovie::CreateMovie() = default;

CreateMovie::~CreateMovie()
{
    // m_faceFrame wraps the render target that the cube draws its faces into, so it goes before
    // the cube.
    m_faceFrame.reset();
    sceneCube.reset();
    pixelBuffer.clear();
    frameTarget.reset();
    progressDlg.reset();
}

double CreateMovie::Now() { return double(ProgramMilliseconds()) / 1000.0; }

bool CreateMovie::IsOk() const { return !failed; }

// Gives thousands of bits a second. The limits are exclusive: a height of 1080 falls in the band
// above 720 and gets 10000, or 15000 when fast.
int CreateMovie::AutoBitRate(int h, float framesPerSecond)
{
    // Rates are compared as whole frames a second: 30.4 counts as 30, 30.5 as 31.
    const bool fast = std::lround(double(framesPerSecond)) > 30;
    if (h > 2160)
        return fast ? 300000 : 200000;
    if (h > 1440)
        return fast ? 85000 : 56000;
    if (h > 1080)
        return fast ? 30000 : 20000;
    if (h > 720)
        return fast ? 15000 : 10000;
    if (h > 480)
        return fast ? 9500 : 6500;
    return fast ? 4000 : 2500;
}

void CreateMovie::ClampSettings(int& type, int size[2], float& fps)
{
    if (type != 0 && type != 1)
        type = 0;
    // NaN and infinity pass through no clamp and become 30.
    fps = std::isfinite(fps) ? std::clamp(fps, 10.0f, 60.0f) : 30.0f;
    size[0] = std::clamp(size[0], 240, 4096);
    // A panorama is twice as wide as high, so the given height is ignored and may end below 240: a
    // width of 240 gives 120. The evening below comes after the halving, so 242 gives 242 x 120.
    size[1] = type == 1 ? size[0] / 2 : std::clamp(size[1], 240, 4096);
    // The encoders take 4:2:0 pictures, whose sides are even.
    size[0] &= ~1;
    size[1] &= ~1;
}

// Turns the picture upside down, swaps the first and third bytes of each pixel and makes it
// opaque. Bytes 10, 20, 30 become 0xFF0A141E. Source rows may be padded up to rowPitch; the output
// has no padding and must hold w x h pixels.
void CreateMovie::ConvertPixels(const uint8_t* source, size_t rowPitch, int w, int h, uint32_t* out)
{
    for (int y = 0; y < h; ++y) {
        const uint8_t* s = source + size_t(y) * rowPitch;
        uint32_t* d = out + size_t(h - 1 - y) * size_t(w);
        for (int x = 0; x < w; ++x, s += 4)
            d[x] = uint32_t(s[2]) | uint32_t(s[1]) << 8 | uint32_t(s[0]) << 16 | 0xFF000000u;
    }
}

// Every early return leaves audioData empty, which means a movie without sound, not a failed one.
// Only 16-bit mono or stereo at 44100 Hz or more is taken, and the size must fit the 32-bit
// audioSize.
void CreateMovie::LoadAudio()
{
    audioData.clear();
    audioSize = 0;
    const Settings* settings = Settings::Current();
    if (!settings || settings->SoundVolume <= 0)
        return;
    const std::wstring path = settings->GetAmbientSoundPath();
    if (path.empty())
        return;
    size_t bytes = 0;
    WavFormat f;
    std::optional<std::vector<uint8_t>> samples = LoadWaveFile(path, bytes, f, false);
    if (!samples) {
        Log("Error reading %s", NativePath(path).string().c_str());
        return;
    }
    // A sound shorter than one block would loop on nothing.
    if (f.channels < 1 || f.channels > 2 || f.bitsPerSample != 16 || f.samplesPerSec < 44100 ||
        f.blockAlign == 0 || bytes < f.blockAlign || bytes > 0xFFFFFFFFu) {
        Log("Error reading %s", NativePath(path).string().c_str());
        return;
    }
    // Stored only after all checks, so a rejected sound does not change audioFormat.
    audioFormat = f;
    audioData = std::move(*samples);
    audioSize = uint32_t(audioData.size());
}

bool CreateMovie::Begin(Wnd* parent, RoamCam* path, const std::wstring& target, int givenFormat, int type, int rate,
                        const int size[2], float fps)
{
    parentWindow = parent ? parent : TheUiHost().MainFrame();
    if (tempFile.empty()) {
        TheDesignHost().ErrorBoxRes(7032, L"temp", parentWindow ? parentWindow->Handle() : nullptr);
        return false;
    }
    if (!path) {
        failed = true;
        return false;
    }
    // Without a size both sides start at 0 and are raised by the clamping. The caller's array is
    // not changed.
    int clamped[2] = {size ? size[0] : 0, size ? size[1] : 0};
    ClampSettings(type, clamped, fps);
    format = givenFormat == 1 ? 1 : 0;
    movieType = type;
    cameraPath = path;
    targetFile = target;
    width = clamped[0];
    height = clamped[1];
    frameRate = fps;
    // Sampled at the clamped rate; the render calls pass the same frameRate, so frame numbers
    // refer to the same poses.
    frameCount = path->SamplePoses(frameRate);
    if (frameCount <= 0) {
        Log("Error -- the camera path has no frames");
        failed = true;
        return false;
    }
    bitRate = rate >= 1 ? rate : AutoBitRate(height, frameRate);
    LoadAudio();
    // Only flat movies need this target. A panorama makes its cube when the first frame is drawn.
    if (movieType == 0) {
        frameTarget = std::make_unique<PathFrameTarget>(width, height);
        if (!frameTarget->IsValid()) {
            failed = true;
            return false;
        }
    }
    pixelBuffer.assign(size_t(width) * size_t(height), 0);
    // Taken after the sound and target are set up, so that work does not count in the pace of the
    // frames.
    startTime = Now();
    progressDlg = std::make_unique<ProgressDlg>();
    // The dialog gets the address of canceled, which is how the user's cancel reaches this object.
    // If it does not start, the movie is made without a progress window.
    if (progressDlg->Start(LoadStr(6198), &canceled, parentWindow))
        progressDlg->Bar().SetRange32(0, frameCount);
    else
        progressDlg.reset();
    return true;
}

// Times are in seconds since startTime: frameStart for the frame under way, firstFrame for the end
// of the first one. frameShare is the finished part of the first frame, from 0 to 1.
double CreateMovie::RemainingSeconds(int index, int count, double frameStart, double elapsed, double firstFrame,
                                     double frameShare)
{
    if (count <= 0)
        return 0;
    // With 100 frames, a quarter of the first done after 2 seconds gives 2 x 99.75 / 0.25 = 798
    // seconds. Until a share is known, the time so far stands for a whole frame.
    if (index <= 0) {
        // The first frame's own passes tell its pace while it renders.
        if (frameShare > 0 && frameShare <= 1)
            return std::max(0.0, elapsed * (double(count) - frameShare) / frameShare);
        return std::max(0.0, double(count - 1) * elapsed);
    }
    // The frames done so far set the pace, the first one left out once there are others: it
    // alone makes the targets and the light's buffers. The frame under way counts down within
    // its share.
    const double perFrame =
        index >= 2 && firstFrame > 0 && firstFrame < frameStart ? (frameStart - firstFrame) / double(index - 1)
                                                                : frameStart / double(index);
    // For frame 5 of 10 with firstFrame 6 and frameStart 14, a frame takes (14 - 6) / 4 = 2
    // seconds, so 10 are left. At 15 seconds the answer is 9; a slow frame stops at 8, the time of
    // the four frames after it.
    const double left = perFrame * double(count - index);
    return std::max({0.0, perFrame * double(count - index - 1), left - (elapsed - frameStart)});
}

void CreateMovie::ShowProgressText()
{
    if (!progressDlg || frameCount <= 0)
        return;
    const double now = Now();
    const double remaining =
        RemainingSeconds(frameIndex, frameCount, m_frameStart - startTime, now - startTime, m_firstFrame, m_frameShare);
    wchar_t text[512];
    std::swprintf(text, 512, WidePrintfFormat(LoadStr(6159)).c_str(), frameIndex + 1, frameCount,
                  FormatTimeRemaining(float(remaining)).c_str());
    progressDlg->SetText(text);
    m_textShown = now;
}

void CreateMovie::UpdateProgress()
{
    if (!failed && progressDlg) {
        if (frameCount > 0) {
            m_frameStart = Now();
            m_frameShare = 0;
            // The start of the second frame marks the end of the first, whose cost
            // RemainingSeconds leaves out.
            if (frameIndex == 1)
                m_firstFrame = m_frameStart - startTime;
            ShowProgressText();
            progressDlg->Bar().SetPos(frameIndex + 1);
        }
        progressDlg->Continue();
    }
    // Tested after Continue, so a cancel that arrives during that call takes effect in the same
    // round.
    if (canceled) {
        // The dialog's presence also guards the message: once it is gone, a later call does not
        // show the message again.
        if (progressDlg) {
            progressDlg.reset();
            TheDesignHost().MessageBoxRes(6191, {}, MB_OK | MB_ICONWARNING,
                                          parentWindow ? parentWindow->Handle() : nullptr);
        }
        failed = true;
    }
}

// Returns null when there is no progress window, and the render calls then get a null progress
// pointer.
std::unique_ptr<StageProgress> CreateMovie::FrameProgress()
{
    if (!progressDlg)
        return nullptr;
    // The frame's own passes (the light, the samples, the faces) keep to the movie's one line
    // and bar: their counts start again every frame and would run the bar backwards.
    auto stage = std::make_unique<StageProgress>(progressDlg.get(), 1, 0, false);
    StageProgress* frame = stage.get();
    // The callback belongs to the stage it points to, so the raw pointer lasts as long as the
    // callback.
    stage->onTurn = [this, frame] {
        m_frameShare = std::max(0, frame->Reached()) / 100.0;
        // A frame can report many turns, so the text is renewed at most twice a second.
        if (Now() - m_textShown >= 0.5)
            ShowProgressText();
    };
    return stage;
}

// Draws one flat frame into frameTarget with the lighting of the current view, or the device's
// default when there is no view context.
void CreateMovie::RenderPathFrame()
{
    View* view = View::Current();
    const RenderContext* own = view ? view->cameras[2].renderContext.get() : nullptr;
    const float fov = view ? view->fov : 1.0471976f;
    const float aspect = float(frameTarget->width) / float(frameTarget->height);
    const float t = std::tan(fov / 2);
    Mat4 projection{};
    projection[0] = 1 / (t * aspect);
    projection[5] = 1 / t;
    // These two entries follow from the near plane 6 and far plane 48000: 48000 / 47994 =
    // 1.000125, and -6 times that is -6.00075. The RenderContext below gets the same planes, so
    // change them together.
    projection[10] = 1.000125f;
    projection[11] = 1;
    projection[14] = -6.00075f;
    // A copy, so the movie's mode and feature flags do not leak into the view's own lighting.
    LightingRecord lighting = own ? own->lighting : LightingRecord::DeviceDefault();
    lighting.mode = 2;
    if (const Settings* s = Settings::Current())
        lighting.featureFlags = s->RP_Movie;
    Camera camera;
    RenderContext context(2, 2, frameTarget->renderTarget, nullptr, camera, projection, fov, 6, 48000,
                          TheRenderHost().NextId(), &lighting, false);
    RenderContext* previous = RenderContext::Current();
    RenderContext::Activate(&context);
    const std::unique_ptr<StageProgress> stage = FrameProgress();
    cameraPath->RenderFrame(*frameTarget, frameIndex, false, stage.get(), frameRate);
    // The context lives on this stack frame, so the previous one must be current again before it
    // is destroyed.
    RenderContext::Activate(previous);
}

// Renders the surroundings of the pose's eye into the cube and resolves them into m_panorama at
// the movie's size.
void CreateMovie::RenderPanoramaFrame()
{
    // Faces as tall as the picture, at most 2048: more would only be sampled down again.
    if (!sceneCube)
        sceneCube = std::make_unique<SceneCube>(std::min(height, 2048));
    const int count = cameraPath->SamplePoses(frameRate);
    const CameraPose& pose = cameraPath->Poses()[size_t(std::clamp(frameIndex, 0, count - 1))];
    View* view = View::Current();
    const RenderContext* own = view ? view->cameras[2].renderContext.get() : nullptr;
    LightingRecord lighting = own ? own->lighting : LightingRecord::DeviceDefault();
    ApplyPoseEnvironment(lighting, pose);
    lighting.mode = 3;
    if (const Settings* s = Settings::Current())
        lighting.featureFlags = s->RP_Screenshot;
    Camera camera;
    // The camera looks along +z whatever the pose's target is, so the panorama's orientation does
    // not turn with the path.
    Mat4LookAt(camera.view, pose.eye, pose.eye + Vec3{0, 0, 1}, {0, 1, 0});
    camera.world = camera.view;
    Mat4Invert(camera.world);
    Mat4 projection;
    // A quarter turn with square sides, so that the six faces meet at their edges.
    Mat4PerspectiveFov(projection, 1.5707964f, 1, 6, 48000);
    RenderContext context(2, 3, nullptr, nullptr, camera, projection, 1.5707964f, 6, 48000, TheRenderHost().NextId(),
                          &lighting, false);
    RenderContext* previous = RenderContext::Current();
    // The offline settings are shared by the whole device; they are saved here and put back after
    // the cube is done.
    const bool offline = g_Device->offlineRender;
    const int32_t dpi = g_Device->offlineDpi;
    g_Device->offlineRender = true;
    g_Device->offlineDpi = 96;
    // Each face is the path's own frame, seen from the pose's eye along the face.
    sceneCube->AttachFrameRenderer(
        [this](RenderTarget& face, int frame, RenderProgress* progress) {
            // The cube renders every face into one target: its transition targets are made once.
            if (!m_faceFrame || m_faceFrame->renderTarget != &face || m_faceFrame->width != face.size[0])
                m_faceFrame = std::make_unique<PathFrameTarget>(face.size[0], face.size[1], &face);
            return cameraPath->RenderFrame(*m_faceFrame, frame, true, progress, frameRate);
        },
        frameIndex);
    const std::unique_ptr<StageProgress> stage = FrameProgress();
    const bool rendered = sceneCube->Render(context, stage.get());
    g_Device->offlineRender = offline;
    g_Device->offlineDpi = dpi;
    RenderContext::Activate(previous);
    // A failed render gives an opaque black picture and the movie goes on; after a cancel the
    // caller drops the frame.
    if (rendered)
        sceneCube->Resolve(width, height, m_panorama);
    else
        m_panorama.assign(size_t(width) * size_t(height), 0xFF000000u);
}

// A cancel can arrive while a frame's passes run, so both branches ask this right after rendering.
// UpdateProgress closes the dialog, tells the user and sets failed.
bool CreateMovie::CanceledDuringFrame()
{
    // A frame cut short is neither read back nor encoded: the user hears at once.
    if (!canceled)
        return false;
    UpdateProgress();
    return true;
}

void CreateMovie::RenderNextFrame()
{
    // Comes first so that a cancel made between frames stops the work before the scene moves on.
    UpdateProgress();
    if (failed)
        return;
    if (!IsOk()) {
        failed = true;
        return;
    }
    // The scene advances once per movie frame, before drawing, so all six faces of a panorama show
    // the same moment.
    if (Scene* scene = TheDesignHost().OpenDesign())
        scene->StepForMovie();
    if (!g_Device || !cameraPath) {
        failed = true;
        return;
    }
    if (movieType == 1) {
        RenderPanoramaFrame();
        if (CanceledDuringFrame())
            return;
        ConvertPixels(reinterpret_cast<const uint8_t*>(m_panorama.data()), size_t(width) * 4, width, height,
                      pixelBuffer.data());
    } else {
        RenderPathFrame();
        if (CanceledDuringFrame())
            return;
        // The panorama buffer serves as scratch space here, as a flat movie does not otherwise use
        // it.
        std::vector<uint32_t>& picture = m_panorama;
        picture.assign(size_t(width) * size_t(height), 0);
        // The drawing must be submitted and finished before its pixels are read back.
        g_D3DContext->Flush();
        g_Device->WaitForGpu();
        if (g_D3DContext->ReadTexture(frameTarget->renderTarget->ldrA.texture, picture.data(), uint32_t(width) * 4) !=
            gpu::kOk) {
            Log("Error -- reading back movie frame %d", frameIndex);
            failed = true;
            return;
        }
        ConvertPixels(reinterpret_cast<const uint8_t*>(picture.data()), size_t(width) * 4, width, height,
                      pixelBuffer.data());
    }
    if (!WriteFrame())
        failed = true;
}

// Measures targetFile, not the temporary file, so the size is that of the finished movie only
// after Finish. It gives 0 after a failure or when the file cannot be opened.
uint64_t CreateMovie::GetOutputFileSize() const
{
    if (failed)
        return 0;
    std::FILE* f = std::fopen(NativePath(targetFile).c_str(), "rb");
    if (!f)
        return 0;
    struct stat st{};
    const bool known = fstat(fileno(f), &st) == 0;
    std::fclose(f);
    return known ? uint64_t(st.st_size) : 0;
}

// Delivers the temporary file but does not remove it; Cleanup must follow, not precede it.
void CreateMovie::FinishCommon()
{
    elapsedSeconds = float(Now() - startTime);
    Log("Movie creation finished. Elapsed time: %d seconds", int(std::lround(elapsedSeconds)));
    // Copied beside the target and renamed over it: a failed copy leaves the old target whole,
    // and what a copy killed with the program left there goes first.
    SaveTempFile::RemoveStale(targetFile);
    const int error = SaveTempFile::CopyReplacing(tempFile, targetFile);
    if (error != 0) {
        Log("Error %u copying %s to %s", unsigned(error), NativePath(tempFile).string().c_str(),
            NativePath(targetFile).string().c_str());
        // Set even though the encoding went well, so that IsOk reports a movie that never reached
        // its target.
        failed = true;
    }
}

void CreateMovie::Cleanup()
{
    // The progress window goes with the work it showed: kept, it would hold the window it
    // disabled disabled under the finished-movie dialog, which would take it as its own state.
    progressDlg.reset();
    // Runs on success, cancel and error alike; a delivered movie is already a separate copy.
    if (!tempFile.empty())
        RemoveFile(tempFile);
    if (g_Device) {
        if (g_Device->probes)
            g_Device->probes->Release();
        if (g_Device->gi)
            g_Device->gi->Reset();
    }
}

void CreateMovie::Finish()
{
    // Cancelling sets failed as well, so it is tested first, or the log would call it an error.
    if (canceled)
        Log("Movie creation canceled.");
    else if (failed)
        Log("Movie creation aborted due to error.");
    else
        FinishCommon();
    Cleanup();
}
