#pragma once

// Records a camera path as a movie: per frame the design steps once, the path's pose of that
// frame is rendered offscreen (six cube faces and an equirectangular picture for 360-degree
// movies), read back and handed to the encoder of the subclass. The movie is written to a
// temporary file first and put in place of the target at the end.
#include "platform/sound/WavData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PathFrameTarget;
class ProgressDlg;
class RoamCam;
class SceneCube;
class StageProgress;
class Wnd;

class CreateMovie
{
public:
    CreateMovie();
    virtual ~CreateMovie();
    CreateMovie(const CreateMovie&) = delete;
    CreateMovie& operator=(const CreateMovie&) = delete;

    // size: width, height. False when the movie cannot start.
    virtual bool Begin(Wnd* parent, RoamCam* path, const std::wstring& target, int format, int movieType,
                       int bitRate, const int size[2], float framesPerSecond);
    virtual bool IsOk() const;
    virtual bool WriteFrame() = 0;
    virtual void Finish();

    // Produces the frame numbered frameIndex: progress and cancel, one design step, render,
    // read-back, WriteFrame.
    virtual void RenderNextFrame();
    // The target's size in bytes; 0 when the movie failed or the file cannot be opened.
    uint64_t GetOutputFileSize() const;

    // The automatic bit rate in kilobits per second for the output height and frame rate.
    static int AutoBitRate(int height, float framesPerSecond);
    // Values a design may hold, brought into what the dialogs allow: rate 10..60 (30 when not
    // finite), sizes 240..4096 (even, as the encoders take them), 360-degree pictures twice as
    // wide as high, types other than 0 and 1 as 0.
    static void ClampSettings(int& movieType, int size[2], float& framesPerSecond);
    // One mapped picture (RGBA bytes, top row first, rows rowPitch apart) into the encoder's
    // layout: bottom row first, blue + green * 2^8 + red * 2^16 + 255 * 2^24.
    static void ConvertPixels(const uint8_t* source, size_t rowPitch, int width, int height, uint32_t* out);
    // Seconds left of a movie of count frames at frame index, frameStart seconds after the start
    // when that frame began, elapsed seconds now and firstFrame the seconds the first frame took:
    // the pace of the frames done (from the third frame on, of those after the first), the frame
    // under way counting down within its share; in the first frame, the pace of the share of it
    // its passes report done (frameShare, 0..1), or before any, the frame count times the time
    // so far.
    static double RemainingSeconds(int index, int count, double frameStart, double elapsed, double firstFrame,
                                   double frameShare = 0);

    RoamCam* cameraPath = nullptr;
    std::wstring tempFile;
    std::wstring targetFile;
    int32_t frameIndex = 0;
    int32_t frameCount = 0;
    int32_t width = 0, height = 0;
    float frameRate = 30;
    bool failed = false;
    uint8_t canceled = 0;
    std::unique_ptr<ProgressDlg> progressDlg;
    int32_t bitRate = 0;
    std::unique_ptr<PathFrameTarget> frameTarget;
    bool hasAudio = true;
    double startTime = 0;
    float elapsedSeconds = 0;
    std::vector<uint32_t> pixelBuffer;
    int32_t format = 0;
    int32_t movieType = 0;
    WavFormat audioFormat;
    std::vector<uint8_t> audioData;
    uint32_t audioSize = 0;
    std::unique_ptr<SceneCube> sceneCube;
    Wnd* parentWindow = nullptr;

protected:
    void RenderPathFrame();
    void RenderPanoramaFrame();
    void UpdateProgress();
    // The line "Rendering frame %d of %d, %s" for the frame under way.
    void ShowProgressText();
    // What the frame's render reports to: the movie's window, its line and bar kept.
    std::unique_ptr<StageProgress> FrameProgress();
    // True (the user told, the movie failed) when Cancel came while the frame rendered.
    bool CanceledDuringFrame();
    // Logs the elapsed time and puts the temporary file in place of the target.
    void FinishCommon();
    // Removes the temporary file and lets the device release what the movie's frames held.
    void Cleanup();
    // Seconds on the program's steady clock.
    static double Now();

private:
    void LoadAudio();
    std::vector<uint32_t> m_panorama;
    std::unique_ptr<PathFrameTarget> m_faceFrame;
    double m_frameStart = 0;
    double m_firstFrame = 0;
    double m_frameShare = 0;
    double m_textShown = 0;
};
