#pragma once

// The design's company logo: a picture or plan symbol file from the design settings, drawn as
// a last layer over the perspective renders its settings name.
#include "core/Mat4.h"
#include "objects/ObjectHandle.h"

#include <string>

class CadSymbol;
class ObjectList;

// "LogoBottomOnly" of the program options, asked of the document host once per run. On, the
// logo stands only at the bottom.
bool LogoBottomOnly();
// The stored position as the logo and its dialog use it: Bottom (1) under LogoBottomOnly, in
// the settings too.
int TakeLogoPosition();

class LogoOverlay
{
public:
    // The symbol is made by the design through the object table; the overlay only keeps it.
    // Its render priority comes after the design's plan objects.
    LogoOverlay(CadSymbol* symbol, const ObjectList* objects);

    // The symbol brought up to date with "LogoPath"; null without a logo.
    CadSymbol* GetSymbol();
    // Draws the logo over the current context's frame when its settings enable it there.
    void Draw();

    // Where the symbol is shown: its placement (the camera's view) and the orthographic
    // projection, for a logo of natural size w x h, "LogoSize" percent, position index and a
    // view of the given aspect (width / height). False when there is nothing to place.
    static bool Layout(float w, float h, int sizePercent, int position, float aspect, Mat4& placement,
                       Mat4& projection);
    // Whether a context of view kind, purpose and output kind shows the logo under "LogoOptions".
    static bool DrawsFor(int viewKind, uint32_t purpose, int outputKind, uint32_t options);

    ObjectHandle symbol;
    std::wstring path; // the logo path last taken over

private:
    const ObjectList* m_objects;
};
