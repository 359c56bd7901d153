/*
 * Turns a face name into a family, weight, style and stretch on first use and answers from the
 * stored result afterwards.
 */
#include "core/FontEntry.h"

#include "platform/draw/FontFace.h"

const std::wstring& FontEntry::Resolve(int* weightOut, int* styleOut, int* stretchOut)
{
    // Must come before the outputs are copied, since it fills the fields they read.
    const std::wstring& name = ResolveFamily();
    if (weightOut)
        *weightOut = weight;
    if (styleOut)
        *styleOut = style;
    if (stretchOut)
        *stretchOut = stretch;
    return name;
}

const std::wstring& FontEntry::ResolveFamily()
{
    if (resolved)
        return family;
    FontFace face;
    switch (ResolveFontFace(faceName, face)) {
    case FontFaceResult::Resolved:
        static_cast<FontFace&>(*this) = face;
        resolved = true;
        break;
    // A missing face counts as resolved too, so the lookup is not repeated.
    case FontFaceResult::Missing:
        family = faceName;
        resolved = true;
        break;
    case FontFaceResult::NoFontSystem:
        // Asked before the font system runs: answer with the face, and resolve when it does.
        family = faceName;
        break;
    }
    return family;
}
