#pragma once

// The unattended sample export ("exportsamples"): every file of the sample folder is opened as
// the design, shot from the plan, perspective and walkthrough views at 1920 x 1080, and its
// material list written as text; then the program closes. One step a frame.
#include <memory>
#include <string>
#include <vector>

class MatList;

class SampleExporter
{
public:
    // What the export does to the program; the real one acts on the open design and its views.
    class Driver
    {
    public:
        virtual ~Driver() = default;
        virtual void Log(const std::string& line) = 0;
        // True while a fatal error is being reported: nothing more may start.
        virtual bool ProgramEnding() = 0;
        // The OK/Cancel question over the main window; true for OK.
        virtual bool AskToStart(const std::wstring& text) = 0;
        virtual void ShowMessage(const std::wstring& text) = 0;
        virtual void PostClose() = 0;
        // Every entry of the folder that is not a folder, as full paths.
        virtual void ListFiles(const std::wstring& folder, std::vector<std::wstring>& files) = 0;
        virtual void CreateFolder(const std::wstring& folder) = 0;
        // The settings every sample is shot with, also written to the profile.
        virtual void ForceSettings() = 0;
        virtual void SeedRandom() = 0;
        virtual void Open(const std::wstring& path) = 0;
        // As the "Pause/Resume Animation" command does, when the animation is not paused yet.
        virtual void PauseAnimation() = 0;
        virtual void EnableAllRenderFeatures() = 0;
        // 0 plan, 2 perspective.
        virtual void SelectView(int view) = 0;
        virtual void SaveScreenshot(const std::wstring& path, int width, int height) = 0;
        virtual void StartWalkthrough() = 0;
        virtual void StopWalkthrough() = 0;
        // The Project Material List of the open design.
        virtual void BuildMaterialList(MatList& list) = 0;
    };

    enum State { Created = 0, OpenNext = 1, PlanShot = 2, PerspectiveShot = 3, WalkShot = 4, MaterialList = 5, Finished = 6 };
    // Frames each state waits, so that the design is rebuilt and drawn before it is captured.
    static constexpr int kWaitFrames = 60;

    // Set-up: the question, and unless it is cancelled the file list, the output folders, the
    // settings and the seed. The folder ends in a backslash.
    SampleExporter(std::unique_ptr<Driver> driver, std::wstring folder);
    ~SampleExporter();

    void Step();
    bool Cancelled() const { return m_cancelled; }
    const std::wstring& Folder() const { return m_folder; }
    std::wstring ScreenshotFolder() const { return m_folder + L"ss\\"; }
    std::wstring ListFolder() const { return m_folder + L"list\\"; }

    // The export of the running program, made at the end of start-up for "exportsamples" (null
    // otherwise); the frame step advances it.
    static SampleExporter* Current();
    static void Start(std::wstring folder);
    static void StepCurrent();
    static void Stop();

    int state = Created;
    std::vector<std::wstring> files;
    int wait = 0;
    int index = 0;

private:
    void Begin();
    std::unique_ptr<Driver> m_driver;
    std::wstring m_folder;
    bool m_cancelled = false;
};
