#pragma once

// The renderer's print mode as it was before a print or an export changed it: printing flag,
// single pass and print resolution. Restore puts it back; the destructor does too, so every way
// out of a print leaves the device as it found it.
#include <cstdint>

class DevicePrintState
{
public:
    // Saves the device's mode (resolution 96 when it was not printing) and sets the print one.
    DevicePrintState(bool singlePass, int32_t resolution);
    ~DevicePrintState();
    DevicePrintState(const DevicePrintState&) = delete;
    DevicePrintState& operator=(const DevicePrintState&) = delete;

    void Restore();

    bool printing = false;
    bool singlePass = false;
    int32_t resolution = 96;

private:
    bool m_restored = false;
};
