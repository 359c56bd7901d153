#pragma once

// A picture size brought to an aspect ratio (width / height; below 0.00001 = free, the height
// stays): the width held in [minimum, maximum], the height following it, rounded half away
// from zero; a height past the maximum sets the width from the maximum height. Both end in
// [minimum, maximum].
void FitAspect(int& width, int& height, float aspect, int minimum, int maximum);
