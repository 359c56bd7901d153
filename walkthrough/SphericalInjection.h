#pragma once

// Copies an MP4 file box by box and adds the spherical-video 'uuid' box as the last child of
// its first track, so that players show a 360-degree movie as a sphere. Sizes of the enclosing
// boxes and the chunk offsets that point past the insertion grow by the box's size. Nothing of
// the input is trusted: a box that does not fit its parent, a size below its header, an offset
// that would no longer fit its field, or a short read fails the copy.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class SphericalInjection
{
public:
    // Where the bytes come from and go to: a file or a block in memory.
    struct Source
    {
        virtual ~Source() = default;
        // Reads up to n bytes; the count read.
        virtual size_t Read(void* data, size_t n) = 0;
    };
    struct Sink
    {
        virtual ~Sink() = default;
        // False when not every byte was written.
        virtual bool Write(const void* data, size_t n) = 0;
    };

    // stereoMode "mono" for movie type 1, "top-bottom" otherwise.
    explicit SphericalInjection(const char* stereoMode);

    // The metadata text and the whole box as written.
    const std::string& Xml() const { return m_xml; }
    std::vector<uint8_t> UuidBox() const;
    uint32_t UuidSize() const { return uint32_t(24 + m_xml.size()); }

    // Copies length bytes of input into output; true when all of them were copied and the box
    // was added.
    bool Inject(Source& input, uint64_t length, Sink& output);
    // The same over blocks in memory (output cleared on failure).
    bool InjectBytes(const std::vector<uint8_t>& input, std::vector<uint8_t>& output);

private:
    bool ProcessBox(uint64_t end);
    bool WriteBox(const char type[4], uint64_t size, int headerLength, const std::vector<uint8_t>& payload);
    bool WriteUuid();
    bool ReadExactly(void* data, size_t n);
    bool ShiftOffsets(const char type[4], std::vector<uint8_t>& payload) const;

    std::string m_xml;
    Source* m_in = nullptr;
    Sink* m_out = nullptr;
    uint64_t m_position = 0;
    uint64_t m_insertion = 0;
    bool m_written = false;
    bool m_trackSeen = false;
    int m_depth = 0;
};
