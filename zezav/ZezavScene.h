#pragma once

// The photo scene block: how a 3D design travels into a photo design. A 24-byte header (magic,
// version, header size, design offset, design size, end offset), the merged model of everything
// the design shows, then the design's own document so that it can be edited again. Blocks of
// the older layout (40-byte header, water meshes after the model) are still read.
#include "core/ResourceRef.h"
#include "document/MemStream.h"
#include "objects/ZezavSceneParts.h"

#include <cstdint>
#include <string>

class DataStream;
class Model;

class ZezavScene
{
public:
    static constexpr uint32_t kMagic = 0x90387594u;
    static constexpr uint32_t kVersion = 102;
    static constexpr uint32_t kWaterVersion = 101;
    static constexpr uint32_t kHeaderSize = 24;
    static constexpr uint32_t kWaterHeaderSize = 40;
    // The ground volume under the design reaches this far down, and its box this far out.
    static constexpr float kClipDepth = 3612.0f;
    static constexpr float kClipMargin = 48.0f;

    ZezavScene();
    ~ZezavScene();
    ZezavScene(const ZezavScene&) = delete;
    ZezavScene& operator=(const ZezavScene&) = delete;

    // Writes the block of the open design to the target. Any failure removes the target and
    // answers false, so that no half block is ever taken for a design.
    bool Export(const std::wstring& target);
    // Reads a block from the stream's position into the model and the design bytes.
    bool Import(DataStream& stream);
    // The design bytes into a new file at path; true when every byte reached it.
    bool WriteDesign(const std::wstring& path);

    Model* GetModel() const;
    MemStream& DesignBytes() { return m_design; }
    ZezavSceneParts& Parts() { return m_parts; }

    std::wstring folder;

private:
    // Builds the block of the merged model and the saved design into bytes.
    bool BuildBlock(const std::vector<uint8_t>& design, std::vector<uint8_t>& block);
    bool ImportWaterBlock(DataStream& stream, uint64_t start, uint64_t size);

    ResourceRef m_model;
    MemStream m_design;
    ZezavSceneParts m_parts;
};

// The export the designer's "-editdesign" close runs (App::SetDesignExportHook).
bool ExportZezavScene(const std::wstring& target);
