#pragma once

#include <QTemporaryDir>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A fresh folder below the build's test folder, removed with its contents.
class TestFolder {
public:
    TestFolder();
    std::string path(const std::string& name) const;

private:
    QTemporaryDir m_dir;
};

// Runs program with arguments; true when it ran and exited with status 0.
bool RunProgram(const std::string& program, const std::vector<std::string>& arguments);

// frames frames of ffmpeg's moving test pattern at width x height, encoded as
// raw DV (frames back to back) with encodeOptions into path; the file's bytes.
std::optional<std::vector<uint8_t>> MakeRawDv(const std::string& path, int width, int height,
                                              const std::vector<std::string>& encodeOptions,
                                              int frames);

// Every frame of the DV file at path as the ffmpeg command decodes it: top-down
// rgb24 pictures of width x height.
std::vector<std::vector<uint8_t>> DecodeWithFfmpeg(const std::string& path, int width,
                                                   int height);
