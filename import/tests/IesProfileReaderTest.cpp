// Photometric files turned into light profiles: the editions and TILT lines taken, the counts
// and angles refused, the flux from the lamps or the zonal sum, and the texture written.
#include "import/IesProfileReader.h"

#include "import/tests/ImportLog.h"
#include "core/tests/TempFolder.h"
#include "document/MemStream.h"
#include "document/PathUtils.h"
#include "platform/texkit/TexDds.h"
#include "platform/texkit/TexImage.h"
#include "render/Texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

// Writes the text of a photometric file from its fields. The defaults make a file the importer
// takes, so a test changes one field and knows what caused the result.
struct IesFile
{
    std::string version = "IESNA:LM-63-2002";
    std::string tilt = "TILT = NONE";
    int lamps = 1;
    double lumens = 1000;
    double multiplier = 1;
    int type = 1;
    std::vector<double> vertical = {0, 45, 90};
    std::vector<double> horizontal = {0, 90};
    // One row per horizontal angle; empty: 100 everywhere.
    std::vector<std::vector<double>> candela;
    // These replace only the numbers in the header line; the lists are still written whole, so a
    // count can contradict its list. As -1 means "use the list", a test of negative counts needs
    // another number, such as -3.
    int verticalCount = -1, horizontalCount = -1; // -1: the lists' sizes

    std::string Text() const
    {
        // The stream's default of six significant digits writes 1000 as "1000" but a double of
        // 1000000 as "1e+06", and an exponent among the candela is refused (see
        // MissingNumbersFail).
        std::ostringstream s;
        s << version << "\r\n[TEST] x\r\n[MANUFAC] y\r\n" << tilt << "\r\n";
        s << lamps << " " << lumens << " " << multiplier << " "
          << (verticalCount == -1 ? int(vertical.size()) : verticalCount) << " "
          << (horizontalCount == -1 ? int(horizontal.size()) : horizontalCount) << " " << type << " 1 0 0 0\r\n";
        s << "1.0 1.0 30\r\n";
        for (double v : vertical)
            s << v << " ";
        s << "\r\n";
        for (double h : horizontal)
            s << h << "\t";
        s << "\r\n";
        for (size_t h = 0; h < horizontal.size(); ++h) {
            // A candela table that is not empty needs a value for every pair of angles, as it is
            // indexed here without a check.
            for (size_t v = 0; v < vertical.size(); ++v)
                s << (candela.empty() ? 100.0 : candela[h][v]) << " ";
            s << "\r\n";
        }
        return s.str();
    }
};

std::vector<double> Steps(double step, double last)
{
    std::vector<double> list;
    // The small allowance keeps the last angle in when the added steps round to slightly above it.
    // The step must be above 0, or the loop would not end.
    for (double a = 0; a <= last + 1e-9; a += step)
        list.push_back(a);
    return list;
}

class IesImport : public ::testing::Test
{
protected:
    // The texture and the reader after the import of the text.
    std::unique_ptr<Texture> Import(const std::string& text, std::unique_ptr<IesProfileReader>* keep = nullptr)
    {
        // Cleared for each import, so a line logged by an earlier case cannot satisfy the check of
        // a later one.
        importlog::Clear();
        auto reader = std::make_unique<IesProfileReader>(L"fixture.ies", Output());
        MemStream stream;
        stream.Attach(text.data(), text.size(), TextEncoding::Ansi);
        std::unique_ptr<Texture> texture(ImportIesProfile(*reader, stream));
        // The reader is handed over after a failed import too, so the texture has to be checked
        // before its values mean anything.
        if (keep)
            *keep = std::move(reader);
        return texture;
    }
    std::wstring Output() const { return FromNativePath((temp.Path() / "temp" / "temp7.dds").string()); }
    // Loads the picture back from disk, so the tests judge the file itself. Every import of a test
    // writes to this one path, and what comes back is the latest.
    texkit::ScratchImage Written() const
    {
        std::ifstream in(temp.Path() / "temp" / "temp7.dds", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        texkit::ScratchImage image;
        // An ASSERT would return without a value, which a function with a result cannot do, so a
        // failed load is recorded and the test runs on.
        EXPECT_TRUE(texkit::LoadFromDDSMemory(bytes.data(), bytes.size(), 0, image));
        return image;
    }

    void SetUp() override { std::filesystem::create_directories(temp.Path() / "temp"); }

    TempFolder temp;
    ImportLogLines log;
};

} // namespace

TEST_F(IesImport, EditionsTiltLinesAndTypesAreCheckedFirst)
{
    struct Case
    {
        const char* what;
        IesFile file;
        const char* line; // null: accepted
    };
    std::vector<Case> cases;
    cases.push_back({"the 2002 edition", IesFile{}, nullptr});
    IesFile v1995;
    // Small letters here show that the edition is compared without regard to case.
    v1995.version = "iesna:lm-63-1995";
    cases.push_back({"the 1995 edition in small letters", v1995, nullptr});
    IesFile v1986;
    v1986.version = "IESNA:LM-63-1986";
    cases.push_back({"the 1986 edition", v1986, "IES Profile Importer: unsupported version IESNA:LM-63-1986"});
    IesFile include;
    include.tilt = "TILT=INCLUDE";
    cases.push_back({"TILT=INCLUDE", include, "IES Profile Importer: TILT=INCLUDE is not currently supported"});
    IesFile spaced;
    spaced.tilt = "TILT  =\tNONE ";
    cases.push_back({"blanks around the equals sign", spaced, nullptr});
    IesFile typeB;
    typeB.type = 2;
    cases.push_back({"type B", typeB, "IES Profile Importer: unsupported photometric type 2"});
    IesFile falling;
    falling.vertical = {0, 5, 10, 7.5};
    cases.push_back({"a falling vertical angle", falling, "IES Profile Importer: invalid vertical angle"});
    IesFile noAngles;
    // The header says 0 while three angles are still listed. The message gives the vertical count
    // first, then the horizontal: (0, 2).
    noAngles.verticalCount = 0;
    cases.push_back({"no vertical angle", noAngles, "IES Profile Importer: invalid angle count (0, 2)"});
    IesFile negative;
    negative.horizontalCount = -3;
    cases.push_back({"a negative horizontal count", negative, "IES Profile Importer: invalid angle count (3, -3)"});
    IesFile huge;
    // The expected line is the one for a bad count, not for a missing number: the count is refused
    // before the list runs out.
    huge.verticalCount = 2000000000;
    cases.push_back({"more angles than the file holds", huge, "IES Profile Importer: invalid angle count (2000000000, 2)"});
    IesFile shortList;
    shortList.verticalCount = 4;
    // Only the importer's prefix is asked for, so this case does not fix which check refuses the
    // file.
    cases.push_back({"a count past the listed angles", shortList, "IES Profile Importer: "});
    for (const Case& c : cases) {
        std::unique_ptr<Texture> texture = Import(c.file.Text());
        // A null line must not reach Contains, which would build a std::string from it.
        if (!c.line) {
            EXPECT_NE(texture, nullptr) << c.what;
            continue;
        }
        EXPECT_EQ(texture, nullptr) << c.what;
        EXPECT_TRUE(importlog::Contains(c.line)) << c.what << "\n" << importlog::All();
    }
}

TEST_F(IesImport, TheFluxComesFromTheLampsOrTheZonalSum)
{
    struct Case
    {
        const char* what;
        int lamps;
        double lumens, multiplier, step;
        // At 100 cd the nine zones between 0 and 90 degrees are 10 degrees wide: the first gives 2
        // pi x 100 x (1 - cos 10) = 9.5, cut to 9, the last 109.1, cut to 109, and all nine 624.
        // At 200 cd the cut comes after the doubling, so the sum is 1252 and not 2 x 624 = 1248.
        float flux;
    };
    // The zonal sum of 100 cd over 0..90 degrees: 9 zones of 20 degrees, each 2 pi (cos a - cos b)
    // x 100 cut to whole lumens: 624 (628.3 uncut); at 200 cd 1252.
    for (const Case& c : {Case{"two lamps of 1000 lm", 2, 1000, 1, 5, 2000.0f},
                          Case{"absolute photometry every 5 degrees", 1, -1, 1, 5, 624.0f},
                          Case{"absolute photometry every 10 degrees: no zonal grid", 1, -1, 1, 10, 0.0f},
                          Case{"absolute photometry, candela doubled", 1, -1, 2, 5, 1252.0f}}) {
        IesFile file;
        file.lamps = c.lamps;
        file.lumens = c.lumens;
        file.multiplier = c.multiplier;
        // A step of 5 lists 19 angles and a step of 10 lists 10; with lumens of -1 the second
        // gives a flux of 0, yet the import still succeeds.
        file.vertical = Steps(c.step, 90);
        std::unique_ptr<IesProfileReader> reader;
        ASSERT_NE(Import(file.Text(), &reader), nullptr) << c.what;
        EXPECT_FLOAT_EQ(reader->totalLumens, c.flux) << c.what;
        const texkit::ScratchImage image = Written();
        const texkit::Image* level = image.GetImage(0, 0);
        ASSERT_NE(level, nullptr) << c.what;
        // The flux is also the first value of the picture's third row. The pitch is added before
        // the cast because it counts bytes, not floats.
        EXPECT_FLOAT_EQ(reinterpret_cast<const float*>(level->pixels + 2 * level->rowPitch)[0], c.flux) << c.what;
        // The reader's candela already include the multiplier: 100 x 2 is held as 200.
        EXPECT_FLOAT_EQ(reader->candela[0][0], float(100 * c.multiplier)) << c.what;
    }
}

TEST_F(IesImport, TheProfileIsNormalisedAndAveragedOverTheHorizontalRows)
{
    // Straight down 200 and 100 in the two rows, 0 at 90 degrees: the mean falls from 150 to 0.
    IesFile file;
    file.vertical = {0, 90, 180};
    file.candela = {{200, 0, 0}, {100, 0, 0}};
    ASSERT_NE(Import(file.Text()), nullptr);
    // The file names its format in the extended header: "DX10" as the pixel format's code, then
    // format 41, a 2D picture (dimension 3), no flags, one item.
    {
        std::ifstream in(temp.Path() / "temp" / "temp7.dds", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        // The fixed offsets below need a whole header, so a short file stops the test here. The
        // 148 bytes are 4 of magic, 124 of header and 20 of extension; 512 x 3 floats follow.
        ASSERT_GE(bytes.size(), 148u + 512 * 3 * 4);
        const auto u32 = [&bytes](size_t at) {
            uint32_t v = 0;
            // Copied rather than cast, since the string's bytes need not be aligned for a 32-bit
            // read.
            std::memcpy(&v, bytes.data() + at, 4);
            return v;
        };
        EXPECT_EQ(bytes.substr(84, 4), "DX10");
        // Bit 0x4 of the pixel format's flags says that the four-letter code after it is in use.
        EXPECT_EQ(u32(80) & 0x4u, 0x4u);
        EXPECT_EQ(u32(128), 41u);
        EXPECT_EQ(u32(132), 3u);
        EXPECT_EQ(u32(136), 0u);
        EXPECT_EQ(u32(140), 1u);
        EXPECT_EQ(bytes.size(), 148u + 512 * 3 * 4);
    }
    texkit::ScratchImage image = Written();
    EXPECT_EQ(image.GetMetadata().format, 41u);
    EXPECT_EQ(image.GetMetadata().width, 512u);
    EXPECT_EQ(image.GetMetadata().height, 3u);
    const texkit::Image* level = image.GetImage(0, 0);
    const auto* row0 = reinterpret_cast<const float*>(level->pixels);
    const auto* row1 = reinterpret_cast<const float*>(level->pixels + level->rowPitch);
    const auto* row2 = reinterpret_cast<const float*>(level->pixels + 2 * level->rowPitch);
    EXPECT_FLOAT_EQ(row0[0], 1.0f);
    EXPECT_FLOAT_EQ(row1[0], 1.0f);
    // Pixel 128 is 45 degrees, half way to the dark 90: half the peak.
    EXPECT_NEAR(row0[128], 0.5f, 1e-5);
    // The 512 pixels span 180 degrees, so pixel 256 is 256 x 180 / 512 = 90 degrees, where both
    // rows are 0.
    EXPECT_NEAR(row0[256], 0.0f, 1e-6);
    EXPECT_FLOAT_EQ(row2[0], 1000.0f);

    // Doubled candela leave the normalised profile as it was.
    file.multiplier = 2;
    // This overwrites the file on disk, but row0 points into the image loaded before, so the two
    // profiles can still be compared.
    ASSERT_NE(Import(file.Text()), nullptr);
    texkit::ScratchImage doubled = Written();
    const auto* again = reinterpret_cast<const float*>(doubled.GetImage(0, 0)->pixels);
    EXPECT_FLOAT_EQ(again[128], row0[128]);
}

TEST_F(IesImport, ASingleHorizontalAngleIsLoggedAndStillMakesAProfile)
{
    IesFile file;
    // The line expected here has the same form as the one for refused counts, so that line alone
    // does not mean that the import failed.
    file.horizontal = {0};
    ASSERT_NE(Import(file.Text()), nullptr);
    EXPECT_TRUE(importlog::Contains("IES Profile Importer: invalid angle count (3, 1)")) << importlog::All();
}

TEST_F(IesImport, MissingNumbersFail)
{
    struct Case
    {
        const char* what;
        std::string text;
        const char* line;
    };
    // Declares three vertical angles and one horizontal. The lists are added by hand because
    // IesFile cannot write a malformed one.
    const std::string head = "IESNA91\r\nTILT=NONE\r\n1 1000 1 3 1 1 1 0 0 0\r\n1 1 30\r\n";
    for (const Case& c : {Case{"a comma for a blank", head + "0,45 90\r\n0\r\n1 2 3\r\n", "missing vertical angle"},
                          Case{"an empty line where the horizontal angle is", head + "0 45 90\r\n\r\n0\r\n1 2 3\r\n",
                               "missing horizontal angle"},
                          Case{"an exponent's letter where the next number is", head + "0 45 90\r\n0\r\n1e2 2 3\r\n",
                               "missing candela value"},
                          Case{"the file ends", head + "0 45 90\r\n0\r\n1 2\r\n", "missing candela value"},
                          Case{"no TILT line", std::string("IESNA91\r\n[TEST] x\r\n"), "IES Profile Importer: "},
                          Case{"no line 10", std::string("IESNA91\r\nTILT=NONE\r\n1 2\r\n"), "missing line 10 info"}}) {
        EXPECT_EQ(Import(c.text), nullptr) << c.what;
        // The single horizontal angle may log a line of its own, so most cases look for the words
        // that name the missing number.
        EXPECT_TRUE(importlog::Contains(c.line)) << c.what << "\n" << importlog::All();
    }
}

