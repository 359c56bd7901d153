/*
 * Opens the files of a sample folder one after another and writes three screenshots and a material
 * list for each. The constructor asks the user, makes the folders and forces the settings. Begin
 * then collects the files, and repeated calls to Step carry a state machine through the stages,
 * with a wait before each. Program actions such as opening and taking pictures go through the
 * Driver interface, which ProgramDriver connects to the running application. A single exporter is
 * held in g_exporter, and StepCurrent does nothing while there is none.
 */
#include "app/SampleExporter.h"

#include "app/App.h"
#include "app/AppWin.h"
#include "core/Random.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "document/UserProfile.h"
#include "plan/print/MatList.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowMessages.h"
#include "render/View.h"
#include "settings/Settings.h"
#include "ui/PerspToolbar.h"
#include "ui/UiHost.h"

#include <filesystem>

namespace {

constexpr int kShotWidth = 1920;
constexpr int kShotHeight = 1080;

std::wstring FileTitle(const std::wstring& path)
{
    return GetFileTitle(path);
}

// Puts the three texts in place of the first three %s marks, in order. Inserted text is not
// searched again, so a folder name containing %s comes out unchanged, and a fourth mark would be
// copied as it stands.
std::wstring Format3(const wchar_t* format, const std::wstring& a, const std::wstring& b, const std::wstring& c)
{
    std::wstring out;
    const std::wstring* args[] = {&a, &b, &c};
    int next = 0;
    for (const wchar_t* p = format; *p; ++p) {
        if (p[0] == L'%' && p[1] == L's' && next < 3) {
            out += *args[next++];
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

// Carries out the exporter's requests on the running program. The scene, view, settings and frame
// are looked up at each call and not kept, and a request whose target is absent does nothing.
class ProgramDriver : public SampleExporter::Driver
{
public:
    void Log(const std::string& line) override { App::Log("%s", line.c_str()); }
    bool ProgramEnding() override { return App::ShuttingDown(); }
    bool AskToStart(const std::wstring& text) override
    {
        return App::MessageBoxText(text, MB_OKCANCEL | MB_ICONINFORMATION) == IDOK;
    }
    void ShowMessage(const std::wstring& text) override { App::ShowMessage(text); }
    void PostClose() override
    {
        // Posted rather than sent, so the exporter's current call returns before the frame handles
        // the close.
        if (AppWin* frame = AppWin::Current())
            frame->PostMessage(WM_CLOSE, 0, 0);
    }
    void ListFiles(const std::wstring& folder, std::vector<std::wstring>& files) override
    {
        namespace fs = std::filesystem;
        std::error_code ec;
        // The error code forms are used so that a missing or unreadable folder gives a short or
        // empty list, not an exception. Subfolders are left out, and the order of the files is
        // whatever the system gives.
        for (fs::directory_iterator it(NativePath(folder), ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
            std::error_code kind;
            if (!it->is_directory(kind))
                files.push_back(folder + FromNativePath(it->path().filename().string()));
        }
    }
    void CreateFolder(const std::wstring& folder) override { CreateFolderTree(folder, true); }
    void ForceSettings() override
    {
        Settings* s = Settings::Current();
        if (!s)
            return;
        s->SaveAutoExposure(false, 0, 0);
        s->Metric = false;
        s->PlantMassBlend = 3;
        s->GIQual = 1;
        s->Vsync = false;
        s->AA = true;
        s->ShadowQual = 1;
        s->Highlighting = false;
        s->ReverseZoom = false;
        s->ShowPrintMargins = true; // in memory only
        s->ShowMoveTool = true;
        s->FishFood = true;
        const char* section = "Settings";
        // The same values also go to the profile, so they outlast this run. A value changed above
        // must be changed here too.
        AppProfile::WriteInt(section, "Metric", 0);
        AppProfile::WriteInt(section, "PlantMassBlend", 3);
        AppProfile::WriteInt(section, "GIQual", 1);
        AppProfile::WriteInt(section, "Vsync", 0);
        AppProfile::WriteInt(section, "AA", 1);
        AppProfile::WriteInt(section, "ShadowQual", 1);
        AppProfile::WriteInt(section, "Highlighting", 0);
        AppProfile::WriteInt(section, "ReverseZoom", 0);
        AppProfile::WriteInt(section, "ShowMoveTool", 1);
        AppProfile::WriteInt(section, "FishFood", 1);
    }
    void SeedRandom() override { RandomSeed = 0; }
    void Open(const std::wstring& path) override
    {
        if (Scene* scene = App::GetScene())
            scene->Open(path, true, true);
    }
    void PauseAnimation() override
    {
        // A pause count already above zero is left alone, and the toolbar's toggle is not touched.
        if (TheUiHost().PauseCount() <= 0)
            PerspToolbar::PauseOrResume();
    }
    void EnableAllRenderFeatures() override
    {
        if (Settings* settings = Settings::Current())
            settings->RP_Design = 0xFFFFFFFFu;
    }
    void SelectView(int view) override
    {
        if (View* v = View::Current())
            v->SetView(view, false);
    }
    void SaveScreenshot(const std::wstring& path, int width, int height) override
    {
        const int size[2] = {width, height};
        // The view writes to the file the system names: the path in its own form, not ours.
        if (View* v = View::Current())
            v->SaveScreenshot(Utf8ToWide(NativePath(path).string()), size, 0, 0);
    }
    void StartWalkthrough() override
    {
        if (Scene* scene = App::GetScene())
            scene->StartWalkthrough(false);
    }
    void StopWalkthrough() override
    {
        if (Scene* scene = App::GetScene())
            scene->StopWalkthrough();
    }
    void BuildMaterialList(MatList& list) override
    {
        if (Scene* scene = App::GetScene())
            scene->BuildMaterialList(list);
    }
};

std::unique_ptr<SampleExporter> g_exporter;

} // namespace

SampleExporter::SampleExporter(std::unique_ptr<Driver> driver, std::wstring folder)
    : m_driver(std::move(driver)), m_folder(std::move(folder))
{
    m_driver->Log("Sample folder " + WideToUtf8(ShownPath(m_folder)));
    const std::wstring question =
        Format3(L"Place samples in %s and click OK.\nScreenshots will be written to %s\nMaterial lists will be written to %s",
                ShownPath(m_folder), ShownPath(ScreenshotFolder()), ShownPath(ListFolder()));
    // The sample folder is made first, so that the user can put the samples where the question says.
    m_driver->CreateFolder(m_folder);
    // The ending test comes first, so no question opens while the program shuts down. A refusal
    // leaves before any setting is changed, though the sample folder has already been made.
    if (m_driver->ProgramEnding() || !m_driver->AskToStart(question)) {
        m_cancelled = true;
        m_driver->ShowMessage(L"Export Samples canceled");
        m_driver->PostClose();
        return;
    }
    m_driver->ListFiles(m_folder, files);
    m_driver->CreateFolder(ScreenshotFolder());
    m_driver->CreateFolder(ListFolder());
    m_driver->ForceSettings();
    m_driver->SeedRandom();
}

SampleExporter::~SampleExporter() = default;

void SampleExporter::Begin()
{
    // The constructor has already filled this list and ListFiles only adds to it, so without the
    // clearing each sample would be exported twice.
    files.clear();
    m_driver->Log("Exporting Samples");
    m_driver->ListFiles(m_folder, files);
    state = OpenNext;
}

void SampleExporter::Step()
{
    // Does nothing before Begin and after the close has been posted. The comparison relies on
    // Finished being the highest of the named states.
    if (state == Created || state > Finished)
        return;
    if (state == Finished) {
        // No one waits at the end of an unattended run: the line goes to the log, not into a box.
        m_driver->Log("Export Samples complete.");
        m_driver->PostClose();
        // One past Finished makes later calls return at the top, so the close is posted once.
        state = Finished + 1;
        return;
    }
    // Counts calls, and only call number kWaitFrames does any work. With a value of 3, two calls
    // would return here and the third would go on.
    if (++wait < kWaitFrames)
        return;
    wait = 0;
    // An empty sample folder waits its frames like any other, then finishes without a sample.
    if (size_t(index) >= files.size()) {
        state = Finished;
        return;
    }
    const std::wstring title = FileTitle(files[size_t(index)]);
    const std::wstring shots = ScreenshotFolder();
    switch (state) {
    case OpenNext:
        // Seeded anew for each sample, so its random values do not depend on how many samples came
        // before.
        m_driver->SeedRandom();
        m_driver->Open(files[size_t(index)]);
        m_driver->PauseAnimation();
        m_driver->EnableAllRenderFeatures();
        // A view is chosen in one stage and photographed in the next, so the waiting calls lie
        // between the two. Taking the picture here would leave the new view no frames to be drawn.
        m_driver->SelectView(0);
        state = PlanShot;
        break;
    case PlanShot:
        m_driver->SaveScreenshot(shots + title + L"_plan.jpg", kShotWidth, kShotHeight);
        m_driver->SelectView(2);
        state = PerspectiveShot;
        break;
    case PerspectiveShot:
        m_driver->SaveScreenshot(shots + title + L"_persp.jpg", kShotWidth, kShotHeight);
        m_driver->StartWalkthrough();
        m_driver->PauseAnimation();
        state = WalkShot;
        break;
    case WalkShot:
        m_driver->SaveScreenshot(shots + title + L"_roamview.jpg", kShotWidth, kShotHeight);
        m_driver->StopWalkthrough();
        state = MaterialList;
        break;
    case MaterialList: {
        // The list's own text export, which reports its own failure; the run goes on either way.
        MatList list;
        m_driver->BuildMaterialList(list);
        list.ExportTextFile(ListFolder() + title + L".txt");
        // The index moves on only here, so all stages of a sample work on the same file. With two
        // files it goes to 1 and opens the next, then to 2 and finishes.
        ++index;
        state = size_t(index) < files.size() ? OpenNext : Finished;
        break;
    }
    default:
        break;
    }
}

SampleExporter* SampleExporter::Current() { return g_exporter.get(); }

void SampleExporter::Start(std::wstring folder)
{
    // The new exporter is fully built, question included, before it replaces the old one. While
    // the question is open, Current() still gives the earlier exporter or null.
    g_exporter = std::make_unique<SampleExporter>(std::make_unique<ProgramDriver>(), std::move(folder));
    if (!g_exporter->Cancelled())
        g_exporter->Begin();
}

void SampleExporter::StepCurrent()
{
    if (g_exporter)
        g_exporter->Step();
}

// Must not be reached from inside Step, which goes on using its members after its driver calls
// return.
void SampleExporter::Stop() { g_exporter.reset(); }
