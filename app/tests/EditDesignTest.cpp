// A design edited in a second instance: a stand-in program in the program folder plays the
// second instance, writing the design file and the result file as it would.
#include "app/AppWin.h"
#include "app/tests/LogFixture.h"
#include "core/TextConv.h"
#include "document/FileUtils.h"
#include "document/PathUtils.h"
#include "platform/window/DialogScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Lets AppWin::EditDesign start a shell script in place of a real second instance and checks what
// comes back. SetUp points the program folder at a temporary one, and SecondInstance writes the
// script there under the program's name, so it has to run before EditDesign. EditDesign passes the
// script a result file and a design file, waits for it, and reports success if the result file
// says 1. The path of the design file comes back through the second parameter, and the test
// deletes that file.
class EditDesign : public LogFixture
{
protected:
    void SetUp() override
    {
        LogFixture::SetUp();
        m_previous = ProgramFolder();
        fs::create_directories(Home() / "program");
        // The program folder is kept in the program's own notation and ends with a separator, so
        // that file names can be appended directly.
        SetProgramFolder(FromNativePath((Home() / "program").string()) + L"\\");
    }
    void TearDown() override
    {
        SetProgramFolder(m_previous);
        LogFixture::TearDown();
    }
    // The stand-in: $1 -editdesign, $2 result file, $3 caller, $4 design file.
    void SecondInstance(const std::string& body) const
    {
        const fs::path program = Home() / "program" / "sodwick-designer";
        // The stream is a temporary and closes at the end of this statement. That matters because
        // Linux refuses to execute a file that is still open for writing.
        std::ofstream(program) << "#!/bin/sh\n" << body << "\n";
        chmod(program.c_str(), 0755);
    }
    std::string Read(const std::wstring& path) const
    {
        std::ifstream in(NativePath(path), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    // Returns argument n counted from 0, where args.txt holds one per line: Argument(0) is the
    // script's $1 and Argument(3) its $4.
    std::string Argument(int n) const
    {
        std::ifstream in(Home() / "args.txt");
        std::string line;
        for (int i = 0; i <= n && std::getline(in, line); ++i) {
        }
        return line;
    }
    std::string ArgsFile() const { return (Home() / "args.txt").string(); }

private:
    std::wstring m_previous;
};

} // namespace

TEST_F(EditDesign, TheEditedDesignComesBackAndTheResultFileGoes)
{
    std::ofstream(Home() / "plan.swd") << "original design";
    // The script records its arguments, keeps a copy of the design it was given, and then
    // overwrites it. The result comes last in the && chain, so it says 1 only if the earlier steps
    // worked. In the octal escapes \3761 is the byte \376 followed by the character 1.
    SecondInstance("printf '%s\\n' \"$@\" > '" + ArgsFile() +
                   "'\ncp \"$4\" '" + (Home() / "seen.txt").string() + "' && printf 'edited design' > \"$4\" && printf '\\377\\3761\\000' > \"$2\"");
    AppWin frame;
    std::wstring designFile;
    DialogScript script;
    ASSERT_TRUE(frame.EditDesign(Utf8ToWide((Home() / "plan.swd").string()), designFile));
    EXPECT_EQ(Read(designFile), "edited design");
    EXPECT_EQ(Read(Utf8ToWide((Home() / "seen.txt").string())), "original design");
    EXPECT_EQ(Argument(0), "-editdesign");
    // EditDesign removes the result file once it has read it; the design file stays for the
    // caller.
    EXPECT_FALSE(fs::exists(Argument(1)));
    EXPECT_EQ(Argument(2), "Sodwick Designer 2023");
    // The path returned to the caller is the very file the second instance edited, apart from the
    // notation.
    EXPECT_EQ(NativePath(designFile).string(), Argument(3));
    EXPECT_TRUE(script.MessageBoxes().empty());
    RemoveFile(designFile);
}

// The second instance opens a design file that exists as the design to edit and writes the
// result file itself: without a design to hand over it finds neither, with one only the copy.
TEST_F(EditDesign, TheSecondInstanceFindsOnlyTheDesignHandedOver)
{
    std::ofstream(Home() / "plan.swd") << "original design";
    const std::string seen = (Home() / "seen.txt").string();
    // The checks with -e must come before the script writes anything, or it would find its own
    // files.
    SecondInstance("{ [ -e \"$2\" ] && echo result || echo no-result; [ -e \"$4\" ] && cat \"$4\" || echo no-design; } > '" +
                   seen + "'\nprintf 'design' > \"$4\" && printf '\\377\\3761\\000' > \"$2\"");
    AppWin frame;
    struct Case
    {
        std::wstring design;
        std::string seen;
    };
    // "original design" has no line end because cat copies the file as it is, while echo adds one
    // to the other answers.
    const Case cases[] = {
        {L"", "no-result\nno-design\n"},
        {Utf8ToWide((Home() / "plan.swd").string()), "no-result\noriginal design"},
    };
    for (const Case& c : cases) {
        std::wstring designFile;
        EXPECT_TRUE(frame.EditDesign(c.design, designFile));
        EXPECT_EQ(Read(Utf8ToWide(seen)), c.seen);
        EXPECT_EQ(Read(designFile), "design");
        RemoveFile(designFile);
    }
}

TEST_F(EditDesign, ResultsOtherThanOneAndAFailedCopyReturnNothing)
{
    struct Case
    {
        const char* result; // printf format of the result file's bytes; empty: none written
        bool edited;
    };
    // The text is read as a number that must equal 1: blanks, a plus sign and a line end are
    // accepted, but "11" is another number and "x1" is none.
    const Case cases[] = {
        {"\\377\\3761\\000", true},
        {"1", true},                  // 8-bit text without byte-order mark
        {"  +1\\r\\n", true},
        {"\\377\\3760\\000", false},
        {"", false},
        {"11", false},
        {"x1", false},
    };
    AppWin frame;
    for (const Case& c : cases) {
        // The design is written in every case, so the result file alone decides. Where none is
        // written, "true" lets the script still end successfully.
        SecondInstance(std::string("printf 'design' > \"$4\"\n") +
                       (*c.result ? std::string("printf '") + c.result + "' > \"$2\"" : std::string("true")));
        std::wstring designFile;
        EXPECT_EQ(frame.EditDesign({}, designFile), c.edited) << c.result;
        // A name is filled in even on failure, but the file behind it is gone, so callers must go
        // by the return value and not by the name.
        EXPECT_FALSE(designFile.empty());
        EXPECT_EQ(fs::exists(NativePath(designFile)), c.edited) << c.result;
        RemoveFile(designFile);
    }

    // The design to edit cannot be read: nothing is started and the failure is shown.
    SecondInstance("touch '" + (Home() / "started").string() + "'");
    DialogScript script;
    std::wstring designFile;
    EXPECT_FALSE(frame.EditDesign(Utf8ToWide((Home() / "missing.swd").string()), designFile));
    EXPECT_FALSE(fs::exists(Home() / "started"));
    EXPECT_FALSE(fs::exists(NativePath(designFile)));
    ASSERT_EQ(script.MessageBoxes().size(), 1u);
    EXPECT_NE(script.MessageBoxes()[0].text.find(L"Error opening"), std::wstring::npos);
}

TEST_F(EditDesign, ASecondInstanceThatCannotStartIsReported)
{
    AppWin frame;
    DialogScript script;
    std::wstring designFile;
    // SecondInstance was not called, so the program folder is empty and the start fails with error
    // 2, file not found. The message quotes the whole command line.
    EXPECT_FALSE(frame.EditDesign({}, designFile));
    EXPECT_FALSE(fs::exists(NativePath(designFile)));
    ASSERT_EQ(script.MessageBoxes().size(), 1u);
    const std::wstring& text = script.MessageBoxes()[0].text;
    EXPECT_NE(text.find(L"Error opening err=2, path=\""), std::wstring::npos);
    EXPECT_NE(text.find(L"sodwick-designer\" -editdesign \""), std::wstring::npos);
    EXPECT_NE(text.find(L"\"Sodwick Designer 2023\""), std::wstring::npos);
}

TEST(RunAndWait, QuotedTokensKeepTheirBlanksAndLongCommandLinesAreCut)
{
    TempFolder temp;
    const std::wstring out = Utf8ToWide((temp.Path() / "out.txt").string());
    AppWin frame;
    // The quotes group words and are not passed on. The shell receives the text after its -c
    // command as $0 and prints it to the file, which reveals how much of it arrived.
    const std::wstring head = L"\"/bin/sh\" -c \"printf %s $0 > '" + out + L"'\" ";
    EXPECT_TRUE(frame.RunAndWait(head + std::wstring(9000, L'x'), false));
    std::ifstream in(NativePath(out));
    std::string text;
    std::getline(in, text);
    // The whole command line is cut to 8191 characters, head included. With a head of 60
    // characters, 8131 of the 9000 x's would arrive.
    EXPECT_EQ(text, std::string(8191 - head.size(), 'x'));

    EXPECT_FALSE(frame.RunAndWait(L"\"/no/such program\" -x", false));
    // The reason for a failed start is left in errno, so it must be read before another call can
    // change it.
    EXPECT_EQ(errno, ENOENT);
}
