#pragma once

// What the bottom layer asks of the program: where its log lines go and the program-wide answers core's utilities need.
#include "core/Host.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class DrawBitmap;

class CoreHost
{
public:
    static constexpr const char* kLayer = "core";
    virtual ~CoreHost() = default;

    // ---- The log ----
    // One finished line of the program's log, without its line end.
    virtual void LogLine(std::wstring_view line) = 0;

    // ---- Measures ----
    // The unit system of every measure text: the "Metric" preference (false: feet and inches).
    virtual bool MetricUnits() = 0;

    // ---- Failed graphics calls ----
    // The device's loss reason: a device-loss code, anything else when the device is not lost.
    virtual int32_t DeviceRemovedReason() = 0;
    // The program's recovery from a failed call; returns only while a restart or a fatal error
    // is already under way.
    virtual void RecoverFromDeviceLoss(int32_t result) = 0;

    // ---- Picture files ----
    // Where a stored path lies on disk.
    virtual std::filesystem::path NativeDataPath(std::wstring_view path) = 0;
    // Makes the folders a file of the path goes into.
    virtual void CreateDataFolders(std::wstring_view path) = 0;
    // The whole file through the program's file system; false when it cannot be read.
    virtual bool ReadDataFile(const std::wstring& path, std::string& bytes) = 0;

    // ---- Bitmaps ----
    // The pixels (red-first) of the shared texture of a path with its CPU picture kept; false
    // when the texture has none.
    virtual bool TexturePixels(const std::wstring& path, std::vector<uint32_t>& pixels, int* width, int* height) = 0;
    // The pixels of a picture file alone (not shared); false when the file itself is missing or
    // unreadable (no default picture stands in).
    virtual bool PicturePixels(const std::wstring& path, std::vector<uint32_t>& pixels, int* width, int* height) = 0;
    // A bitmap resource of the program; a null picture when there is none.
    virtual DrawBitmap ResourceBitmap(int number) = 0;
    // The interface theme's "DisabledIconBrightness" (percent).
    virtual int DisabledIconBrightness() = 0;

    // ---- Ending ----
    // Logs the message and ends the program with its fatal-error report; returns only while a
    // fatal error is already being reported.
    virtual void FatalError(const std::string& message) = 0;
};

inline CoreHost& TheCoreHost() { return HostOf<CoreHost>(); }
