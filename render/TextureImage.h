#pragma once

// A picture in a dialog, scaled to fit and centred, that can light up under the mouse and acts
// like a button: a click sends the parent a command with the window's id.
#include "platform/draw/DrawBitmap.h"
#include "platform/window/Wnd.h"

#include <string>

class TextureImage : public Wnd
{
public:
    TextureImage() = default;
    ~TextureImage() override;

    bool Create(Wnd* dialog, const Rect& rect, int id);
    // The picture file, fitted into the window by its own proportions; false for an empty path
    // or a picture that cannot be read.
    bool SetImage(const std::wstring& path);
    void SetBitmap(const DrawBitmap& bitmap);
    // The program's picture resource with the id (the bitmap resources every button takes its
    // picture from), at the client size with the picture centred (fitted by its aspect when
    // keepAspect is set); none when the program has no such picture.
    void SetBitmapResource(int id);

    // The rectangle the picture of the size fills in the target: the full width or height, the
    // other side by the picture's aspect (heights below 2 count as 1), centred.
    static Rect FitRect(int pictureWidth, int pictureHeight, const Rect& target);

    DrawBitmap bitmap;
    bool hovered = false;
    bool hoverHighlight = false;
    bool frame = false;
    bool keepAspect = true;
    uint32_t backgroundColour = 0; // 0 for none

protected:
    // What a picture of other proportions leaves free beside it shows the dialog's own ground,
    // in every colour scheme (not a white band in the dark one).
    Color BackgroundColor() const override { return kNoBackground; }
    void OnPaint(DrawContext& dc) override;
    void OnTimer(int id) override;
    void OnLButtonDown(unsigned flags, Point point) override;
    void OnRButtonDown(unsigned flags, Point point) override;
    void OnDestroy() override;
};
