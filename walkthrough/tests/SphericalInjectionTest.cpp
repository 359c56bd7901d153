// The spherical box added to 360-degree movies, on box trees made here: where it goes, which
// sizes and chunk offsets follow it, and what the walk refuses.
#include "walkthrough/SphericalInjection.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Writes the most significant byte first, the order box fields use: 24 becomes 0, 0, 0, 24.
void Put32(Bytes& b, uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8)
        b.push_back(uint8_t(v >> s));
}

void Put64(Bytes& b, uint64_t v)
{
    Put32(b, uint32_t(v >> 32));
    Put32(b, uint32_t(v));
}

// Reads back what Put32 wrote; at + 3 must lie inside the buffer. The bytes are widened before the
// shift because 0x80 or more, shifted by 24 as a plain int, would reach the sign bit.
uint32_t Get32(const Bytes& b, size_t at)
{
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// The size counts its own header, so 8 payload bytes give 16 in the short form. In the large form
// a size field of 1 announces a 64-bit size behind the type, and the header takes 16 bytes.
Bytes Box(const char* type, const Bytes& payload, bool large = false)
{
    Bytes b;
    if (large) {
        Put32(b, 1);
        b.insert(b.end(), type, type + 4);
        Put64(b, 16 + payload.size());
    } else {
        Put32(b, uint32_t(8 + payload.size()));
        b.insert(b.end(), type, type + 4);
    }
    b.insert(b.end(), payload.begin(), payload.end());
    return b;
}

Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes b;
    for (const Bytes& p : parts)
        b.insert(b.end(), p.begin(), p.end());
    return b;
}

// The count is passed apart from the offsets so that a test can make the two disagree. Two offsets
// give 24 bytes: 8 of header, 4 of version and flags, 4 of count and 8 of entries.
Bytes Stco(const std::vector<uint32_t>& offsets, uint32_t count)
{
    Bytes p;
    Put32(p, 0);
    Put32(p, count);
    for (uint32_t o : offsets)
        Put32(p, o);
    return Box("stco", p);
}

// 0x5A is the letter Z, so filler cannot pass for a box type when Find compares raw bytes.
Bytes Filler(size_t n) { return Bytes(n, 0x5A); }

// ftyp, then either the media data and the movie box or the other way round; the first track
// holds a chunk table with the offsets given.
Bytes Movie(bool moovFirst, const std::vector<uint32_t>& offsets, uint32_t count, bool largeTrack = false)
{
    // Built from the inside out, since each size needs its finished payload. With two offsets and
    // short headers the first track is 100 bytes and the movie box 164.
    const Bytes stbl = Box("stbl", Cat({Box("stsd", Filler(8)), Stco(offsets, count)}));
    const Bytes trak = Box("trak", Cat({Box("tkhd", Filler(20)), Box("mdia", Box("minf", stbl))}), largeTrack);
    const Bytes moov = Box("moov", Cat({Box("mvhd", Filler(12)), trak, Box("trak", Box("tkhd", Filler(20)))}));
    const Bytes ftyp = Box("ftyp", Filler(8));
    const Bytes mdat = Box("mdat", Filler(32));
    return moovFirst ? Cat({ftyp, moov, mdat}) : Cat({ftyp, mdat, moov});
}

// Scans the bytes without walking the tree. To reach the next box of the same type, start 8 bytes
// past the last one found, behind its type field.
size_t Find(const Bytes& b, const char* type, size_t from = 0)
{
    for (size_t i = from; i + 4 <= b.size(); ++i)
        if (std::memcmp(&b[i], type, 4) == 0)
            return i - 4; // the box starts at its size field
    return std::string::npos;
}

} // namespace

TEST(SphericalInjectionTest, TheBoxIsTheXmlOfAMonoEquirectangularMovie)
{
    SphericalInjection injection("mono");
    const std::string& xml = injection.Xml();
    const Bytes box = injection.UuidBox();
    // The 24 bytes are the size, the type and the 16-byte identifier that a uuid box carries
    // before its payload.
    ASSERT_EQ(box.size(), 24 + xml.size());
    EXPECT_EQ(injection.UuidSize(), 24 + xml.size());
    EXPECT_EQ(Get32(box, 0), 24 + xml.size());
    EXPECT_EQ(std::string(box.begin() + 4, box.begin() + 8), "uuid");
    const uint8_t id[16] = {0xFF, 0xCC, 0x82, 0x63, 0xF8, 0x55, 0x4A, 0x93,
                            0x88, 0x14, 0x58, 0x7A, 0x02, 0x52, 0x1F, 0xDD};
    EXPECT_EQ(std::memcmp(box.data() + 8, id, 16), 0);
    EXPECT_EQ(std::string(box.begin() + 24, box.end()), xml);
    // A backward search from position 0 can match only at the start, which makes this a prefix
    // check.
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\"?><rdf:SphericalVideo ", 0), 0u);
    EXPECT_NE(xml.find("<GSpherical:StereoMode>mono</GSpherical:StereoMode>"), std::string::npos);
    EXPECT_NE(xml.find("<GSpherical:ProjectionType>equirectangular</GSpherical:ProjectionType>"
                       "</rdf:SphericalVideo>"),
              std::string::npos);
    EXPECT_EQ(xml.find("> "), std::string::npos);
    EXPECT_EQ(xml.find('\n'), std::string::npos);
    EXPECT_NE(SphericalInjection("top-bottom").Xml().find(">top-bottom<"), std::string::npos);
}

TEST(SphericalInjectionTest, TheBoxEndsTheFirstTrackAndTheSizesAndOffsetsFollow)
{
    struct Case
    {
        bool moovFirst;
        const char* what;
    };
    for (const Case c : {Case{false, "movie box behind the media"}, Case{true, "movie box in front"}}) {
        // One offset before the insertion point, one into the media data behind the movie box.
        const Bytes probe = Movie(c.moovFirst, {0, 0}, 2);
        // An entry takes four bytes whatever its value, so the position found in the probe also
        // holds for the input: 180 with the movie box in front, 16 with it behind.
        const uint32_t mdatAt = uint32_t(Find(probe, "mdat"));
        const Bytes input = Movie(c.moovFirst, {16, mdatAt + 8}, 2);
        SphericalInjection injection("mono");
        Bytes output;
        ASSERT_TRUE(injection.InjectBytes(input, output)) << c.what;
        const uint32_t grow = injection.UuidSize();
        ASSERT_EQ(output.size(), input.size() + grow);

        const size_t moovIn = Find(input, "moov"), moovOut = Find(output, "moov");
        // Both boxes that enclose the new one must grow by its full size, or a reader would look
        // for the next box in the wrong place.
        EXPECT_EQ(Get32(output, moovOut), Get32(input, moovIn) + grow) << c.what;
        const size_t trakIn = Find(input, "trak"), trakOut = Find(output, "trak");
        EXPECT_EQ(Get32(output, trakOut), Get32(input, trakIn) + grow) << c.what;
        // The second track keeps its size.
        const size_t second = Find(output, "trak", trakOut + 8);
        EXPECT_EQ(Get32(output, second), Get32(input, Find(input, "trak", trakIn + 8)));
        // The box is the last child: it ends where the first track ends.
        const size_t uuid = Find(output, "uuid");
        ASSERT_NE(uuid, std::string::npos);
        EXPECT_EQ(uuid + grow, trakOut + Get32(output, trakOut)) << c.what;

        const size_t stco = Find(output, "stco");
        // Entries start 16 bytes into the table box. With the movie box in front, the insertion
        // point is byte 144, so 16 stays and 188 moves; with it behind, the point is 184, past
        // both 16 and 24.
        EXPECT_EQ(Get32(output, stco + 16), 16u) << "before the insertion";
        // Into media behind the movie box: moved with it when the movie box comes first.
        EXPECT_EQ(Get32(output, stco + 20), c.moovFirst ? mdatAt + 8 + grow : mdatAt + 8) << c.what;
    }
}

TEST(SphericalInjectionTest, LargeSizesAndOddTablesAreCopiedInTheirForm)
{
    // A count of 7 would need a 44-byte table, but two offsets make 24. Offset 200 lies past the
    // insertion point at 152, so it would change if this table were adjusted like a regular one.
    const Bytes input = Movie(true, {100, 200}, 7, true);
    SphericalInjection injection("mono");
    Bytes output;
    ASSERT_TRUE(injection.InjectBytes(input, output));
    const size_t trak = Find(output, "trak");
    EXPECT_EQ(Get32(output, trak), 1u) << "a 64-bit size keeps its 16-byte header";
    const size_t trakIn = Find(input, "trak");
    // The low half of the 64-bit size sits 12 bytes into the box; the high half is zero for a
    // movie this small.
    EXPECT_EQ(Get32(output, trak + 12), Get32(input, trakIn + 12) + injection.UuidSize());
    // A table whose length disagrees with its count is copied byte for byte.
    const size_t in = Find(input, "stco"), out = Find(output, "stco");
    EXPECT_TRUE(std::equal(input.begin() + long(in), input.begin() + long(in) + 24, output.begin() + long(out)));
}

TEST(SphericalInjectionTest, BoxesThatDoNotFitFailWithoutOutput)
{
    // The movie box comes last here, so cutting 10 bytes leaves its size reaching past the end of
    // the data.
    const Bytes good = Movie(false, {16}, 1);
    Bytes sizeBelowHeader = Cat({Box("ftyp", Filler(8)), Bytes{0, 0, 0, 4, 'm', 'o', 'o', 'v'}});
    Bytes sizeZero = Cat({Box("ftyp", Filler(8)), Bytes{0, 0, 0, 0, 'm', 'd', 'a', 't'}, Filler(16)});
    // A movie box of 16 bytes has room for 8 bytes of children, yet the track inside claims 64.
    Bytes overrun = Cat({Box("ftyp", Filler(8)), Bytes{0, 0, 0, 16, 'm', 'o', 'o', 'v'},
                         Bytes{0, 0, 0, 64, 't', 'r', 'a', 'k'}, Filler(8)});
    // An offset past 4 GiB would wrap in the 32-bit table.
    const Bytes wrap = Movie(true, {0xFFFFFF00u}, 1);
    // The wrapping offset lies 256 bytes below 4 GiB, so growth of 256 bytes or more no longer
    // fits the entry.
    const struct
    {
        Bytes bytes;
        const char* what;
    } cases[] = {{Bytes(good.begin(), good.end() - 10), "truncated"},
                 {sizeBelowHeader, "size below the header"},
                 {sizeZero, "size 0"},
                 {overrun, "a child past its parent"},
                 {wrap, "an offset that would wrap"},
                 {Cat({Box("ftyp", Filler(8)), Box("mdat", Filler(8))}), "no track"}};
    for (const auto& c : cases) {
        SphericalInjection injection("mono");
        // Filled beforehand, so that finding it empty proves a refusal clears the caller's buffer.
        Bytes output{1, 2, 3};
        EXPECT_FALSE(injection.InjectBytes(c.bytes, output)) << c.what;
        EXPECT_TRUE(output.empty()) << c.what;
    }
}
