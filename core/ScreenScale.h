#pragma once

// Pixel lengths scaled for the screen DPI and sizes fitted to an aspect ratio.

// The screen's horizontal logical pixels per inch, stored by start-up (96 until then).
void SetScreenDpi(int dpi);
// sign(n) * ceil(|n| * dpi / 96) with the DPI that start-up stored.
int ScaleForDpi(int n);
// Fits width and height to aspect = width / height within lo..hi.
void FitSizeToAspect(int& width, int& height, float aspect, int lo, int hi);
