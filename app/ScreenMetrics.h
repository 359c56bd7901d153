#pragma once

// Screen metrics shared by every window and tool, set once at start-up.
struct ScreenMetrics
{
    // Horizontal logical pixels per inch of the screen.
    int Dpi = 96;
    // Dpi / 96, never below 1.
    float DpiScale = 1.0f;

    // Sets the DPI and derives the scale as start-up does.
    void SetDpi(int dpi);
};

extern ScreenMetrics g_ScreenMetrics;
