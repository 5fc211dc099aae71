// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/preview/ffmpeg_clips.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "tests/fixtures/avi_wrap.h"
#include "tests/fixtures/command.h"

namespace {

// Makes DV test clips by running the ffmpeg command and reads back what it wrote. MakeRawDv builds
// an argument list from a recipe, passes it to Run, and loads the finished file; MakeAviClip feeds
// that raw file on to the AVI wrapper. DecodeWithFfmpeg goes the other way, turning a clip into
// raw RGB and cutting it into pictures. Run prints the command, exit status and output on failure,
// so callers only return an empty result.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool Run(const std::vector<std::string>& argv)
{
    fixtures::Command command;
    command.argv = argv;
    const fixtures::CommandResult result = fixtures::RunCommand(command);
    if (!result.succeeded()) {
        std::fprintf(stderr, "%s\n  exit %d\n%s\n", fixtures::DescribeCommand(command).c_str(),
                     result.exitStatus, result.output.c_str());
    }
    return result.succeeded();
}

}  // namespace

std::optional<std::vector<uint8_t>> MakeRawDv(const std::string& path, const RawDvRecipe& recipe)
{
    const bool pal = recipe.system == fixtures::DvSystem::Pal;
    // The first filter option follows '=', later ones ':'. So "testsrc" becomes
    // "testsrc=size=720x576:rate=25", and "color=c=0x405060" becomes
    // "color=c=0x405060:size=720x576:rate=25".
    const std::string video = recipe.source +
                              (recipe.source.find('=') == std::string::npos ? "=size=" : ":size=") +
                              (pal ? "720x576:rate=25" : "720x480:rate=30000/1001");
    std::vector<std::string> argv{"ffmpeg",
                                  "-nostdin",
                                  "-loglevel",
                                  "error",
                                  "-y",
                                  "-f",
                                  "lavfi",
                                  "-i",
                                  video,
                                  "-frames:v",
                                  std::to_string(recipe.frames),
                                  "-metadata",
                                  "creation_time=" + recipe.creationTime};
    // Given options replace the whole DV target, so they must themselves set everything the
    // encoder needs.
    if (recipe.encodeOptions.empty()) {
        argv.insert(argv.end(), {"-target", pal ? "pal-dv" : "ntsc-dv"});
    } else {
        argv.insert(argv.end(), recipe.encodeOptions.begin(), recipe.encodeOptions.end());
    }
    argv.insert(argv.end(), {"-f", "dv", "file:" + path});
    if (!Run(argv)) {
        return std::nullopt;
    }
    return ReadWholeFile(path);
}

bool MakeAviClip(const std::string& path, const RawDvRecipe& recipe)
{
    // The intermediate stays beside the clip: "a.avi" leaves "a.avi.dv".
    const std::string raw = path + ".dv";
    return MakeRawDv(raw, recipe) &&
           fixtures::WrapAsAvi(raw, fixtures::AviProducer::FfmpegType2, path, recipe.frames);
}

std::vector<std::vector<uint8_t>> DecodeWithFfmpeg(const std::string& path, int width, int height)
{
    const std::string rgbPath = path + ".rgb";
    if (!Run({"ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-i", "file:" + path, "-f",
              "rawvideo", "-pix_fmt", "rgb24", "file:" + rgbPath})) {
        return {};
    }
    const auto bytes = ReadWholeFile(rgbPath);
    // Raw rgb24 carries no dimensions, so width and height must match the decoded picture: 720x576
    // gives 1244160 bytes each.
    const size_t pictureBytes = static_cast<size_t>(width) * height * 3;
    std::vector<std::vector<uint8_t>> pictures;
    // The offset never passes the end, so the unsigned subtraction cannot wrap; a partial last
    // picture is dropped.
    for (size_t at = 0; bytes && bytes->size() - at >= pictureBytes; at += pictureBytes) {
        pictures.emplace_back(bytes->begin() + at, bytes->begin() + at + pictureBytes);
    }
    return pictures;
}
