#pragma once

// What the model and material tests share: a program folder of their own, textures made by
// name without pictures (so that identities can be compared), the log lines, and reading a
// model from bytes.
#include "core/Log.h"
#include "core/TextConv.h"
#include "core/tests/CoreHostOverlay.h"
#include "document/DynMemStream.h"
#include "document/MemStream.h"
#include "document/tests/DataFolders.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/DefaultTextures.h"
#include "render/Material.h"
#include "render/Model.h"
#include "render/Texture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class ModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folders = std::make_unique<DataFolders>();
        Lines().clear();
        m_log = std::make_unique<LineLog>();
        m_textureHost = std::make_unique<ScopedHost<DesignHost>>(m_textures);
    }
    void TearDown() override
    {
        DefaultTextures::ReleaseAll();
        m_textureHost.reset();
        m_log.reset();
        m_folders.reset();
    }

    DataFolders& DataFoldersFor() { return *m_folders; }

    // The design's textures are made by name, never loaded.
    struct NamedTextures : FakeDesignHost
    {
        Texture* LoadTexture(const std::wstring& path, uint32_t flags) override { return FakeTexture(path, flags); }
    };

    static std::vector<std::string>& Lines()
    {
        static std::vector<std::string> lines;
        return lines;
    }
    static bool Logged(const std::string& text)
    {
        for (const std::string& line : Lines())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    // One texture per name for the whole run, never loaded.
    static Texture* FakeTexture(const std::wstring& path, uint32_t flags)
    {
        static std::map<std::wstring, std::unique_ptr<Texture>> textures;
        auto& slot = textures[path];
        if (!slot)
            slot = std::make_unique<Texture>(path, flags);
        return slot.get();
    }

    // The log lines of the test, kept in Lines().
    struct LineLog : CoreHostOverlay
    {
        void LogLine(std::wstring_view line) override { Lines().emplace_back(WideToUtf8(line)); }
    };
    std::unique_ptr<LineLog> m_log;

    static bool ReadModel(Model& model, const std::string& bytes)
    {
        MemStream stream;
        stream.Attach(bytes.data(), bytes.size(), TextEncoding::Raw);
        return model.Read(stream, nullptr);
    }
    static std::string WriteModel(const Model& model)
    {
        DynMemStream stream;
        EXPECT_TRUE(model.Write(stream, nullptr));
        return std::string(stream.Bytes().begin(), stream.Bytes().end());
    }

private:
    std::unique_ptr<DataFolders> m_folders;
    NamedTextures m_textures;
    std::unique_ptr<ScopedHost<DesignHost>> m_textureHost;
};
