/*
 * Copies an MP4-style stream box by box and adds one uuid box holding spherical-video XML as the
 * last child of the first trak. Inject resets the walk's state and hands each top-level box to
 * ProcessBox, which calls itself for containers and copies other boxes through WriteBox or in
 * pieces. Headers go out before their contents, so a box's grown size is worked out before its
 * children are read. The input position, the insertion point and the written flag are shared by
 * these steps, so one object runs one injection at a time. Chunk offsets at or past the insertion
 * point grow by the uuid box's size.
 */
#include "walkthrough/SphericalInjection.h"

#include <cstring>

namespace {

// The Spherical Video V1 box identifier.
const uint8_t kSphericalUuid[16] = {0xFF, 0xCC, 0x82, 0x63, 0xF8, 0x55, 0x4A, 0x93,
                                    0x88, 0x14, 0x58, 0x7A, 0x02, 0x52, 0x1F, 0xDD};

// Boxes deeper than this are no movie the writer made.
constexpr int kSphericalMaxDepth = 16;
// A payload read whole (everything but the media data and the containers) stays below this.
constexpr uint64_t kSphericalMaxPayload = uint64_t(1) << 30;

// The casts come before the shifts because a byte promotes to signed int, where a high bit shifted
// by 24 would not fit. Bytes 00 00 01 2C give 300.
uint32_t SphericalBe32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

uint64_t SphericalBe64(const uint8_t* p) { return uint64_t(SphericalBe32(p)) << 32 | SphericalBe32(p + 4); }

void SphericalPut32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

void SphericalPut64(uint8_t* p, uint64_t v)
{
    SphericalPut32(p, uint32_t(v >> 32));
    SphericalPut32(p + 4, uint32_t(v));
}

// These are the boxes on the way down from moov to the chunk offset tables. Any other type is
// copied without looking inside. The type has no terminating zero, hence the four-byte compare.
bool SphericalIsContainer(const char type[4])
{
    static const char* const kContainers[] = {"moov", "trak", "mdia", "minf", "stbl"};
    for (const char* c : kContainers)
        if (std::memcmp(type, c, 4) == 0)
            return true;
    return false;
}

// Keeps a reference, so the vector must outlive the source. A read at the end returns fewer bytes
// than asked, which ReadExactly turns into a failure.
struct SphericalMemorySource final : SphericalInjection::Source
{
    const std::vector<uint8_t>& bytes;
    size_t at = 0;
    explicit SphericalMemorySource(const std::vector<uint8_t>& b) : bytes(b) {}
    size_t Read(void* data, size_t n) override
    {
        const size_t k = std::min(n, bytes.size() - at);
        if (k)
            std::memcpy(data, bytes.data() + at, k);
        at += k;
        return k;
    }
};

struct SphericalMemorySink final : SphericalInjection::Sink
{
    std::vector<uint8_t>& bytes;
    explicit SphericalMemorySink(std::vector<uint8_t>& b) : bytes(b) {}
    bool Write(const void* data, size_t n) override
    {
        const auto* p = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + n);
        return true;
    }
};

} // namespace

// The mode is inserted unescaped, so it must be a non-null string that is valid as XML text.
SphericalInjection::SphericalInjection(const char* stereoMode)
{
    m_xml = "<?xml version=\"1.0\"?>"
            "<rdf:SphericalVideo xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" "
            "xmlns:GSpherical=\"http://ns.google.com/videos/1.0/spherical/\">"
            "<GSpherical:Spherical>true</GSpherical:Spherical>"
            "<GSpherical:Stitched>true</GSpherical:Stitched>"
            "<GSpherical:StitchingSoftware>Spherical Metadata Tool</GSpherical:StitchingSoftware>"
            "<GSpherical:StereoMode>";
    m_xml += stereoMode;
    m_xml += "</GSpherical:StereoMode>"
             "<GSpherical:ProjectionType>equirectangular</GSpherical:ProjectionType>"
             "</rdf:SphericalVideo>";
}

// Layout: size in bytes 0 to 3, type in 4 to 7, identifier in 8 to 23, XML from 24 on. UuidSize()
// must cover all of it, and the same figure is used to grow the parents and the offsets.
std::vector<uint8_t> SphericalInjection::UuidBox() const
{
    std::vector<uint8_t> box(UuidSize());
    SphericalPut32(box.data(), UuidSize());
    std::memcpy(box.data() + 4, "uuid", 4);
    std::memcpy(box.data() + 8, kSphericalUuid, 16);
    if (!m_xml.empty())
        std::memcpy(box.data() + 24, m_xml.data(), m_xml.size());
    return box;
}

// The position moves only after a full read, so it stays the exact input offset that box ends and
// the insertion point are compared with.
bool SphericalInjection::ReadExactly(void* data, size_t n)
{
    if (m_in->Read(data, n) != n)
        return false;
    m_position += n;
    return true;
}

bool SphericalInjection::WriteUuid()
{
    const std::vector<uint8_t> box = UuidBox();
    m_written = m_out->Write(box.data(), box.size());
    return m_written;
}

// The payload is four bytes of version and flags, a four-byte count, then the entries. Other box
// types and payloads too short for a count pass unchanged. With the insertion point at 1500 and a
// 400-byte uuid box, an entry of 2000 becomes 2400 and one of 900 stays.
bool SphericalInjection::ShiftOffsets(const char type[4], std::vector<uint8_t>& payload) const
{
    const size_t entrySize = std::memcmp(type, "stco", 4) == 0 ? 4 : std::memcmp(type, "co64", 4) == 0 ? 8 : 0;
    if (entrySize == 0 || payload.size() < 8)
        return true;
    const uint64_t count = SphericalBe32(payload.data() + 4);
    // A table of another length is none the writer made: copied as it is.
    if (payload.size() != 8 + count * entrySize)
        return true;
    const uint32_t grow = UuidSize();
    for (uint64_t i = 0; i < count; ++i) {
        uint8_t* p = payload.data() + 8 + i * entrySize;
        if (entrySize == 4) {
            // Data before the insertion point keeps its place in the output, as when the media
            // data precedes moov.
            const uint64_t value = SphericalBe32(p);
            if (value < m_insertion)
                continue;
            // An offset past 4 GiB does not fit the 32-bit table: the copy would point nowhere.
            if (value + grow > 0xFFFFFFFFu)
                return false;
            SphericalPut32(p, uint32_t(value + grow));
        } else {
            const uint64_t value = SphericalBe64(p);
            if (value >= m_insertion)
                SphericalPut64(p, value + grow);
        }
    }
    return true;
}

// The size is the output size and may exceed the payload given: containers and streamed boxes pass
// an empty payload and write their contents afterwards. The header keeps its input form, where a
// 32-bit size of 1 announces the 64-bit size behind it.
bool SphericalInjection::WriteBox(const char type[4], uint64_t size, int headerLength,
                                  const std::vector<uint8_t>& payload)
{
    uint8_t header[16];
    SphericalPut32(header, headerLength == 16 ? 1u : uint32_t(size));
    std::memcpy(header + 4, type, 4);
    if (headerLength == 16)
        SphericalPut64(header + 8, size);
    std::vector<uint8_t> shifted;
    const std::vector<uint8_t>* data = &payload;
    if (!payload.empty() && (std::memcmp(type, "stco", 4) == 0 || std::memcmp(type, "co64", 4) == 0)) {
        shifted = payload;
        if (!ShiftOffsets(type, shifted))
            return false;
        data = &shifted;
    }
    return m_out->Write(header, size_t(headerLength)) && (data->empty() || m_out->Write(data->data(), data->size()));
}

// Copies the box at the current position, which must not be past the end of its parent. On success
// the position is exactly at the box's end.
bool SphericalInjection::ProcessBox(uint64_t end)
{
    uint8_t header[16];
    if (end - m_position < 8 || !ReadExactly(header, 8))
        return false;
    char type[4];
    std::memcpy(type, header + 4, 4);
    uint64_t size = SphericalBe32(header);
    int headerLength = 8;
    if (size == 1) {
        if (end - m_position < 8 || !ReadExactly(header + 8, 8))
            return false;
        size = SphericalBe64(header + 8);
        headerLength = 16;
    }
    // Size 0 ("to the end of the file") and sizes below the header are no box to copy.
    const uint64_t start = m_position - uint64_t(headerLength);
    // Comparing with the room left, rather than adding first, keeps a huge 64-bit size from
    // wrapping round.
    if (size < uint64_t(headerLength) || size > end - start)
        return false;
    const uint64_t boxEnd = start + size;
    uint64_t written = size;
    const uint32_t grow = UuidSize();
    if (std::memcmp(type, "moov", 4) == 0)
        written += grow;
    // Set before the children are read, so the track's own offset tables already see it. A first
    // trak at 1000 of size 500 puts the insertion point at 1500. Later tracks do not grow, but
    // their offsets still shift.
    if (std::memcmp(type, "trak", 4) == 0 && !m_trackSeen) {
        m_insertion = boxEnd;
        m_trackSeen = true;
        written += grow;
    }
    // The header length is fixed, so a box that outgrows 32 bits cannot be written in the short
    // form.
    if (headerLength == 8 && written > 0xFFFFFFFFu)
        return false;
    if (SphericalIsContainer(type)) {
        if (++m_depth > kSphericalMaxDepth || !WriteBox(type, written, headerLength, {}))
            return false;
        for (;;) {
            // Tested before the loop ends: the insertion point equals the trak's end, and leaving
            // first would put the uuid box outside the trak that was enlarged for it.
            if (!m_written && m_insertion != 0 && m_position == m_insertion && !WriteUuid())
                return false;
            if (m_position >= boxEnd)
                break;
            if (!ProcessBox(boxEnd))
                return false;
        }
        --m_depth;
        return true;
    }
    const uint64_t payloadSize = size - uint64_t(headerLength);
    // Offset tables are held whole whatever their size, since they must be changed before being
    // written.
    if (std::memcmp(type, "stco", 4) == 0 || std::memcmp(type, "co64", 4) == 0 || payloadSize <= (uint64_t(1) << 20)) {
        if (payloadSize > kSphericalMaxPayload)
            return false;
        std::vector<uint8_t> payload(static_cast<size_t>(payloadSize));
        if (payloadSize && !ReadExactly(payload.data(), payload.size()))
            return false;
        return WriteBox(type, written, headerLength, payload);
    }
    // Large boxes (the media data) stream through in pieces.
    if (!WriteBox(type, written, headerLength, {}))
        return false;
    std::vector<uint8_t> piece(size_t(1) << 20);
    uint64_t left = payloadSize;
    while (left > 0) {
        const size_t n = size_t(std::min<uint64_t>(left, piece.size()));
        if (!ReadExactly(piece.data(), n) || !m_out->Write(piece.data(), n))
            return false;
        left -= n;
    }
    return true;
}

// Length must be the input's full byte count. False also means no trak was found, as with empty
// input, and the sink may by then hold part of a movie.
bool SphericalInjection::Inject(Source& input, uint64_t length, Sink& output)
{
    m_in = &input;
    m_out = &output;
    m_position = 0;
    m_insertion = 0;
    m_written = m_trackSeen = false;
    m_depth = 0;
    while (m_position < length) {
        if (!m_written && m_insertion != 0 && m_position == m_insertion && !WriteUuid())
            return false;
        if (!ProcessBox(length))
            return false;
    }
    return m_written && m_position == length;
}

// The two vectors must be distinct, because the output is cleared before the input is read. A
// failed run leaves the output empty.
bool SphericalInjection::InjectBytes(const std::vector<uint8_t>& input, std::vector<uint8_t>& output)
{
    output.clear();
    SphericalMemorySource source(input);
    SphericalMemorySink sink(output);
    if (Inject(source, input.size(), sink))
        return true;
    output.clear();
    return false;
}
