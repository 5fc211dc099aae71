// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "job/dvd_subpictures.h"
#include "job/subtitle_output.h"
#include "settings/settings_values.h"

// An output that writes nothing during the scan: it gathers the runs as
// subpictures and makes its file from them once the scan has reached the
// clip's end. A withdrawn run is only forgotten, and there is no file to
// lose or to finish. When Begin finds the output cannot be made, the runs
// are no longer gathered and the job goes on without it.
class GatheredRunsOutput : public SubtitleOutput {
public:
    bool Event(const SubtitleEvent& event, std::string_view caption) override;
    void Withdraw() override;
    bool InPlace() override { return true; }
    void Finish() override {}

protected:
    // settings must outlive this.
    GatheredRunsOutput(const SettingsValues& settings, OutputClip clip);

    bool usable() const { return m_usable; }
    void setUnusable() { m_usable = false; }
    DvdSubpictures& subpictures() { return m_subpictures; }

private:
    bool m_usable = true;
    DvdSubpictures m_subpictures;
};
