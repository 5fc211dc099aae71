// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/mkv_output.h"

#include <QLocale>

#include "job/chapter_list_output.h"
#include "job/cue_text.h"
#include "job/cue_time.h"
#include "job/target_names.h"
#include "platform/error_box.h"
#include "res/string_table.h"
#include "settings/choices.h"

namespace {

// Gathers every run twice, as a subpicture in the base class and as a text cue in m_cues, and
// builds the Matroska file from both in Complete. Event and Withdraw change the two lists together
// so that they stay in step. Complete adds the chapters, the palette and the track settings, then
// passes everything to CopyClipToMatroska in one request.
constexpr const char* kTrackTitle = "Recording date";

}  // namespace

std::string MkvPath(std::string_view targetdir, std::string_view pattern)
{
    return OutputListPath(kFormatMkv, targetdir, pattern);
}

std::string MatroskaLanguage(const std::string& twoLetters)
{
    if (twoLetters.size() == 2) {
        const QLocale::Language language =
            QLocale::codeToLanguage(QString::fromStdString(twoLetters), QLocale::ISO639Part1);
        const QString code = QLocale::languageToCode(language, QLocale::ISO639Part2B);
        // A code Qt does not know comes back as AnyLanguage and ends as "und", as does a language
        // without a three-letter code.
        if (language != QLocale::AnyLanguage && code.size() == 3) {
            return code.toStdString();
        }
    }
    return "und";
}

MkvOutput::MkvOutput(const SettingsValues& settings, OutputClip clip)
    : GatheredRunsOutput(settings, clip), m_settings(settings), m_clip(clip)
{
}

// Every run is a cue of the subpicture track, as on the disc; the text track
// leaves out a run that shows nothing, as the .srt does.
bool MkvOutput::Event(const SubtitleEvent& event, std::string_view caption)
{
    const CueTimes times =
        PlayerCueTimes(event.start.frame, event.end.frame, ExactRateOf(m_clip.rate));
    GatheredRunsOutput::Event(event, caption);
    m_cues.push_back(
        {event.start.frame, times.start, times.end, SrtCueBody(CaptionLines(caption))});
    return true;
}

void MkvOutput::Withdraw()
{
    // Event adds to both lists, so an empty m_cues means there is no run to take back from the
    // base class either.
    if (!m_cues.empty()) {
        m_cues.pop_back();
        GatheredRunsOutput::Withdraw();
    }
}

std::optional<JobOutcome> MkvOutput::Complete(const JobCompletion& completion)
{
    const ExactFrameRate rate = ExactRateOf(m_clip.rate);
    MatroskaCopyRequest request;
    request.clip = m_settings.source;
    request.output = MkvPath(m_settings.targetdir, m_settings.pattern);
    request.frameRate = {static_cast<int>(rate.frames), static_cast<int>(rate.seconds)};
    request.chapters = ContainerChaptersOf(completion.scenes, m_settings);
    // front() needs an element, so without scenes firstRecording keeps its default.
    if (!completion.scenes.empty()) {
        request.firstRecording = completion.scenes.front().first;
    }
    request.asRecorded = m_settings.clockzone == Stored(ClockZone::AsRecorded);
    request.palette = DvdPaletteOfColorTable();
    // The request only points at the subpictures and the running flag, so this object and
    // completion must outlive its use.
    request.subpictures = &subpictures();
    request.cues = m_cues;
    request.tracks = {kTrackTitle, MatroskaLanguage(m_settings.dvdlanguage),
                      m_settings.mkvsubon != 0};
    request.running = &completion.running;
    request.progress = [&completion](int64_t done, int64_t total) {
        // Skipping a total of 0 avoids a division by zero. Otherwise 250 of 2000 is reported as
        // 125 thousandths, and the cap holds the value at kStageDone if done exceeds total.
        if (total > 0) {
            completion.report(JobStage::Muxing, static_cast<int>(std::min<int64_t>(
                                                    kStageDone, done * kStageDone / total)));
        }
    };
    completion.report(JobStage::Muxing, 0);
    const MatroskaCopyResult result = CopyClipToMatroska(request);
    // A stop is no failure, so it returns before the error box.
    if (result.end == MatroskaCopyResult::End::Stopped) {
        return JobOutcome::Stopped;
    }
    if (result.end != MatroskaCopyResult::End::Done) {
        ShowErrorBox(kStringVideoFileNotMade, request.output + ": " + result.error);
        return JobOutcome::WriteFailed;
    }
    return std::nullopt;
}
