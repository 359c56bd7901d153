#pragma once

// Icons of the large icon strip as textures of the 3D view.
class Texture;

// A texture (generated, as is) of icon index of the large strip: its colours, with the strip's
// mask as alpha. Null when the index lies outside the strip or no texture can be made.
Texture* CreateIconTexture(int index);
