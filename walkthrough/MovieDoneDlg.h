#pragma once

// "Finished Creating Movie": what the writer made (file, size, length, frames, resolution, bit
// rate, frame rate, creation time), with buttons to play it, open its folder or copy its path.
#include "ui/BaseDialog.h"
#include "ui/Button.h"
#include "ui/Static.h"

#include <cstdint>
#include <string>

class CreateMovie;

class MovieDoneDlg : public BaseDialog
{
public:
    enum : int {
        kPlay = 3217, kOpenFolder = 7201, kCopyPath = 7202, kFileName = 3116, kSize = 8421, kLength = 3156,
        kFrames = 7199, kResolution = 7200, kBitrate = 8574, kFps = 7194, kCreationTime = 7198, kHelpTopic = 612
    };

    MovieDoneDlg(Wnd* parent, CreateMovie* writer);

    // "%u KB" up to 1,048,576 bytes, "%u MB" above.
    static std::wstring SizeText(uint64_t bytes);
    // The value texts, by control id.
    std::wstring ValueText(int id) const;
    void OnPlay();
    void OnOpenFolder();
    void OnCopyPath();

    CreateMovie* writer;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;

private:
    Static m_labels[8], m_values[8];
    Button m_close, m_play, m_folder, m_copy, m_help;
};
