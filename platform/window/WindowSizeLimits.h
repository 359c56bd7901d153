#pragma once

class Wnd;

// The smallest size (pixels, the client area) a user or the program may make a top-level window.
void SetMinimumWindowSize(Wnd& window, int width, int height);
