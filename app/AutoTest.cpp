/*
 * Runs an endless test over a list of design files as a state machine that advances by one small
 * step per call. Start builds the single global test, whose constructor lists the files once;
 * StepCurrent then moves it on, and Stop drops it. Each design goes through opening, random views,
 * a walkthrough and a save with a wait, and after the last file the list begins again. One counter
 * is shared by the timed states, so each change of state must set it back to zero. The test
 * reaches the program only through the Driver interface, whose implementation here looks up the
 * scene, view or settings on each call and does nothing when there is none.
 */
#include "app/AutoTest.h"

#include "app/App.h"
#include "core/Mat4.h"
#include "core/Random.h"
#include "core/TextConv.h"
#include "core/TextUtil.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "render/View.h"
#include "settings/Settings.h"
#include "terrain/Terrain.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace {

constexpr float kCameraHeight = 1200.0f;
constexpr int kScreenshotWidth = 1920;
constexpr int kScreenshotHeight = 1080;
// Folders nested deeper than this are not searched: a test folder is a few levels at most.
constexpr int kMaxFolderDepth = 32;

// Compares from the last dot to the end, so "a.b.KFX" matches by ".KFX" while "a.kfx.bak" and a
// name without a dot do not.
bool IsDesignExtension(std::wstring_view name)
{
    const size_t dot = name.rfind(L'.');
    if (dot == std::wstring_view::npos)
        return false;
    const std::wstring_view extension = name.substr(dot);
    for (const wchar_t* known : {L".kfx", L".kfy", L".kfz", L".swd", L".kfv"})
        if (EqualNoCase(extension, known))
            return true;
    return false;
}

// The folder must end in a backslash, since names are appended to it directly. A folder that
// cannot be opened leaves ec set and the loop never starts; an error while advancing ends this
// folder only, and the files found so far are kept.
void FindDesignFilesIn(const std::wstring& folder, std::vector<std::wstring>& files, int depth)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::directory_iterator it(NativePath(folder), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const fs::directory_entry& entry = *it;
        const std::wstring name = FromNativePath(entry.path().filename().string());
        // The type queries have their own error code: an entry whose type cannot be read is passed
        // over, where an error in ec would end the whole loop.
        std::error_code kind;
        // Must come before the directory test, because is_directory follows a link and would
        // report its target.
        if (entry.is_symlink(kind))
            continue;
        if (entry.is_directory(kind)) {
            // The test folder has depth 0, so folders at depth 32 are still listed but those
            // inside them are not entered.
            if (depth < kMaxFolderDepth)
                FindDesignFilesIn(folder + name + L"\\", files, depth + 1);
        } else if (entry.is_regular_file(kind) && IsDesignExtension(name)) {
            files.push_back(folder + name);
        }
    }
}

// The real test acts on the open design and its view.
class ProgramDriver : public AutoTest::Driver
{
public:
    // The line goes in as an argument, not as the format, because it can hold file paths with
    // percent signs.
    void Log(const std::string& line) override { App::Log("%s", line.c_str()); }
    void Open(const std::wstring& path) override
    {
        if (Scene* scene = App::GetScene())
            scene->Open(path, true, true);
    }
    void EnableAllRenderFeatures() override
    {
        if (Settings* settings = Settings::Current())
            settings->RP_Design = 0xFFFFFFFFu;
    }
    void SetHourOfDay(int hour) override
    {
        if (Settings* settings = Settings::Current())
            settings->HourOfDay = static_cast<uint32_t>(hour);
    }
    void TerrainExtent(float& maxX, float& maxZ) override
    {
        // Zeroed first, so the caller has defined values without a terrain. A box whose maximum
        // lies below its minimum is empty and also leaves zero, which puts each random camera at x
        // = z = 0.
        maxX = maxZ = 0.0f;
        Scene* scene = App::GetScene();
        if (const Terrain* terrain = scene ? scene->GetTerrain() : nullptr) {
            const Box3 box = terrain->GetBounds3D();
            if (box.maxX >= box.minX) {
                maxX = box.maxX;
                maxZ = box.maxZ;
            }
        }
    }
    void SetCamera(int view, const Vec3& eye, const Vec3& target) override
    {
        if (View* v = View::Current())
            v->SetCamera(view, eye, target);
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
    void Click(int x, int y) override { App::ForwardLButtonDown(x, y); }
    void SaveScreenshot(const std::wstring& path, int width, int height) override
    {
        const int size[2] = {width, height};
        if (View* v = View::Current())
            v->SaveScreenshot(path, size, 0, 0);
    }
    void WalkCamera(Vec3& eye, Vec3& target) override
    {
        // Without a view both vectors keep what the caller had in them. Camera 2 is the one
        // MovePerspective sets.
        if (View* v = View::Current()) {
            eye = v->cameras[2].eye;
            target = v->cameras[2].target;
        }
    }
    void MovePerspective(const Vec3& eye, const Vec3& target) override
    {
        if (View* v = View::Current()) {
            v->SetCamera(2, eye, target);
            v->SetView(2, false);
        }
    }
    void Save(const std::wstring& path) override
    {
        if (Scene* scene = App::GetScene())
            scene->Save(path, false, false, false, false);
    }
};

std::unique_ptr<AutoTest> g_autoTest;

float Uniform() { return RandomFloat(0.0f, 1.0f); }

bool SameWithin(const Vec3& a, const Vec3& b)
{
    constexpr float kTolerance = 0.00001f;
    return std::fabs(a.x - b.x) <= kTolerance && std::fabs(a.y - b.y) <= kTolerance && std::fabs(a.z - b.z) <= kTolerance;
}

} // namespace

void FindDesignFiles(const std::wstring& folder, std::vector<std::wstring>& files)
{
    FindDesignFilesIn(folder, files, 0);
}

// The folder is created before the search so that there is something to list. The list is never
// refreshed: copies saved into the folder during the run do not join it, but a later Start on the
// same folder can find them.
AutoTest::AutoTest(std::unique_ptr<Driver> driver, std::wstring folder)
    : m_driver(std::move(driver)), m_folder(std::move(folder))
{
    CreateFolderTree(m_folder, true);
    m_driver->Log("Starting auto test");
    files.clear();
    FindDesignFiles(m_folder, files);
    if (files.empty()) {
        m_driver->Log("AutoTest: no design files in " + WideToUtf8(m_folder) + ", nothing to do");
        state = Idle;
        return;
    }
    state = OpenNext;
}

AutoTest::~AutoTest() = default;

// The target comes back equal to the eye, which gives no viewing direction. The caller has to move
// it, through LookAround or by lowering it.
void AutoTest::RandomCamera(Vec3& eye, Vec3& target)
{
    float maxX = 0.0f;
    float maxZ = 0.0f;
    m_driver->TerrainExtent(maxX, maxZ);
    eye.x = Uniform() * maxX;
    eye.z = Uniform() * maxZ;
    eye.y = kCameraHeight;
    target = eye;
}

void AutoTest::LookAround(Vec3& eye, Vec3& target)
{
    const float yaw = Uniform() * 4.0f * kPi - 2.0f * kPi;
    const float pitch = Uniform() * 4.537856f - 2.268928f;
    Vec3 direction;
    RotateDirection(direction, Vec3{0.0f, -1.0f, 0.0f}, yaw, pitch);
    target = eye + direction;
}

// Does the work of one state and returns. A design takes 1666 calls: 1 to open, 62 for views, 1002
// for the walkthrough and 601 for saving and waiting.
void AutoTest::Step()
{
    switch (state) {
    case OpenNext:
        // The list never shrinks, but a stray index must not read past it.
        if (index >= files.size()) {
            state = Idle;
            return;
        }
        // Index 0 marks the start of a pass. The number is logged before it is raised, so the
        // first pass is logged as 0.
        if (index == 0) {
            char line[64];
            std::snprintf(line, sizeof line, "AutoTest: Starting pass %d", pass);
            m_driver->Log(line);
            ++pass;
        }
        m_driver->Open(files[index]);
        m_driver->EnableAllRenderFeatures();
        counter = 0;
        state = RandomViews;
        break;
    case RandomViews:
        StepViews();
        break;
    case Walkthrough:
        StepWalkthrough();
        break;
    case SaveAndWait: {
        // The value before the increment is tested: the 400th call in this state saves, and the
        // 601st moves on, so 201 calls follow the save before the next design opens.
        const int c = counter++;
        if (c == 399)
            m_driver->Save(m_folder + L"autotest_" + GetFileName(files[index]));
        if (c == 600) {
            // Wraps to 0 after the last file, which starts the next pass. With a single file the
            // index stays 0 and each reopening counts as a pass.
            index = index + 1 < files.size() ? index + 1 : 0;
            counter = 0;
            state = OpenNext;
        }
        break;
    }
    default:
        break;
    }
}

void AutoTest::StepViews()
{
    // Counts 0 to 60 place 61 random cameras; the 62nd call only starts the walkthrough and resets
    // the counter for the next state.
    const int c = counter++;
    if (c >= 61) {
        m_driver->StartWalkthrough();
        counter = 0;
        state = Walkthrough;
        return;
    }
    // The cast cuts the fraction off: a draw of 0.5 gives 11.5 and so hour 11.
    m_driver->SetHourOfDay(static_cast<int>(Uniform() * 23.0f));
    Vec3 eye;
    Vec3 target;
    RandomCamera(eye, target);
    const int view = RandomInt(2);
    // View 2 looks in a random direction. The others look straight down, at a point 10 below the
    // eye, so from 1200 to 1190.
    if (view == 2)
        LookAround(eye, target);
    else
        target.y = eye.y - 10.0f;
    m_driver->SetCamera(view, eye, target);
}

void AutoTest::StepWalkthrough()
{
    const int c = counter++;
    // n counts from 1, so the round numbers below fall on the 100th, 200th and later calls and not
    // on the first.
    const int n = c + 1;
    if (c >= 1001) {
        m_driver->StopWalkthrough();
        counter = 0;
        state = SaveAndWait;
        return;
    }
    m_driver->SetHourOfDay(static_cast<int>(Uniform() * 23.0f));
    if (n % 100 == 0) {
        const int x = RandomInt(2000);
        const int y = RandomInt(2000);
        m_driver->Click(x, y);
    }
    // Taken at 200, 400, 600, 800 and 1000, under the same file name each time.
    if (n % 200 == 0)
        m_driver->SaveScreenshot(NativePath(m_folder + L"screenshot.dds").wstring(),
                                 kScreenshotWidth, kScreenshotHeight);
    // Calls 501 to 999 leave the walkthrough camera alone, while the hour changes, clicks and
    // screenshots above go on. Random moves happen on calls 1 to 500 and again on 1000 and 1001.
    if (n >= 501 && n <= 999)
        return;
    Vec3 eye;
    Vec3 target;
    RandomCamera(eye, target);
    LookAround(eye, target);
    Vec3 walkEye;
    Vec3 walkTarget;
    m_driver->WalkCamera(walkEye, walkTarget);
    if (SameWithin(eye, walkEye) && SameWithin(target, walkTarget))
        return;
    m_driver->MovePerspective(eye, target);
}

AutoTest* AutoTest::Current() { return g_autoTest.get(); }

// The new test is built completely, file search included, before the assignment destroys a test
// that was running.
void AutoTest::Start(std::wstring folder)
{
    g_autoTest = std::make_unique<AutoTest>(std::make_unique<ProgramDriver>(), std::move(folder));
}

void AutoTest::StepCurrent()
{
    // The frame loop may call this in a normal run too, where no test exists.
    if (g_autoTest)
        g_autoTest->Step();
}

void AutoTest::Stop() { g_autoTest.reset(); }
