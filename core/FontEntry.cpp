#include "core/FontEntry.h"

#include "platform/draw/FontFace.h"

const std::wstring& FontEntry::Resolve()
{
    if (resolved)
        return familyName;
    FontFace face;
    switch (ResolveFontFace(faceName, face)) {
    case FontFaceResult::Resolved:
        familyName = face.family;
        weight = face.weight;
        style = face.style;
        stretch = face.stretch;
        ascent = face.ascent;
        descent = face.descent;
        underlineTop = face.underlineTop;
        underlineBottom = face.underlineBottom;
        strikeOutTop = face.strikeOutTop;
        strikeOutBottom = face.strikeOutBottom;
        resolved = true;
        break;
    case FontFaceResult::Missing:
        familyName = faceName;
        resolved = true;
        break;
    case FontFaceResult::NoFontSystem:
        // Asked before the font system runs: answer with the face, and resolve when it does.
        familyName = faceName;
        break;
    }
    return familyName;
}
