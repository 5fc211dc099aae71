// SPDX-License-Identifier: GPL-3.0-or-later
#include "fault_job.h"

#include <QImage>
#include <QString>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "job/reader_scan_clip.h"
#include "job/scan_job.h"
#include "job/script_text.h"
#include "platform/window_messages.h"
#include "reader/dv_avi_file.h"
#include "tests/fixtures/moment.h"
#include "tests/fixtures/unprivileged_user.h"

namespace {

const SYSTEMTIME kClipStart = fixtures::Moment(2003, 8, 15, 14, 45, 30);

}  // namespace

// m_clipPath is built from m_folder, which works because the folder is declared first in the
// class.
FaultJob::FaultJob(uint32_t frameCount, uint32_t framesPerSecond, const std::string& folderRoot)
    : m_folder(folderRoot), m_clipPath(m_folder.file("clip.avi"))
{
    // A failed write is only printed. Construction goes on, so the message on stderr is what
    // explains a later failure of the job.
    if (!m_clip.Write(m_clipPath, frameCount, kClipStart, framesPerSecond)) {
        std::fprintf(stderr, "cannot write the clip %s\n", m_clipPath.c_str());
    }
    m_settings.source = m_clipPath;
    m_settings.targetdir = m_folder.file("dvd");
    m_settings.pattern = "trip";
    std::filesystem::create_directory(m_settings.targetdir);
}

void FaultJob::post(unsigned message, uintptr_t wParam, intptr_t lParam)
{
    if (message == WM_SCAN_FINISHED) {
        // The lock ends with this block, before the hook runs, so onPost may call finishedPosts()
        // without locking the mutex twice.
        std::lock_guard lock(m_mutex);
        ++m_finished;
    }
    if (onPost) {
        onPost(message, wParam, lParam);
    }
}

JobOutcome FaultJob::Run()
{
    DvAviFile reader;
    ReaderScanClip clip(reader);
    // Set afresh for each run, so a Stop() made before Run() has no effect. It has to come from
    // the hook or another thread while the job runs.
    m_running = 1;
    ScanJob job(m_settings, clip, this, m_running);
    return job.Run();
}

int FaultJob::finishedPosts() const
{
    std::lock_guard lock(m_mutex);
    return m_finished;
}

std::string FaultJob::scriptPath() const
{
    return ScriptPath(m_settings.targetdir, m_settings.pattern);
}

std::string FaultJob::bitmapPath(int number) const
{
    return m_settings.targetdir + "/" + BitmapName(m_settings.pattern, number);
}

bool FaultJob::HandTargetToNobody() const
{
    if (::chmod(m_folder.path().c_str(), 0755) != 0 || ::chmod(m_clipPath.c_str(), 0644) != 0) {
        return false;
    }
    // Any other user runs the job as themselves and owns the folder already
    // (and may not give it away).
    return geteuid() != 0 ||
           ::chown(m_settings.targetdir.c_str(), fixtures::kNobody, fixtures::kNobody) == 0;
}

// Splits at each LF and notes where the CR before it is absent. For "a\r\nb" the lines are "a" and
// "b" and both flags are false; an empty file gives no lines, with everyLineEndsInCrLf true and
// endsWithWholeLine false.
ScriptFile ReadScriptFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ScriptFile script;
    // The size is tested first because size() - 2 would wrap around for a shorter file.
    script.endsWithWholeLine = bytes.size() >= 2 && bytes.compare(bytes.size() - 2, 2, "\r\n") == 0;
    script.everyLineEndsInCrLf = true;
    bool inEvents = false;
    size_t at = 0;
    while (at < bytes.size()) {
        const size_t end = bytes.find('\n', at);
        std::string line =
            bytes.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? bytes.size() : end + 1;
        // A last line without LF is kept as it stands, even with a CR at its end, so a test can
        // see exactly what a broken write left.
        if (line.empty() || line.back() != '\r' || end == std::string::npos) {
            script.everyLineEndsInCrLf = false;
        } else {
            line.pop_back();
        }
        (inEvents ? script.events : script.header).push_back(line);
        // Updated after the line is stored, so the SP_NUMBER line itself still goes to the header
        // and events begin with the next one.
        inEvents = inEvents || line.rfind("SP_NUMBER", 0) == 0;
    }
    return script;
}

std::string EventLine(int number, const std::string& start, const std::string& end)
{
    char name[32];
    // Padded to four digits: 7 gives "trip.0007.bmp", with the same "trip" that the constructor
    // sets as the pattern. The number at the start of the line is not padded.
    std::snprintf(name, sizeof name, "trip.%04d.bmp", number);
    return std::to_string(number) + "\t" + start + "\t" + end + "\t" + name;
}

bool IsWholeSubpicture(const std::string& path)
{
    const QImage image(QString::fromStdString(path), "BMP");
    // A file that is absent or cannot be decoded gives a null image, and so false.
    return !image.isNull() && image.width() == 720 && image.height() == 576;
}
