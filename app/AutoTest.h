#pragma once

// The unattended soak run ("-autotest"): every design below the test folder, one after the other
// and pass after pass, is opened, looked at from random times and cameras, walked through with
// random clicks, camera moves and screenshots, and saved under a new name. One step per frame.
#include "core/Vec3.h"

#include <memory>
#include <string>
#include <vector>

// Appends every design file (".kfx", ".kfy", ".kfz", ".swd", ".kfv", any letter case) below the
// folder (ending in a backslash), depth first in the order the file system lists the entries.
// Linked folders are not entered, so a loop of links cannot hold the search.
void FindDesignFiles(const std::wstring& folder, std::vector<std::wstring>& files);

class AutoTest
{
public:
    // What the test does to the program; the real one acts on the open design and its view.
    class Driver
    {
    public:
        virtual ~Driver() = default;
        virtual void Log(const std::string& line) = 0;
        virtual void Open(const std::wstring& path) = 0;
        // Every render feature on for the design views.
        virtual void EnableAllRenderFeatures() = 0;
        virtual void SetHourOfDay(int hour) = 0;
        // The terrain's largest x and z (its box starts at 0, 0).
        virtual void TerrainExtent(float& maxX, float& maxZ) = 0;
        virtual void SetCamera(int view, const Vec3& eye, const Vec3& target) = 0;
        virtual void StartWalkthrough() = 0;
        virtual void StopWalkthrough() = 0;
        virtual void Click(int x, int y) = 0;
        // The path in the system's own form (native separators), as the view writes it.
        virtual void SaveScreenshot(const std::wstring& path, int width, int height) = 0;
        // The walkthrough camera now.
        virtual void WalkCamera(Vec3& eye, Vec3& target) = 0;
        // Moves the perspective camera and shows the perspective view.
        virtual void MovePerspective(const Vec3& eye, const Vec3& target) = 0;
        virtual void Save(const std::wstring& path) = 0;
    };

    enum State { Idle = 0, OpenNext = 1, RandomViews = 2, Walkthrough = 3, SaveAndWait = 4 };

    // Set-up as start-up runs it: makes the folder (ends in a backslash), lists its designs and
    // starts with the first. An empty folder leaves the test idle, with a log line.
    AutoTest(std::unique_ptr<Driver> driver, std::wstring folder);
    ~AutoTest();

    void Step();
    void StepViews();
    void StepWalkthrough();

    // The test of the running program, made by start-up for "-autotest" (null otherwise); the
    // frame loop steps it.
    static AutoTest* Current();
    static void Start(std::wstring folder);
    static void StepCurrent();
    static void Stop();

    int state = Idle;
    std::vector<std::wstring> files;
    size_t index = 0;
    int pass = 0;
    int counter = 0;
    const std::wstring& Folder() const { return m_folder; }

private:
    // A random camera over the terrain, 1200 above the ground plane, and the target a random turn
    // of straight down.
    void RandomCamera(Vec3& eye, Vec3& target);
    void LookAround(Vec3& eye, Vec3& target);

    std::unique_ptr<Driver> m_driver;
    std::wstring m_folder;
};
