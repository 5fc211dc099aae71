// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "media/dvd_subpicture.h"
#include "render/caption_band.h"
#include "settings/settings_values.h"

// The runs of a scan as the subpictures of a DVD title: each run's caption
// drawn as the BMP's caption band is drawn, only when the encoder reaches it,
// in the disc colours and contrasts of the settings.
class DvdSubpictures final : public DvdSubpictureSource {
public:
    // settings must outlive this.
    DvdSubpictures(const SettingsValues& settings, int width, int height);

    // The run from frame start up to, not including, end shows caption.
    void Add(uint32_t start, uint32_t end, std::string_view caption);
    // Forgets the run added last, if any.
    void RemoveLast()
    {
        if (!m_runs.empty()) {
            m_runs.pop_back();
        }
    }

    size_t Count() const override { return m_runs.size(); }
    uint32_t StartFrame(size_t n) const override { return m_runs[n].start; }
    bool Draw(size_t n, DvdSubpicture& out) override;

private:
    struct Run {
        uint32_t start;
        uint32_t end;
        std::string caption;
    };
    bool drawBand(const Run& run, DvdSubpicture& out);

    const SettingsValues& m_settings;
    int m_width;
    int m_height;
    CaptionBand m_band;
    std::vector<Run> m_runs;
};

// The 16 colours that the colour numbers stand for, as the title's palette.
DvdPalette DvdPaletteOfColorTable();
