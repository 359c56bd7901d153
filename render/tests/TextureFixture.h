/*
 * Makes pictures in memory, encodes them and stores the bytes as files, so that texture tests go
 * through real loading. The usual path is MakePicture, then Encode or EncodeDds, then Write with a
 * path relative to the program folder. Write and Folders work only between SetUp and TearDown,
 * while the folder object exists.
 */
#pragma once

// A program folder of the test's own holding the default pictures, with helpers that write
// picture files into it.
#include "app/tests/LogCapture.h"
#include "document/tests/DataFolders.h"
#include "platform/texkit/TexCodecs.h"
#include "platform/texkit/TexDds.h"
#include "platform/texkit/TexImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

inline std::filesystem::path SourceDataFolder()
{
    // An unset variable gives a null pointer and an empty one gives no folder; both fall through
    // to the path relative to the working directory.
    if (const char* dir = std::getenv("SODWICK_SOURCE_DIR"); dir && *dir)
        return std::filesystem::path(dir) / "data";
    return std::filesystem::path("../bin/data");
}

// RGBA8 pixels from a function of (x, y).
inline texkit::ScratchImage MakePicture(uint32_t w, uint32_t h, const std::function<uint32_t(uint32_t, uint32_t)>& pixel)
{
    texkit::ScratchImage image;
    image.Initialize2D(texkit::kR8G8B8A8, w, h, 1, 1);
    // Each pixel is one 32-bit word with red in the lowest byte and alpha in the highest. Indexing
    // by y * w + x relies on rows without padding.
    auto* p = reinterpret_cast<uint32_t*>(image.GetPixels());
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
            p[y * w + x] = pixel(x, y);
    return image;
}

inline std::string Encode(const texkit::ScratchImage& image, texkit::Container container)
{
    std::vector<uint8_t> bytes;
    // Only the first image is encoded, so further levels or faces are dropped. EXPECT is used
    // because a fatal ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(texkit::SaveToMemory(image.GetImages()[0], container, bytes));
    return std::string(bytes.begin(), bytes.end());
}

inline std::string EncodeDds(const texkit::ScratchImage& image)
{
    std::vector<uint8_t> bytes;
    // The whole image goes in, with its levels and cube faces, unlike in Encode.
    EXPECT_TRUE(texkit::SaveToDDSMemory(image, bytes));
    return std::string(bytes.begin(), bytes.end());
}

class TextureFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_log = std::make_unique<LogCapture>();
        m_folders = std::make_unique<DataFolders>();
        App::OpenLogFile(); // in the folders' home, where the log is read back from
        for (const char* name : {"default.dds", "default_cube.dds", "default_white.dds"})
            m_folders->WriteProgramFile(std::string("data/default/") + name,
                                        DataFolders::ReadFile(SourceDataFolder() / "default" / name));
    }
    void TearDown() override
    {
        // Reverse order of creation: the log capture is made before the folders and outlives them.
        m_folders.reset();
        m_log.reset();
    }
    void Write(const std::string& relative, const std::string& bytes) { m_folders->WriteProgramFile(relative, bytes); }
    DataFolders& Folders() { return *m_folders; }

private:
    std::unique_ptr<LogCapture> m_log;
    std::unique_ptr<DataFolders> m_folders;
};
