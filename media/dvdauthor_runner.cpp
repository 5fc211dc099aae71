// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/dvdauthor_runner.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <span>
#include <system_error>

#include "platform/whole_file.h"

namespace {

// Two external programs are run here: dvdauthor turns a title layout into a DVD-Video folder, and
// genisoimage turns such a folder into a disc image. Each step deletes its old output first,
// passes its arguments and a log path to RunProgram, and on an end other than Done deletes the
// partial output and returns that end with a message. The image step reads the folder that
// authoring fills, so authoring has to end Done before it.
constexpr size_t kVolumeNameChars = 32;
constexpr const char* kImageProgram = "genisoimage";

bool writeText(const std::string& path, const std::string& text)
{
    return WriteWholeFile(path, std::span(reinterpret_cast<const uint8_t*>(text.data()),
                                          text.size()));
}

void removeFolder(const std::string& path)
{
    // The error_code overload does not throw on a file system error, and a folder that does not
    // exist is no error to it.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

// The user's message for a program that did not end Done.
std::string failureMessage(const ProgramResult& run, const std::string& program,
                           const std::string& package, const std::string& made)
{
    switch (run.end) {
    case ProgramEnd::Missing:
        return program + " is not installed: install the package " + package + " to get " + made;
    case ProgramEnd::Stopped:
        return "stopped: " + made + " was not written";
    default:
        return program + " could not write " + made +
               (run.lastLine.empty() ? "" : ": " + run.lastLine);
    }
}

}  // namespace

AuthoringResult RunDvdauthor(DvdTitleLayout layout, const std::string& dest,
                             const std::string& workPrefix, const std::atomic<int>* running)
{
    const std::string xml = workPrefix + ".xml";
    // layout is a copy, so the caller's stays unchanged. The path must be set before DvdauthorXml
    // writes it into the description.
    layout.palettePath = workPrefix + ".rgb";
    removeFolder(dest);
    if (!writeText(layout.palettePath, PaletteFileText(layout.palette)) ||
        !writeText(xml, DvdauthorXml(layout, dest))) {
        std::remove(layout.palettePath.c_str());
        return {ProgramEnd::Failed, "the authoring files could not be written beside " + dest};
    }
    // The disc's menu domain has no video of its own to tell its system by.
    const std::string system = std::string("VIDEO_FORMAT=") + (layout.pal ? "PAL" : "NTSC");
    const ProgramResult run =
        RunProgram({"dvdauthor", "-x", xml}, {system}, workPrefix + ".log", running);
    // Both input files go before the result is looked at, so success and failure share this
    // clean-up.
    std::remove(xml.c_str());
    std::remove(layout.palettePath.c_str());
    if (run.end != ProgramEnd::Done) {
        removeFolder(dest);
        return {run.end, failureMessage(run, "dvdauthor", "dvdauthor", dest)};
    }
    std::error_code ignored;
    // An error here is dropped, and the result is still Done.
    std::filesystem::create_directories(dest + "/AUDIO_TS", ignored);
    return {ProgramEnd::Done, ""};
}

AuthoringResult WriteDvdImage(const std::string& dest, const std::string& iso,
                              const std::string& volume, const std::atomic<int>* running)
{
    std::remove(iso.c_str());
    // -dvd-video adds the UDF file system that players read a DVD image by
    // (libdvdread finds VIDEO_TS only through UDF) and lays the files out in
    // the order a DVD-Video disc has them.
    const ProgramResult run =
        RunProgram({kImageProgram, "-dvd-video", "-quiet", "-V", DiscVolumeName(volume), "-o",
                    iso, dest},
                   {}, iso + ".log", running);
    if (run.end != ProgramEnd::Done) {
        std::remove(iso.c_str());
        return {run.end, failureMessage(run, kImageProgram, kImageProgram, iso)};
    }
    return {ProgramEnd::Done, ""};
}

std::string DiscVolumeName(const std::string& name)
{
    std::string volume;
    for (const char c : name) {
        if (volume.size() == kVolumeNameChars) {
            break;
        }
        // isalnum and toupper are undefined for negative values, which a plain char may hold,
        // hence the cast. The test against 0x80 keeps out letters of the current locale, so each
        // byte of a UTF-8 letter becomes its own underscore: "Été 1" gives "__T___1".
        const auto byte = static_cast<unsigned char>(c);
        volume += std::isalnum(byte) && byte < 0x80 ? static_cast<char>(std::toupper(byte)) : '_';
    }
    // An empty name ends here too, as does "--", which has become "__".
    return volume.find_first_not_of('_') == std::string::npos ? "DVD" : volume;
}
