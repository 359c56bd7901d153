// Every kind of picture file the editor reads, made by ImageMagick from a known pattern, opened
// as a document, saved and read again, the saved file decoded by ImageMagick as well: what a
// save keeps matches the original's pixels as ImageMagick decodes them, and what it cannot keep
// (alpha beyond the key's, 16-bit channels) is asked about first, a refusal writing nothing.
#include "retoucher/tests/EditorFixture.h"

#include "core/TextConv.h"
#include "core/tests/TempFolder.h"
#include "document/PathUtils.h"
#include "platform/window/DialogScript.h"
#include "platform/window/MessageBox.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace retoucher {
namespace {

namespace fs = std::filesystem;

constexpr int W = 24, H = 16;
const char* const kConvert = "/usr/bin/convert";

using Rgba = std::array<int, 4>;
using Pattern = std::function<Rgba(int x, int y)>;

// True colour: no two neighbours alike, none of them the editor's key colours.
Rgba Colours(int x, int y)
{
    return {8 + x * 10, 40 + y * 12, (x * 37 + y * 53) % 256, 255};
}
// 48 colours, for the formats with a palette.
Rgba FewColours(int x, int y)
{
    return {(x % 4) * 80, 60 + (y % 4) * 60, ((x / 4 + y / 4) % 3) * 120, 255};
}
Rgba BlackWhite(int x, int y)
{
    const int v = (x / 3 + y / 2) % 2 ? 255 : 0;
    return {v, v, v, 255};
}
// Every level of alpha from 0 to 255 somewhere, the first column clear and the last opaque.
Rgba AlphaLevels(int x, int y)
{
    Rgba p = Colours(x, y);
    p[3] = x == 0 ? 0 : x == W - 1 ? 255 : (x * 11 + y * 29) % 256;
    return p;
}
// Clear or opaque only.
Rgba AlphaClearOrOpaque(int x, int y)
{
    Rgba p = FewColours(x, y);
    p[3] = (x + y) % 3 ? 255 : 0;
    return p;
}

// What the saved file's alpha is, given the original's.
enum class AlphaRule
{
    Opaque, // every pixel opaque: the file had none, or the user agreed to lose it
    Same,   // the original's
    Keyed,  // 0 where the original's was below 50, else 255 (a TGA's levels, agreed to lose)
};

struct Kind
{
    const char* name;
    Pattern pattern;
    bool sixteenBits;    // the raw pattern handed to ImageMagick has 16 bits a channel
    const char* options; // convert's options between the raw pattern and the file
    const char* input;   // the file made, with ImageMagick's format prefix where one is needed
    const char* saved;   // the name the editor saves under
    unsigned asks;       // the questions before the save (Image::FileExtras)
    int tolerance;       // colour levels between the original's and the saved file's decoding
    AlphaRule alpha;
    // A header byte that shows the file is of the kind: its offset, a mask and the value.
    int headerAt, headerMask, headerValue;
};

std::string FileName(const char* input)
{
    const std::string s = input;
    const size_t colon = s.find(':');
    return colon == std::string::npos ? s : s.substr(colon + 1);
}

class PictureKindsTest : public EditorFixture
{
protected:
    // Runs the command; its standard output.
    static std::string Run(const std::string& command, int* status)
    {
        std::string out;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) {
            *status = -1;
            return out;
        }
        char buffer[65536];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        *status = pclose(pipe);
        return out;
    }
    // ImageMagick's decoding of the file, upright (its TGA reader leaves the rows in the
    // file's order and only records the origin, which -auto-orient then applies), 8 bits a
    // channel; empty when it fails.
    std::vector<Rgba> Decode(const fs::path& file)
    {
        int status = 0;
        const std::string bytes = Run(std::string(kConvert) + " '" + file.string() +
                                          "' -auto-orient -depth 8 rgba:- 2>/dev/null",
                                      &status);
        std::vector<Rgba> pixels;
        if (status != 0 || bytes.size() != size_t(W) * H * 4)
            return pixels;
        for (size_t i = 0; i < bytes.size(); i += 4)
            pixels.push_back({uint8_t(bytes[i]), uint8_t(bytes[i + 1]), uint8_t(bytes[i + 2]),
                              uint8_t(bytes[i + 3])});
        return pixels;
    }
    // The kind's input made by ImageMagick from its pattern.
    bool Make(const Kind& kind)
    {
        const fs::path raw = m_temp / "pattern.raw";
        std::ofstream out(raw, std::ios::binary);
        bool alpha = false;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                alpha = alpha || kind.pattern(x, y)[3] != 255;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const Rgba p = kind.pattern(x, y);
                for (int c = 0; c < (alpha ? 4 : 3); ++c) {
                    if (kind.sixteenBits) {
                        // Levels that 8 bits do not hold: each channel's low byte set.
                        const int v = p[c] * 257 ^ 0x5A;
                        out.put(char(v >> 8)).put(char(v));
                    } else {
                        out.put(char(p[c]));
                    }
                }
            }
        out.close();
        // The input's name, behind ImageMagick's format prefix where it has one.
        std::string target = kind.input;
        const size_t colon = target.find(':');
        target = colon == std::string::npos
                     ? (m_temp / target).string()
                     : target.substr(0, colon + 1) + (m_temp / target.substr(colon + 1)).string();
        int status = 0;
        const std::string said =
            Run(std::string(kConvert) + " -size " + std::to_string(W) + "x" + std::to_string(H) +
                    " -depth " + (kind.sixteenBits ? "16 -endian MSB " : "8 ") +
                    (alpha ? "rgba:'" : "rgb:'") + raw.string() + "' " + kind.options + " '" +
                    target + "' 2>&1",
                &status);
        EXPECT_EQ(status, 0) << said;
        return status == 0;
    }
    struct FailedSave
    {
        fs::path file;
        int width; // of the picture saved
        const wchar_t* why;
    };
    // Each save fails with a box that names the file and says why; the file (or its absence),
    // the document's path and its modified flag stay.
    void CheckFailedSaves(const std::vector<FailedSave>& saves, const std::wstring& documentPath)
    {
        for (const FailedSave& c : saves) {
            SCOPED_TRACE(c.file.string());
            auto picture = std::make_unique<Image>();
            ASSERT_TRUE(picture->Create(c.width, 1));
            picture->Fill(0x336699);
            scene->SetPicture(std::move(picture));
            scene->modified = true;
            const bool existed = fs::exists(c.file);
            const std::vector<uint8_t> before = existed ? Bytes(c.file) : std::vector<uint8_t>{};
            DialogScript script;
            script.AnswerMessageBox(IDYES); // the question before a JPG
            script.AnswerMessageBox(IDOK);
            EXPECT_FALSE(scene->SavePicture(FromNativePath(c.file.string())));
            ASSERT_FALSE(script.MessageBoxes().empty());
            const std::wstring& said = script.MessageBoxes().back().text;
            EXPECT_EQ(said.rfind(L"Error saving " + Utf8ToWide(c.file.string()), 0), 0u) << WideToUtf8(said);
            EXPECT_NE(said.find(c.why), std::wstring::npos) << WideToUtf8(said);
            EXPECT_EQ(fs::exists(c.file), existed);
            if (existed) {
                EXPECT_EQ(Bytes(c.file), before);
            }
            EXPECT_TRUE(scene->modified);
            EXPECT_EQ(scene->path, documentPath);
        }
    }
    static std::vector<uint8_t> Bytes(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }

    TempFolder m_temp;
};

TEST_F(PictureKindsTest, EachKindSavesWhatItHoldsOrAsksFirst)
{
    ASSERT_TRUE(fs::exists(kConvert))
        << kConvert
        << " (ImageMagick) is missing: the pictures of this test are made and read by it; "
           "scripts/install-deps.sh installs it";
    const unsigned kAlpha = Image::kAlphaLevels, kDeep = Image::kDeepChannels;
    const Kind kinds[] = {
        // PNG colour type 6, 2, 2 at 16 bits, 3.
        {"PNG with alpha", AlphaLevels, false, "", "PNG32:alpha.png", "alpha-out.png", kAlpha, 0,
         AlphaRule::Opaque, 25, 0xFF, 6},
        {"PNG without alpha", Colours, false, "", "PNG24:rgb.png", "rgb-out.png", 0, 0,
         AlphaRule::Opaque, 25, 0xFF, 2},
        {"PNG of 16 bits", Colours, true, "", "PNG48:deep.png", "deep-out.png", kDeep, 1,
         AlphaRule::Opaque, 24, 0xFF, 16},
        {"PNG with a palette", FewColours, false, "", "PNG8:palette.png", "palette-out.png", 0, 0,
         AlphaRule::Opaque, 25, 0xFF, 3},
        // Full-resolution colour, so that the two decoders differ only in their transforms'
        // rounding.
        {"JPEG", Colours, false, "-quality 95 -sampling-factor 1x1", "photo.jpg", "photo-out.png",
         0, 2, AlphaRule::Opaque, 0, 0xFF, 0xFF},
        // BMP bits per pixel (byte 28).
        {"BMP of 1 bit", BlackWhite, false, "-type Bilevel -compress None", "BMP3:one.bmp",
         "one-out.bmp", 0, 0, AlphaRule::Opaque, 28, 0xFF, 1},
        {"BMP of 8 bits", FewColours, false, "-type Palette -compress None", "BMP3:eight.bmp",
         "eight-out.bmp", 0, 0, AlphaRule::Opaque, 28, 0xFF, 8},
        // ImageMagick's palette BMPs are run-length coded unless told otherwise (compression,
        // byte 30: 1 is RLE8).
        {"BMP of 8 bits, run-length coded", FewColours, false, "-type Palette", "BMP3:coded.bmp",
         "coded-out.bmp", 0, 0, AlphaRule::Opaque, 30, 0xFF, 1},
        {"BMP of 24 bits", Colours, false, "-type TrueColor", "BMP3:rgb.bmp", "rgb-out.bmp", 0, 0,
         AlphaRule::Opaque, 28, 0xFF, 24},
        // TGA descriptor (byte 17): bit 5 clear is a bottom-left origin, rows stored bottom row
        // first. ImageMagick writes the rows in its picture's order whatever the descriptor says,
        // so the picture is flipped before it is written under a bottom-left descriptor.
        {"TGA of 24 bits, bottom-left origin", Colours, false, "-flip -type TrueColor",
         "bottom.tga", "bottom-out.tga", 0, 0, AlphaRule::Opaque, 17, 0x20, 0x00},
        {"TGA of 32 bits, top-left origin, alpha clear or opaque", AlphaClearOrOpaque, false,
         "-orient TopLeft -type TrueColorAlpha", "top.tga", "top-out.tga", 0, 0, AlphaRule::Same,
         17, 0x20, 0x20},
        {"TGA of 32 bits, bottom-left origin, levels of alpha", AlphaLevels, false,
         "-flip -type TrueColorAlpha", "levels.tga", "levels-out.tga", kAlpha, 0, AlphaRule::Keyed,
         17, 0x20, 0x00},
        // The editor writes BMP for every extension but its own three, .gif among them.
        {"GIF", FewColours, false, "", "picture.gif", "picture-out.gif", 0, 0, AlphaRule::Opaque, 0,
         0xFF, 'G'},
        {"GIF with a transparent colour", AlphaClearOrOpaque, false, "", "clear.gif",
         "clear-out.gif", kAlpha, 0, AlphaRule::Opaque, 0, 0xFF, 'G'},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        ASSERT_TRUE(Make(kind));
        const fs::path input = m_temp / FileName(kind.input), saved = m_temp / kind.saved;
        const std::vector<uint8_t> inputBytes = Bytes(input);
        ASSERT_GT(inputBytes.size(), size_t(kind.headerAt));
        ASSERT_EQ(inputBytes[kind.headerAt] & kind.headerMask, kind.headerValue)
            << "ImageMagick made another kind";
        if (kind.headerAt == 17) {
            // The origin as the format defines it, read from the bytes: the first pixel stored
            // is the bottom-left one for a bottom-left origin, the top-left one otherwise.
            const Rgba first = kind.pattern(0, kind.headerValue & 0x20 ? 0 : H - 1);
            EXPECT_EQ((Rgba{inputBytes[20], inputBytes[19], inputBytes[18], first[3]}), first);
        }
        const std::vector<Rgba> original = Decode(input);
        ASSERT_EQ(original.size(), size_t(W) * H) << "ImageMagick could not read what it made";

        ASSERT_TRUE(scene->OpenPicture(FromNativePath(input.string())));
        EXPECT_EQ(scene->picture->LostFileExtras(), kind.asks);
        const size_t questions = (kind.asks & kAlpha ? 1 : 0) + (kind.asks & kDeep ? 1 : 0);
        if (questions) {
            // File Save over the picture's own file, refused at the question: the file stays
            // byte for byte, nothing else is asked and no error is shown.
            DialogScript script;
            script.AnswerMessageBox(IDNO);
            EXPECT_FALSE(scene->SavePicture(scene->path));
            ASSERT_EQ(script.MessageBoxes().size(), 1u);
            EXPECT_NE(script.MessageBoxes()[0].text.find(kind.asks & kAlpha ? L"transparency"
                                                                            : L"16 bits"),
                      std::wstring::npos)
                << WideToUtf8(script.MessageBoxes()[0].text);
            EXPECT_NE(script.MessageBoxes()[0].text.find(Utf8ToWide(input.string())),
                      std::wstring::npos);
            EXPECT_EQ(script.MessageBoxes()[0].type, unsigned(MB_ICONQUESTION | MB_YESNO));
            EXPECT_EQ(Bytes(input), inputBytes);
            EXPECT_FALSE(scene->modified);
        }
        {
            DialogScript script;
            for (size_t i = 0; i < questions; ++i)
                script.AnswerMessageBox(IDYES);
            ASSERT_TRUE(scene->SavePicture(FromNativePath(saved.string())));
            EXPECT_EQ(script.MessageBoxes().size(), questions);
        }
        // Once saved, the document is what the editor holds: saving again asks nothing.
        {
            DialogScript script;
            EXPECT_TRUE(scene->SavePicture(scene->path));
            EXPECT_TRUE(script.MessageBoxes().empty());
        }
        const std::vector<Rgba> written = Decode(saved);
        ASSERT_EQ(written.size(), size_t(W) * H) << "ImageMagick cannot read the saved file";
        int wrongColour = 0, wrongAlpha = 0;
        for (size_t i = 0; i < written.size(); ++i) {
            const int a = original[i][3];
            const int expectedAlpha = kind.alpha == AlphaRule::Same    ? a
                                      : kind.alpha == AlphaRule::Keyed ? (a < 50 ? 0 : 255)
                                                                       : 255;
            wrongAlpha += written[i][3] != expectedAlpha;
            // A colour counts where the original shows it whole and the saved file shows it.
            if (a == 255 && expectedAlpha == 255)
                for (int c = 0; c < 3; ++c)
                    if (std::abs(written[i][c] - original[i][c]) > kind.tolerance) {
                        ++wrongColour;
                        break;
                    }
        }
        EXPECT_EQ(wrongColour, 0) << "pixels whose colour changed by more than " << kind.tolerance;
        EXPECT_EQ(wrongAlpha, 0) << "pixels of another alpha";

        // The saved file opened again by the editor: ImageMagick's colours, its clear pixels
        // the editor's transparent ones.
        Image again;
        ASSERT_TRUE(again.LoadFile(FromNativePath(saved.string())));
        ASSERT_EQ(again.Width(), W);
        ASSERT_EQ(again.Height(), H);
        int different = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const uint32_t p = again.Row(y)[x];
                const Rgba& q = written[size_t(y) * W + x];
                different += IsKeyPixel(p) ? q[3] != 0
                                           : (q[3] != 255 || int(p >> 16 & 255) != q[0] ||
                                              int(p >> 8 & 255) != q[1] || int(p & 255) != q[2]);
            }
        EXPECT_EQ(different, 0) << "pixels the editor reads otherwise than ImageMagick";
    }
}

// Closing a changed picture of an RGBA PNG: Yes to saving the changes, then No at the question
// about the transparency stops the close at once (no Save As offered in its place), the file as
// it was.
TEST_F(PictureKindsTest, ARefusedQuestionStopsTheSavePrompt)
{
    ASSERT_TRUE(fs::exists(kConvert)) << kConvert << " (ImageMagick) is missing";
    const Kind kind{"PNG with alpha",  AlphaLevels, false, "", "PNG32:alpha.png", "", 0, 0,
                    AlphaRule::Opaque, 0,           0,     0};
    ASSERT_TRUE(Make(kind));
    const fs::path input = m_temp / "alpha.png";
    const std::vector<uint8_t> before = Bytes(input);
    ASSERT_TRUE(scene->OpenPicture(FromNativePath(input.string())));
    scene->modified = true;
    DialogScript script;
    script.AnswerMessageBox(IDYES);
    script.AnswerMessageBox(IDNO);
    EXPECT_FALSE(scene->AskSavePicture(6008));
    EXPECT_EQ(script.MessageBoxes().size(), 2u);
    EXPECT_TRUE(script.FileDialogs().empty());
    EXPECT_EQ(script.Unanswered(), 0);
    EXPECT_EQ(Bytes(input), before);
    EXPECT_TRUE(scene->modified);
}

// Whether the system keeps this process out of a folder of mode 0555 (not so for root with its
// capabilities).
bool ModesBind(const fs::path& folder)
{
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    std::FILE* probe = std::fopen((folder / "probe").c_str(), "wb");
    if (probe) {
        std::fclose(probe);
        fs::remove(folder / "probe");
    }
    return !probe;
}

// Every open and save that fails tells which file and why in its box, and leaves the files on
// disk as they were. The files are made here: by ImageMagick (JPEG, PNG, BMP, TGA), cut short or
// emptied by hand, or text under a picture's name.
TEST_F(PictureKindsTest, FailedOpensAndSavesSayWhichFileAndWhy)
{
    ASSERT_TRUE(fs::exists(kConvert)) << kConvert << " (ImageMagick) is missing";
    for (const char* made : {"whole.jpg", "whole.png", "BMP3:whole.bmp", "whole.tga"})
        ASSERT_TRUE(Make(Kind{made, Colours, false, "", made, "", 0, 0, AlphaRule::Opaque, 0, 0, 0}));
    auto write = [](const fs::path& file, const std::vector<uint8_t>& bytes) {
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    std::streamsize(bytes.size()));
    };
    auto firstBytes = [&](const char* whole, double share) {
        std::vector<uint8_t> bytes = Bytes(m_temp / whole);
        bytes.resize(size_t(double(bytes.size()) * share));
        return bytes;
    };
    const std::string text = "A shopping list: bread, milk, tulip bulbs.\n";
    std::vector<uint8_t> damagedPng = Bytes(m_temp / "whole.png");
    // Inside the first chunk after the header, the end of the file untouched.
    for (size_t i = 40; i < 60 && i + 12 < damagedPng.size(); ++i)
        damagedPng[i] ^= 0xA5;
    struct Opened
    {
        const char* name;
        std::function<void(const fs::path&)> make; // none: no file at all
        const wchar_t* why;                        // what the box says of the file
    };
    const Opened opened[] = {
        {"missing.png", nullptr, L"does not exist"},
        {"empty.png", [&](const fs::path& f) { write(f, {}); }, L"empty"},
        {"list.jpg", [&](const fs::path& f) { write(f, {text.begin(), text.end()}); }, L"no picture"},
        {"list.tga", [&](const fs::path& f) { write(f, {text.begin(), text.end()}); }, L"no picture"},
        {"short.jpg", [&](const fs::path& f) { write(f, firstBytes("whole.jpg", 0.5)); }, L"cut short"},
        {"short.png", [&](const fs::path& f) { write(f, firstBytes("whole.png", 0.6)); }, L"cut short"},
        {"short.bmp", [&](const fs::path& f) { write(f, firstBytes("whole.bmp", 0.6)); }, L"cut short"},
        {"short.tga", [&](const fs::path& f) { write(f, firstBytes("whole.tga", 0.6)); }, L"cut short"},
        {"damaged.png", [&](const fs::path& f) { write(f, damagedPng); }, L"damaged"},
        {"folder.png", [](const fs::path& f) { fs::create_directories(f); }, L"folder"},
    };
    ASSERT_TRUE(scene->OpenPicture(FromNativePath((m_temp / "whole.png").string())));
    const std::wstring openPath = scene->path;
    for (const Opened& c : opened) {
        SCOPED_TRACE(c.name);
        const fs::path file = m_temp / c.name;
        if (c.make)
            c.make(file);
        const std::vector<uint8_t> before = fs::is_regular_file(file) ? Bytes(file) : std::vector<uint8_t>{};
        DialogScript script;
        script.AnswerMessageBox(IDOK);
        EXPECT_FALSE(scene->OpenPicture(FromNativePath(file.string())));
        ASSERT_EQ(script.MessageBoxes().size(), 1u);
        const std::wstring& said = script.MessageBoxes()[0].text;
        EXPECT_EQ(said.rfind(L"Error opening " + Utf8ToWide(file.string()), 0), 0u) << WideToUtf8(said);
        EXPECT_NE(said.find(c.why), std::wstring::npos) << WideToUtf8(said);
        EXPECT_EQ(scene->path, openPath);
        if (fs::is_regular_file(file)) {
            EXPECT_EQ(Bytes(file), before);
        }
    }

    // Saves: into a folder that is not there, a TGA wider than its header can say.
    CheckFailedSaves({{m_temp / "nowhere" / "pic.png", W, L"folder does not exist"},
                      {m_temp / "wide.tga", 65536, L"65535"}},
                     openPath);
}

// Save and Save As into a read-only folder, over a file that is there and as a new file: the
// box says no permission, the folder holds what it held. Bound by the modes (skipped as root).
TEST_F(PictureKindsTest, SavesIntoAReadOnlyFolderSayWhy)
{
    const fs::path locked = m_temp / "locked";
    fs::create_directories(locked);
    std::ofstream(locked / "pic.png", std::ios::binary) << "the picture that was there";
    const bool modesBind = ModesBind(locked);
    if (!modesBind) {
        fs::permissions(locked, fs::perms::owner_all);
        GTEST_SKIP() << "the modes of files do not bind this process (root's capabilities)";
    }
    CheckFailedSaves({{locked / "pic.png", W, L"permission"}, {locked / "new.jpg", W, L"permission"}}, scene->path);
    EXPECT_EQ(std::distance(fs::directory_iterator(locked), fs::directory_iterator()), 1);
    fs::permissions(locked, fs::perms::owner_all);
}

// A save the system stops half way (here the process's limit on a file's size, as a full disk
// stops one): the box gives the system's reason, the file there before is byte for byte as it
// was, and no temporary file is left beside it.
TEST_F(PictureKindsTest, ASaveTheSystemStopsSaysWhyAndKeepsTheOldFile)
{
    const fs::path target = m_temp / "kept.bmp";
    std::ofstream(target, std::ios::binary) << "the picture that was there";
    const std::vector<uint8_t> before = Bytes(target);
    auto entries = [&] {
        return std::distance(fs::directory_iterator(target.parent_path()), fs::directory_iterator());
    };
    const auto entriesBefore = entries();
    auto picture = std::make_unique<Image>();
    ASSERT_TRUE(picture->Create(200, 200)); // a BMP of 120 000 bytes
    picture->Fill(0x336699);
    scene->SetPicture(std::move(picture));
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    DialogScript script;
    script.AnswerMessageBox(IDOK);
    const bool savedOk = scene->SavePicture(FromNativePath(target.string()));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(savedOk);
    ASSERT_EQ(script.MessageBoxes().size(), 1u);
    const std::wstring& said = script.MessageBoxes()[0].text;
    EXPECT_EQ(said.rfind(L"Error saving " + Utf8ToWide(target.string()), 0), 0u) << WideToUtf8(said);
    EXPECT_NE(said.find(Utf8ToWide(std::strerror(EFBIG))), std::wstring::npos) << WideToUtf8(said);
    EXPECT_EQ(Bytes(target), before);
    EXPECT_EQ(entries(), entriesBefore);
}

} // namespace
} // namespace retoucher
