/*
 * Holds the global device in print mode for this object's lifetime. The constructor saves three
 * settings before overwriting them, and the first Restore writes them back. A flag turns later
 * calls into no-ops, as it does when construction finds no device.
 */
#include "plan/print/DevicePrintState.h"

#include "render/Device.h"

DevicePrintState::DevicePrintState(bool newSinglePass, int32_t newResolution)
{
    if (!g_Device) {
        m_restored = true;
        return;
    }
    printing = g_Device->printing;
    singlePass = g_Device->noAccumulation;
    resolution = printing ? g_Device->offlineDpi : 96;
    g_Device->printing = true;
    g_Device->noAccumulation = newSinglePass;
    g_Device->offlineDpi = newResolution;
}

DevicePrintState::~DevicePrintState() { Restore(); }

void DevicePrintState::Restore()
{
    if (m_restored || !g_Device)
        return;
    m_restored = true;
    g_Device->printing = printing;
    g_Device->noAccumulation = singlePass;
    g_Device->offlineDpi = resolution;
}
