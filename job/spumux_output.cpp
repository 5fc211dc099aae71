// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/spumux_output.h"

#include <cstdio>

#include "job/cue_text.h"
#include "job/cue_time.h"
#include "job/target_names.h"
#include "platform/error_box.h"
#include "platform/output_file.h"
#include "reader/dv_frame_format.h"
#include "render/png_subpicture.h"
#include "render/subpicture_writer.h"
#include "res/string_table.h"
#include "settings/choices.h"

namespace {

// Closes the two elements that listHead leaves open, so the two texts must change together.
constexpr std::string_view kListTail = "  </stream>\n</subpictures>\n";

std::string listHead(double rate)
{
    // A rate exactly at the threshold counts as PAL; only one above it gives NTSC.
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<subpictures format=\"") +
           (rate > dv::kSixtyFieldRateAbove ? "NTSC" : "PAL") + "\">\n  <stream>\n";
}

}  // namespace

std::string SpumuxListPath(std::string_view targetdir, std::string_view pattern)
{
    return OutputListPath(kFormatSpumux, targetdir, pattern);
}

std::string PngName(std::string_view pattern, int number)
{
    return OutputPictureName(kFormatSpumux, pattern, number);
}

SpumuxOutput::SpumuxOutput(const SettingsValues& settings, OutputClip clip)
    : m_settings(settings), m_clip(clip), m_pictures(settings, clip.width, clip.height)
{
}

std::optional<JobOutcome> SpumuxOutput::Begin()
{
    const std::string path = SpumuxListPath(m_settings.targetdir, m_settings.pattern);
    // The list gets its tail at creation, before the head is appended, so the closing tags are not
    // written again in Finish.
    if (!m_list.Create(path, std::string(kListTail))) {
        ShowErrorBox(kStringListCreate, path, m_list.LastError());
        return JobOutcome::ScriptNotCreated;
    }
    if (!m_list.Append(listHead(m_clip.rate))) {
        ShowErrorBox(kStringListWrite, path, m_list.LastError());
        return JobOutcome::WriteFailed;
    }
    return std::nullopt;
}

// The PNG first, so the list never names a picture that is not there. The
// names are bare, like the script's: spumux is run in the target folder.
bool SpumuxOutput::Event(const SubtitleEvent& event, std::string_view caption)
{
    // Named from event.number, not from event.fileName, which is the name of the script's bitmap.
    const std::string image = PngName(m_settings.pattern, event.number);
    // Nothing has been added to the list yet, so a picture that fails leaves no entry to take
    // back.
    if (m_pictures.Write(caption, image) == 0) {
        return false;
    }
    const CueTimes times =
        SpumuxCueTimes(event.start.frame, event.end.frame, ExactRateOf(m_clip.rate));
    const std::string entry = "    <spu start=\"" + SpumuxTime(times.start) + "\" end=\"" +
                              SpumuxTime(times.end) + "\" image=\"" + EscapeXmlAttribute(image) +
                              "\"/>\n";
    if (!m_list.Append(entry)) {
        ShowErrorBox(kStringListWrite, m_list.Path(), m_list.LastError());
        // The picture is already on disk here; removing it leaves no file of a run that the list
        // does not hold.
        RemoveOutputFile(picturePath(image));
        return false;
    }
    // Set only once both picture and entry are written, so a failed run never becomes the one that
    // Withdraw takes back.
    m_lastImage = image;
    return true;
}

void SpumuxOutput::Withdraw()
{
    // Empty before the first run and after a withdrawal, so a second Withdraw in a row does
    // nothing instead of cutting an earlier entry.
    if (m_lastImage.empty()) {
        return;
    }
    // The reverse of the order in Event: the entry goes before its picture.
    m_list.Withdraw();
    RemoveOutputFile(picturePath(m_lastImage));
    m_lastImage.clear();
}

bool SpumuxOutput::InPlace()
{
    // Only the list is asked about; the pictures are not looked at.
    if (m_list.InPlace()) {
        return true;
    }
    ShowErrorBox(kStringOutputLost, m_list.Path());
    return false;
}

std::string SpumuxOutput::picturePath(std::string_view image) const
{
    return SubpicturePath(m_settings.targetdir, image);
}

void SpumuxOutput::Finish()
{
    m_list.Close();
}
