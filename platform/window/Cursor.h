#pragma once

// Mouse cursors: the system's shapes, and cursors made from a picture with a hot spot.
#include "platform/draw/DrawBitmap.h"
#include "platform/draw/DrawTypes.h"

#include <cstdint>
#include <memory>
#include <optional>

class QCursor;

class Cursor
{
public:
    enum class Shape { Arrow, Hand, Wait, Cross, SizeWE, SizeNS, SizeAll, IBeam };

    static std::unique_ptr<Cursor> System(Shape shape);
    // The picture (straight alpha) with the hot spot in its pixels; null for a null picture.
    static std::unique_ptr<Cursor> FromBitmap(const DrawBitmap& picture, Point hotSpot);
    ~Cursor();

    bool IsSystem() const { return m_system; }
    Shape SystemShape() const { return m_shape; }
    Point HotSpot() const { return m_hotSpot; }
    // The cursor's picture (null for system cursors).
    const DrawBitmap& Picture() const { return m_picture; }

    const QCursor& Native() const;

private:
    Cursor();
    bool m_system = true;
    Shape m_shape = Shape::Arrow;
    Point m_hotSpot;
    DrawBitmap m_picture;
    std::unique_ptr<QCursor> m_native;
};

// Shows the cursor over the program's windows until another is set; null shows the arrow.
// The cursor is not owned.
void SetCursor(const Cursor* cursor);
const Cursor* CurrentCursor();

// Moves the mouse cursor to the screen point; false where the platform cannot place it (no
// window system, or one that keeps the pointer to the user, such as Wayland).
bool SetCursorScreenPos(Point screen);
// The colour (0x00RRGGBB) shown at the screen point; none where the platform does not let a
// program read the screen ("not available").
std::optional<uint32_t> ReadScreenPixel(Point screen);

// The cursor's display counter: ShowCursor(true) raises it, ShowCursor(false) lowers it; the
// cursor is shown while it is 0 or more. Answers the new count.
int ShowCursor(bool show);
// The wait cursor over all the program's windows from a begin to its end; begins nest, and an
// end without a begin does nothing. A cursor hidden by ShowCursor stays hidden meanwhile.
void BeginWaitCursor();
void EndWaitCursor();
