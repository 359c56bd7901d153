#pragma once

// Texture files as the CAD import writes them, made by the tests: a small picture, then the
// drawing record, the stored layers and the drawing's bytes; and a drawing to store in them.
#include "platform/cad/tests/DxfText.h"
#include "render/EmbeddedDocumentFile.h"
#include "render/TextureFile.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

inline void PutFileU32(std::vector<uint8_t>& out, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = uint8_t(v >> (8 * i));
}

struct StoredDwgLayer
{
    bool visible;
    std::u16string name;
};

// A texture file of a small picture with the drawing record, the layers and the drawing behind it.
inline std::vector<uint8_t> DrawingFile(const std::string& dxf, int32_t units, double scale,
                                        const std::vector<StoredDwgLayer>& layers, uint32_t kind = 2)
{
    std::vector<uint8_t> block(kEmbeddedDocumentTrailerSize, 0);
    PutFileU32(block, 0, kEmbeddedDocumentMagic);
    PutFileU32(block, 4, 100);
    PutFileU32(block, 8, kind);
    PutFileU32(block, 12, uint32_t(dxf.size()));
    PutFileU32(block, 20, uint32_t(units));
    std::memcpy(&block[24], &scale, 8);
    const std::u16string source = u"/plans/site.dxf";
    for (size_t i = 0; i < source.size(); ++i)
        block[32 + 2 * i] = uint8_t(source[i]);
    auto put = [&](uint32_t v) {
        block.resize(block.size() + 4);
        PutFileU32(block, block.size() - 4, v);
    };
    put(uint32_t(layers.size()));
    for (const StoredDwgLayer& l : layers) {
        block.push_back(l.visible ? 1 : 0);
        put(uint32_t(l.name.size() + 1));
        for (char16_t c : l.name + u'\0') {
            block.push_back(uint8_t(c));
            block.push_back(uint8_t(c >> 8));
        }
    }
    block.insert(block.end(), dxf.begin(), dxf.end());
    TextureFileContent content;
    content.logicalWidth = content.logicalHeight = content.storedWidth = content.storedHeight = 4;
    content.levels.push_back(std::vector<uint8_t>(40, 7));
    content.trailerAndDocument = std::move(block);
    std::vector<uint8_t> file;
    EncodeTextureFile(content, file);
    return file;
}

// A red rectangle 20 x 30 units from the origin (a closed lightweight polyline) with a black
// diagonal from (0, 0) to (20, 30).
inline std::string RectangleDxf()
{
    DxfText dxf;
    dxf.Group(0, "LWPOLYLINE").Group(8, "0").Group(62, 1.0).Group(90, 4.0).Group(70, 1.0);
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {20.0, 0.0}, {20.0, 30.0}, {0.0, 30.0}})
        dxf.Group(10, x).Group(20, y);
    dxf.Line("0", 0, 0, 0, 20, 30, 0);
    return dxf.Text();
}
