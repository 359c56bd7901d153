/*
 * Checks how an animation clip is parsed from bytes and loaded from disk. The AnimRead cases build
 * clips in memory with the bfa helpers and pass them through ReadBytes to Anim::Read, so they need
 * no folders or log. The AnimFiles cases write clips into temporary folders, call Anim::Load or
 * App::LoadAnim, then judge the result by the clip's data and by the log. The default clip differs
 * from the others in length and track name, which is how a fallback is told from a real load.
 */
#include "catalog/Anim.h"

#include "app/App.h"
#include "catalog/ResMgr.h"
#include "catalog/ResourceManagers.h"
#include "catalog/tests/BfaBytes.h"
#include "app/tests/LogCapture.h"
#include "document/MemStream.h"
#include "document/tests/DataFolders.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using bfa::Clip;
using bfa::Key;
using bfa::Track;

// Times here are in milliseconds. Both shared keys have a scale of one, which the comparison of
// version 101 with version 102 depends on.
const Key kKey0{0, {1, 2, 3}, {0, 0, 0, 1}, {1, 1, 1}};
// A quarter turn about y: 0.70710678 is both the sine and the cosine of half of 90 degrees.
const Key kKey250{250, {4, 5, 6}, {0, 0.70710678f, 0, 0.70710678f}, {1, 1, 1}};

// The default clip the tests install: two seconds, one track "dflt" of one key.
std::string DefaultClip() { return Clip(102, 2000, {{"dflt", false, {kKey0}}}); }

class AnimFiles : public ::testing::Test
{
protected:
    // The folders must exist before the log opens, since the log file lies inside them.
    void SetUp() override
    {
        folders = std::make_unique<DataFolders>();
        App::OpenLogFile(); // in the folders' home, where the log is read back from
        folders->WriteProgramFile("data/default/default.bfa", DefaultClip());
    }
    // Reverse order of SetUp: the log is closed before the folders that hold it go away.
    void TearDown() override
    {
        App::CloseLogFile();
        folders.reset();
    }

    // A clip read from the bytes as a file of its own below the program folder.
    void Write(const std::string& relative, const std::string& bytes) { folders->WriteProgramFile(relative, bytes); }
    // Lines logged from here on are what a case reads.
    void ForgetLog()
    {
        // The log is closed before its file is removed, because an open file may refuse deletion,
        // and then reopened for the lines to come.
        App::CloseLogFile();
        std::filesystem::remove(App::LogFilePath());
        App::OpenLogFile();
    }

    // A failed ASSERT in here leaves only this helper, which keeps tracks[0] from being read when
    // there is no track; the calling test goes on.
    static void ExpectDefaultData(const Anim& anim)
    {
        EXPECT_FLOAT_EQ(anim.length, 2.0f);
        ASSERT_EQ(anim.tracks.size(), 1u);
        EXPECT_EQ(anim.tracks[0].partName, L"dflt");
    }

    LogCapture log;
    std::unique_ptr<DataFolders> folders;
};

// Returns what Anim::Read returns, so a refusal shows up as false. A temporary passed as bytes
// lives until the call is over, long enough for the stream attached to it.
bool ReadBytes(Anim& anim, const std::string& bytes)
{
    MemStream stream;
    stream.Attach(bytes.data(), bytes.size(), TextEncoding::Raw);
    return anim.Read(stream);
}

// Compares exactly, without tolerance, so it suits keys made from the same source values, not
// computed ones.
bool SameKeys(const AnimKey& a, const AnimKey& b)
{
    return a.time == b.time && a.position.x == b.position.x && a.position.y == b.position.y &&
           a.position.z == b.position.z && a.scale.x == b.scale.x && a.scale.y == b.scale.y &&
           a.scale.z == b.scale.z && a.rotation.x == b.rotation.x && a.rotation.y == b.rotation.y &&
           a.rotation.z == b.rotation.z && a.rotation.w == b.rotation.w;
}

} // namespace

TEST(AnimRead, Version101KeysEqualVersion102KeysOfScaleOne)
{
    const std::vector<Track> tracks = {{"Arm", true, {kKey0, kKey250}}, {"Leg", false, {kKey0}}};
    Anim v101(L"a.bfa"), v102(L"b.bfa");
    ASSERT_TRUE(ReadBytes(v101, Clip(101, 1500, tracks)));
    ASSERT_TRUE(ReadBytes(v102, Clip(102, 1500, tracks)));
    ASSERT_EQ(v101.tracks.size(), 2u);
    ASSERT_EQ(v102.tracks.size(), 2u);
    EXPECT_EQ(v101.length, v102.length);
    for (size_t t = 0; t < 2; ++t) {
        EXPECT_EQ(v101.tracks[t].partName, v102.tracks[t].partName);
        EXPECT_EQ(v101.tracks[t].mirrored, v102.tracks[t].mirrored);
        ASSERT_EQ(v101.tracks[t].keys.size(), v102.tracks[t].keys.size());
        for (size_t k = 0; k < v101.tracks[t].keys.size(); ++k)
            EXPECT_TRUE(SameKeys(v101.tracks[t].keys[k], v102.tracks[t].keys[k])) << t << " " << k;
    }
    // Looks at the scale itself, since the loop above would also pass if both versions were wrong
    // in the same way. This is kKey250 of the "Arm" track.
    const AnimKey& key = v101.tracks[0].keys[1];
    EXPECT_FLOAT_EQ(key.scale.x, 1);
    EXPECT_FLOAT_EQ(key.scale.y, 1);
    EXPECT_FLOAT_EQ(key.scale.z, 1);
    EXPECT_TRUE(v101.tracks[0].mirrored);
    EXPECT_FALSE(v101.tracks[1].mirrored);
}

TEST(AnimRead, MillisecondsBecomeSecondsAndTheFileOrderOfRotationAndScaleHolds)
{
    // Every component within the rotation and the scale differs, so a swapped order would show.
    // The rotation is deliberately not of unit length (its squares add up to 0.95): a reader that
    // normalised it would turn 0.1 into about 0.103 and fail below.
    const Key scaled{250, {4, 5, 6}, {0.1f, 0.2f, 0.3f, 0.9f}, {2, 3, 4}};
    Anim anim(L"a.bfa");
    ASSERT_TRUE(ReadBytes(anim, Clip(102, 1500, {{"Arm", false, {kKey0, scaled}}})));
    EXPECT_FLOAT_EQ(anim.length, 1.5f);
    const AnimKey& key = anim.tracks[0].keys[1];
    EXPECT_FLOAT_EQ(key.time, 0.25f);
    EXPECT_FLOAT_EQ(key.position.y, 5);
    EXPECT_FLOAT_EQ(key.rotation.x, 0.1f);
    EXPECT_FLOAT_EQ(key.rotation.w, 0.9f);
    EXPECT_FLOAT_EQ(key.scale.x, 2);
    EXPECT_FLOAT_EQ(key.scale.z, 4);
}

TEST(AnimRead, ANameOf255CharactersReadsWhole)
{
    // Parentheses matter: braces would make a string of two characters instead of 255.
    const std::string name(255, 'n');
    Anim anim(L"a.bfa");
    ASSERT_TRUE(ReadBytes(anim, Clip(102, 100, {{name, false, {kKey0}}})));
    EXPECT_EQ(anim.tracks[0].partName, std::wstring(255, L'n'));
}

TEST(AnimRead, DamagedFilesAreRefusedBeforeTheyAskForMemory)
{
    const std::string good = Clip(102, 1000, {{"Arm", false, {kKey0, kKey250}}});
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    // The last field is the key count written to the file in place of the real one: one key is
    // present, a hundred million are announced. In oneTooMany two are present and three announced.
    Track huge{"Arm", false, {kKey0}, 100000000};
    Track keyless{"Arm", false, {}};
    Track oneTooMany{"Arm", false, {kKey0, kKey250}, 3};
    const std::vector<Case> cases = {
        {"last key cut short", good.substr(0, good.size() - 1)},
        {"header cut short", good.substr(0, 19)},
        {"a billion tracks", bfa::Header(102, 1000, 1000000000u)},
        {"two tracks announced, one there", bfa::Header(102, 1000, 2) + bfa::TrackBytes({"Arm", false, {kKey0}}, 102)},
        {"a hundred million keys", bfa::Header(102, 1000, 1) + bfa::TrackBytes(huge, 102)},
        {"a key more than follow", bfa::Header(102, 1000, 1) + bfa::TrackBytes(oneTooMany, 102)},
        {"a track without keys", bfa::Header(102, 1000, 1) + bfa::TrackBytes(keyless, 102)},
        {"wrong track magic", [&] {
             // Changes a copy, because the undamaged bytes are read again at the end. Offset 20
             // falls in the first track's magic.
             std::string b = good;
             b[20] = 0;
             return b;
         }()},
    };
    for (const Case& c : cases) {
        Anim anim(L"a.bfa");
        EXPECT_FALSE(ReadBytes(anim, c.bytes)) << c.what;
    }
    // The control: the undamaged clip still reads, so the refusals above come from the damage and
    // not from the clip they were cut from.
    Anim anim(L"a.bfa");
    EXPECT_TRUE(ReadBytes(anim, good));
}

TEST_F(AnimFiles, BadMagicAndOldVersionsLogAndFallBackToTheDefaultClip)
{
    struct Case
    {
        const char* file;
        std::string bytes;
        std::vector<std::string> lines; // in order
    };
    // The first case fails on its version, the second on its magic, the third on its length. The
    // third works only while the clip is longer than 300 bytes; otherwise substr would return it
    // whole and it would load.
    const std::vector<Case> cases = {
        {"x.bfa", Clip(100, 1000, {{"Arm", false, {kKey0}}}),
         {"x.bfa: old version (expected=102, actual=100)",
          "Animation x.bfa not found, loading data\\default\\default.bfa"}},
        {"y.bfa", bfa::Header(102, 1000, 0, 0x12345678u), {"y.bfa is not a valid animation",
                                                            "Animation y.bfa not found, loading data\\default\\default.bfa"}},
        {"z.bfa", Clip(102, 1000, {{"Arm", false, {kKey0, kKey250}}}).substr(0, 300),
         {"Animation z.bfa not found, loading data\\default\\default.bfa"}},
    };
    for (const Case& c : cases) {
        Write(c.file, c.bytes);
        ForgetLog();
        Anim anim(Utf8ToWide(c.file));
        anim.Load();
        // After the fallback the clip keeps the name it was asked for, though its data is the
        // default's.
        EXPECT_EQ(anim.name, Utf8ToWide(c.file));
        ExpectDefaultData(anim);
        const std::vector<std::wstring> lines = LogLines();
        // The position only moves forward, which is what checks the order: for x.bfa the fallback
        // line must not come before the version line. Once an expected line is missing, the
        // position is at the end and the later ones fail too.
        size_t at = 0;
        for (const std::string& expected : c.lines) {
            while (at < lines.size() && lines[at].find(Utf8ToWide(expected)) == std::wstring::npos)
                ++at;
            EXPECT_LT(at, lines.size()) << c.file << ": " << expected << "\n" << WideToUtf8(ReadLogText());
        }
        // A cut-short file says nothing of its own before the fallback.
        if (c.lines.size() == 1) {
            // Only the z.bfa case expects a single line, hence the fixed name; another such case
            // would need its own.
            EXPECT_FALSE(LogContains("z.bfa is not a valid animation"));
        }
    }
}

TEST_F(AnimFiles, AMissingFileFallsBackAndAValidOneLoads)
{
    Anim missing(L"data\\none.bfa");
    missing.Load();
    ExpectDefaultData(missing);
    EXPECT_TRUE(LogContains("Animation data\\none.bfa not found, loading data\\default\\default.bfa"));

    // Length 1.5 and track "Arm" cannot come from the default clip, which has 2.0 and "dflt".
    Write("data/walk.bfa", Clip(102, 1500, {{"Arm", false, {kKey0, kKey250}}}));
    Anim walk(L"data\\walk.bfa");
    walk.Load();
    EXPECT_FLOAT_EQ(walk.length, 1.5f);
    ASSERT_EQ(walk.tracks.size(), 1u);
    EXPECT_EQ(walk.tracks[0].partName, L"Arm");
}

TEST_F(AnimFiles, WithoutTheDefaultClipTheProgramEnds)
{
    // SetUp wrote this file. As x.bfa was not written either, the load fails first on the clip and
    // then on its fallback.
    std::filesystem::remove(folders->Root() / "prog/data/default/default.bfa");
    Anim anim(L"x.bfa");
    anim.Load();
    // The test's core host logs the fatal message where the program would end.
    EXPECT_TRUE(LogContains("Error opening data\\default\\default.bfa"));
}

TEST_F(AnimFiles, LoadAnimSharesOneClipWhateverTheCaseAndReadsItOnce)
{
    // The managers must exist before LoadAnim is called, and the clip pointers are not used after
    // the managers are destroyed at the end.
    App::CreateResourceManagers();
    Write("data/character/anim/a.bfa", Clip(102, 1500, {{"Arm", false, {kKey0, kKey250}}}));
    Anim* first = App::LoadAnim(L"data\\character\\anim\\a.bfa");
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->length, 1.5f);
    EXPECT_EQ(first->useCount, 1); // the manager's reference
    // Gone from the disk: a second read would fall back to the default clip.
    std::filesystem::remove(folders->Root() / "prog/data/character/anim/a.bfa");
    // Starts an empty log, so a "not found" line could come only from the second load.
    ForgetLog();
    Anim* second = App::LoadAnim(L"Data\\Character\\Anim\\A.bfa");
    // The same address proves sharing; an equal copy would not be enough. The length is still 1.5,
    // where a reread of the deleted file would have given the default's 2.0.
    EXPECT_EQ(second, first);
    EXPECT_FLOAT_EQ(second->length, 1.5f);
    EXPECT_FALSE(LogContains("not found"));
    App::DestroyResourceManagers();
}
