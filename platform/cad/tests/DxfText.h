/*
 * Builds a small DXF drawing in memory and hands it back as one string. Callers chain calls that
 * append group code and value pairs to a flat entity list, and may also set the layers, blocks and
 * units directly. Text then writes the header, layer table, blocks and entities in that order,
 * without changing the object, so it can be called again after more groups are added.
 */
#pragma once

// Small DXF drawings written by the tests: the header's units, a layer table and entities.
#include <string>
#include <utility>
#include <vector>

struct DxfText
{
    // Kept flat: a pair with code 0 starts an entity, and the pairs after it belong to that entity
    // until the next 0. A Group call after Line therefore adds to that line.
    std::vector<std::pair<int, std::string>> entities;
    std::vector<std::pair<std::string, int>> layers{{"0", 7}};
    std::vector<std::pair<std::string, std::vector<std::pair<int, std::string>>>> blocks;
    int units = 1;

    DxfText& Group(int code, const std::string& value)
    {
        entities.emplace_back(code, value);
        return *this;
    }
    DxfText& Group(int code, double value)
    {
        char text[64];
        // Whole numbers print without a decimal point, so counts and flags can go through this
        // overload too: 4.0 becomes "4", 0.25 stays "0.25".
        std::snprintf(text, sizeof text, "%.10g", value);
        return Group(code, std::string(text));
    }
    DxfText& Polyline(const std::string& layer, double elevation, const std::vector<std::pair<double, double>>& points,
                      bool closed = false)
    {
        Group(0, "LWPOLYLINE").Group(8, layer).Group(90, double(points.size())).Group(70, closed ? 1.0 : 0.0);
        // The vertices carry x and y only; this one height applies to the whole polyline.
        Group(38, elevation);
        for (const auto& [x, y] : points)
            Group(10, x).Group(20, y);
        return *this;
    }
    DxfText& Line(const std::string& layer, double x1, double y1, double z1, double x2, double y2, double z2)
    {
        Group(0, "LINE").Group(8, layer).Group(10, x1).Group(20, y1).Group(30, z1);
        return Group(11, x2).Group(21, y2).Group(31, z2);
    }

    std::string Text() const
    {
        std::string out;
        auto put = [&](int code, const std::string& value) {
            // Each pair takes two lines, so units = 1 ends up as "70\n1\n". A value holding a line
            // break would shift every pair after it.
            out += std::to_string(code) + "\n" + value + "\n";
        };
        put(0, "SECTION");
        put(2, "HEADER");
        put(9, "$INSUNITS");
        put(70, std::to_string(units));
        put(0, "ENDSEC");
        put(0, "SECTION");
        put(2, "TABLES");
        put(0, "TABLE");
        put(2, "LAYER");
        for (const auto& [name, color] : layers) {
            put(0, "LAYER");
            put(2, name);
            put(70, "0");
            put(62, std::to_string(color));
        }
        put(0, "ENDTAB");
        put(0, "ENDSEC");
        put(0, "SECTION");
        put(2, "BLOCKS");
        for (const auto& [name, body] : blocks) {
            put(0, "BLOCK");
            put(8, "0");
            put(2, name);
            put(70, "0");
            // The base point is the origin, so the body's coordinates are not shifted when the
            // block is inserted.
            put(10, "0");
            put(20, "0");
            put(30, "0");
            for (const auto& [code, value] : body)
                put(code, value);
            put(0, "ENDBLK");
        }
        put(0, "ENDSEC");
        put(0, "SECTION");
        put(2, "ENTITIES");
        for (const auto& [code, value] : entities)
            put(code, value);
        put(0, "ENDSEC");
        put(0, "EOF");
        return out;
    }
};
