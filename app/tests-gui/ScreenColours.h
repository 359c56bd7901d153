#pragma once

// What window sessions measure on the screen: the mean colour of a rectangle between two design
// points, how much of it changed against a bare picture, and a picture file's mean colour.
#include "app/tests-gui/ViewPoints.h"
#include "document/Scene.h"
#include "render/View.h"

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

// The design's objects of one class.
template <class Class>
std::vector<Class*> OfClass(const Scene& scene)
{
    std::vector<Class*> found;
    for (Object* o : scene.Objects())
        if (o->ClassId() == Class::kClassId)
            found.push_back(static_cast<Class*>(o));
    return found;
}

// A folder of HOME for the pictures a session keeps.
inline std::filesystem::path PictureFolderInHome(const char* name)
{
    const std::filesystem::path folder = std::filesystem::path(std::getenv("HOME")) / name;
    std::filesystem::create_directories(folder);
    return folder;
}

// The mean colour of the pixels between two design points (a rectangle on the screen).
inline QColor MeanBetween(const View& view, const QImage& shown, const Vec3& a, const Vec3& b)
{
    double p[2], q[2];
    ToClientExact(view, a, p);
    ToClientExact(view, b, q);
    const int x0 = std::max(0, int(std::ceil(std::min(p[0], q[0])))),
              x1 = std::min(shown.width(), int(std::floor(std::max(p[0], q[0]))));
    const int y0 = std::max(0, int(std::ceil(std::min(p[1], q[1])))),
              y1 = std::min(shown.height(), int(std::floor(std::max(p[1], q[1]))));
    double r = 0, g = 0, bl = 0;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++n) {
            const QRgb c = shown.pixel(x, y);
            r += qRed(c);
            g += qGreen(c);
            bl += qBlue(c);
        }
    return n ? QColor(int(std::lround(r / n)), int(std::lround(g / n)), int(std::lround(bl / n))) : QColor();
}

inline QColor PictureMean(const QImage& picture)
{
    double r = 0, g = 0, b = 0;
    const double n = double(picture.width()) * picture.height();
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = picture.pixel(x, y);
            r += qRed(c);
            g += qGreen(c);
            b += qBlue(c);
        }
    return n > 0 ? QColor(int(std::lround(r / n)), int(std::lround(g / n)), int(std::lround(b / n))) : QColor();
}

inline int ColourDistance(const QColor& a, const QColor& b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

// The share of the pixels between the two design points whose colour differs from the bare
// picture's by more than a shade.
inline double ChangedShareBetween(const View& view, const QImage& bare, const QImage& shown, const Vec3& a, const Vec3& b)
{
    double p[2], q[2];
    ToClientExact(view, a, p);
    ToClientExact(view, b, q);
    const int x0 = std::max(0, int(std::min(p[0], q[0]))), x1 = std::min(shown.width(), int(std::max(p[0], q[0])));
    const int y0 = std::max(0, int(std::min(p[1], q[1]))), y1 = std::min(shown.height(), int(std::max(p[1], q[1])));
    int changed = 0, all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++all) {
            const QRgb u = bare.pixel(x, y), v = shown.pixel(x, y);
            changed += ColourDistance(QColor(u), QColor(v)) > 24 ? 1 : 0;
        }
    return all ? double(changed) / all : 0.0;
}
