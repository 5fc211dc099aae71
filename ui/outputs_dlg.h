// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <string>

#include "settings/settings_values.h"

// The outputs of one run and the options of the scene, disc, Matroska and MP4
// outputs (template 119), on a copy of the choices: the caller reads them back with
// apply() after OK; nothing reaches the settings record before that. At
// least one output stays checked; the image brings its DVD folder.
class COutputsDlg : public QDialog {
    Q_OBJECT

public:
    explicit COutputsDlg(const SettingsValues& values, QWidget* parent = nullptr);

    // Writes the choices into values.
    void apply(SettingsValues& values) const;

    int32_t formats() const { return m_formats; }
    int32_t sceneGap() const { return m_sceneGap; }
    int32_t subtitlesOn() const { return m_subtitlesOn; }
    const std::string& language() const { return m_language; }
    int32_t mkvSubtitlesOn() const { return m_mkvSubtitlesOn; }
    int32_t mp4Quality() const { return m_mp4Quality; }

private:
    void fillControls();
    void readControls();
    void onOutputClicked(int id);

    int32_t m_formats;
    int32_t m_sceneGap;
    int32_t m_subtitlesOn;
    std::string m_language;
    int32_t m_mkvSubtitlesOn;
    int32_t m_mp4Quality;
};

// "sst, spumux, dvd": the chosen outputs in their fixed order.
QString OutputsLine(int32_t formats);
