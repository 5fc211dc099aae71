/*
 * Makes test clips by running the ffmpeg command, then reads the file it leaves behind back into
 * memory. Encoding turns a generated pattern into raw DV; decoding turns such a file into rgb24
 * pictures. Both go through RunProgram and keep their output on disk, so the path given to
 * MakeRawDv can be passed on to DecodeWithFfmpeg. A failed run shows as nullopt from the first and
 * as an empty list from the second.
 */
#include "tests/render_preview/ffmpeg_clips.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <cstdlib>

namespace {

QString TestRoot()
{
    const char* root = std::getenv("ORLECTO_TEST_TMP");
    const QString path = root && *root ? QString::fromLocal8Bit(root) : QDir::tempPath();
    // QTemporaryDir creates just the last folder of its template, so the parent has to exist
    // before TestFolder uses it.
    QDir().mkpath(path);
    return path;
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace

TestFolder::TestFolder() : m_dir(TestRoot() + "/preview-XXXXXX") {}

std::string TestFolder::path(const std::string& name) const
{
    return m_dir.filePath(QString::fromStdString(name)).toStdString();
}

bool RunProgram(const std::string& program, const std::vector<std::string>& arguments)
{
    QStringList list;
    for (const std::string& argument : arguments) {
        list << QString::fromStdString(argument);
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QString::fromStdString(program), list);
    // A program that cannot start or takes over two minutes fails here; the exit code means
    // something only after a normal exit.
    return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

std::optional<std::vector<uint8_t>> MakeRawDv(const std::string& path, int width, int height,
                                              const std::vector<std::string>& encodeOptions,
                                              int frames)
{
    const std::string rate = height == 480 ? "30000/1001" : "25";
    std::vector<std::string> arguments{"-v", "error", "-y", "-f", "lavfi", "-i",
                                       "testsrc=size=" + std::to_string(width) + "x" +
                                           std::to_string(height) + ":rate=" + rate,
                                       "-frames:v", std::to_string(frames)};
    // ffmpeg applies options to the next file named, so these must stand between the input and the
    // output path.
    arguments.insert(arguments.end(), encodeOptions.begin(), encodeOptions.end());
    arguments.push_back(path);
    if (!RunProgram("ffmpeg", arguments)) {
        return std::nullopt;
    }
    return ReadWholeFile(path);
}

std::vector<std::vector<uint8_t>> DecodeWithFfmpeg(const std::string& path, int width,
                                                   int height)
{
    const std::string rgbPath = path + ".rgb";
    if (!RunProgram("ffmpeg", {"-v", "error", "-y", "-i", path, "-f", "rawvideo", "-pix_fmt",
                               "rgb24", rgbPath})) {
        return {};
    }
    const auto bytes = ReadWholeFile(rgbPath);
    const size_t pictureBytes = static_cast<size_t>(width) * height * 3;
    std::vector<std::vector<uint8_t>> pictures;
    // Whole pictures only: at 720x480 each takes 1036800 bytes, and a shorter rest is dropped.
    // Since at never passes the size, the unsigned subtraction cannot wrap.
    for (size_t at = 0; bytes && bytes->size() - at >= pictureBytes; at += pictureBytes) {
        pictures.emplace_back(bytes->begin() + at, bytes->begin() + at + pictureBytes);
    }
    return pictures;
}
