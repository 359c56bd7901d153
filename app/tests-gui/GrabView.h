#pragma once

// What the X server shows of the view: its client area read back from the screen, so that
// everything between the frame and the screen is in the picture.
#include "app/tests-gui/ViewPoints.h"
#include "core/Vec3.h"
#include "render/View.h"
#include "render/Viewport.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <array>
#include <cstdlib>

// The view's client area as the X server shows it, the part on the screen only (without a
// window manager the main window may reach past the screen's edge); the picture's top left
// pixel is the client area's.
inline QImage GrabView(const View& view)
{
    const Rect client = view.viewport->GetClientRect();
    const Point origin = view.viewport->ClientToScreen({client.left, client.top});
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || origin.x < 0 || origin.y < 0)
        return {};
    const QRect shown = screen->geometry();
    const int width = std::min(client.Width(), shown.right() + 1 - origin.x);
    const int height = std::min(client.Height(), shown.bottom() + 1 - origin.y);
    if (width <= 0 || height <= 0)
        return {};
    return screen->grabWindow(0, origin.x, origin.y, width, height).toImage().convertToFormat(QImage::Format_RGB32);
}


// The screen rectangle between two design points, clipped to the picture: x0, y0, x1, y1.
inline std::array<int, 4> ScreenBox(const View& view, const QImage& picture, const Vec3& a, const Vec3& b)
{
    double p[2], q[2];
    ToClientExact(view, a, p);
    ToClientExact(view, b, q);
    return {std::max(0, int(std::min(p[0], q[0]))), std::max(0, int(std::min(p[1], q[1]))),
            std::min(picture.width(), int(std::max(p[0], q[0]))), std::min(picture.height(), int(std::max(p[1], q[1])))};
}

// The share of the pixels between the two design points whose colour differs from the bare
// picture's by more than a shade.
inline double ChangedShare(const View& view, const QImage& bare, const QImage& shown, const Vec3& a, const Vec3& b)
{
    const std::array<int, 4> box = ScreenBox(view, shown, a, b);
    int changed = 0, all = 0;
    for (int y = box[1]; y < box[3]; ++y)
        for (int x = box[0]; x < box[2]; ++x) {
            const QRgb u = bare.pixel(x, y), v = shown.pixel(x, y);
            const int d = std::max({std::abs(qRed(u) - qRed(v)), std::abs(qGreen(u) - qGreen(v)),
                                    std::abs(qBlue(u) - qBlue(v))});
            changed += d > 24 ? 1 : 0;
            ++all;
        }
    return all ? double(changed) / all : 0.0;
}

// The mean red, green and blue of a picture, or of its pixels between two design points.
inline std::array<double, 3> MeanColour(const QImage& picture)
{
    std::array<double, 3> sum{0, 0, 0};
    const long long count = (long long)picture.width() * picture.height();
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = picture.pixel(x, y);
            sum[0] += qRed(c);
            sum[1] += qGreen(c);
            sum[2] += qBlue(c);
        }
    for (double& v : sum)
        v = count ? v / double(count) : 0.0;
    return sum;
}

inline std::array<double, 3> MeanColour(const View& view, const QImage& shown, const Vec3& a, const Vec3& b)
{
    const std::array<int, 4> box = ScreenBox(view, shown, a, b);
    if (box[2] <= box[0] || box[3] <= box[1])
        return {0, 0, 0};
    return MeanColour(shown.copy(box[0], box[1], box[2] - box[0], box[3] - box[1]));
}
