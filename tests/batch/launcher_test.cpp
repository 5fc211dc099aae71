// SPDX-License-Identifier: GPL-3.0-or-later
// orlecto-batch as users start it, the launcher of the command: it links the
// C library alone, so that it starts at once, and before it runs the command
// it asks the kernel for the pages the dynamic loader reads of the command's
// libraries: after a run those pages of a library on its list are in the page
// cache and the rest of its code is not, and the lines it cannot use do not
// stop it.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/fixtures/avi_builder.h"
#include "tests/fixtures/command.h"
#include "tests/fixtures/temp_dir.h"

namespace fs = std::filesystem;

namespace {

struct Segment {
    uint64_t offset = 0;
    uint64_t fileSize = 0;
    bool writable = false;
    bool executable = false;
};

// The loadable segments, as readelf lists them.
std::vector<Segment> LoadSegments(const std::string& path)
{
    fixtures::Command readelf;
    readelf.argv = {"readelf", "-lW", path};
    std::istringstream lines(fixtures::RunCommand(readelf).output);
    std::vector<Segment> segments;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string type, offset, virtualAddress, physicalAddress, fileSize, memorySize, flags;
        words >> type >> offset >> virtualAddress >> physicalAddress >> fileSize >> memorySize;
        std::getline(words, flags);  // "R E 0x1000": the letters, then the alignment
        if (type == "LOAD") {
            segments.push_back(
                {std::stoull(offset, nullptr, 16), std::stoull(fileSize, nullptr, 16),
                 flags.find('W') != std::string::npos, flags.find('E') != std::string::npos});
        }
    }
    return segments;
}

uint64_t PageSize()
{
    return static_cast<uint64_t>(::sysconf(_SC_PAGESIZE));
}

// Which of the file's pages are in the page cache.
std::vector<bool> CachedPages(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (fd < 0 || ::fstat(fd, &status) != 0 || status.st_size == 0) {
        return {};
    }
    const size_t bytes = static_cast<size_t>(status.st_size);
    void* map = ::mmap(nullptr, bytes, PROT_READ, MAP_SHARED, fd, 0);
    ::close(fd);
    if (map == MAP_FAILED) {
        return {};
    }
    std::vector<unsigned char> pages((bytes + PageSize() - 1) / PageSize());
    const bool asked = ::mincore(map, bytes, pages.data()) == 0;
    ::munmap(map, bytes);
    std::vector<bool> cached;
    for (const unsigned char page : pages) {
        cached.push_back(asked && (page & 1) != 0);
    }
    return cached;
}

// Writes the file out and drops it from the page cache; false where the file
// system keeps it there (tmpfs).
bool DropFromCache(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
    const std::vector<bool> cached = CachedPages(path);
    return !cached.empty() && std::find(cached.begin(), cached.end(), true) == cached.end();
}

void CopyExecutable(const fs::path& from, const fs::path& to)
{
    std::error_code error;
    fs::create_directories(to.parent_path(), error);
    fs::copy_file(from, to, error);
    ASSERT_FALSE(error) << "cannot copy " << from << ": " << error.message();
    fs::permissions(to, fs::perms::owner_all, error);
}

}  // namespace

TEST(Launcher, LinksTheCLibraryAlone)
{
    fixtures::Command readelf;
    readelf.argv = {"readelf", "-dW", ORLECTO_BATCH_PATH};
    const fixtures::CommandResult result = fixtures::RunCommand(readelf);
    ASSERT_TRUE(result.succeeded()) << result.output;
    std::vector<std::string> needed;
    std::istringstream lines(result.output);
    for (std::string line; std::getline(lines, line);) {
        if (const size_t at = line.find("(NEEDED)"); at != std::string::npos) {
            const size_t open = line.find('[', at);
            const std::string name = line.substr(open + 1, line.find(']', open) - open - 1);
            // A sanitizer's build adds its runtime (libasan.so.8) to every program.
            if (name.find("san.so") == std::string::npos) {
                needed.push_back(name);
            }
        }
    }
    EXPECT_EQ(needed, std::vector<std::string>{"libc.so.6"});
}

// The lists beside the command and its media module, which the launcher and
// the module's loader fetch ahead.
TEST(Launcher, TheBuildListsTheLibrariesOfTheCommandAndItsModule)
{
    const struct {
        std::string loaded;
        std::vector<std::string> libraries;  // their names up to the version
    } cases[] = {
        {ORLECTO_BATCH_COMMAND_PATH, {"libQt6Core.so.", "libQt6Gui.so.", "libc.so."}},
        {ORLECTO_MEDIA_MODULE_PATH, {"libavformat.so.", "libavcodec.so.", "libQt6Core.so."}},
    };
    for (const auto& [loaded, libraries] : cases) {
        SCOPED_TRACE(loaded);
        std::ifstream list(loaded + ".libraries");
        ASSERT_TRUE(list) << "no list beside it";
        std::vector<std::string> names;
        for (std::string line; std::getline(list, line);) {
            EXPECT_TRUE(fs::path(line).is_absolute() && fs::is_regular_file(line)) << line;
            names.push_back(fs::path(line).filename().string());
        }
        for (const std::string& library : libraries) {
            EXPECT_TRUE(std::any_of(names.begin(), names.end(), [&](const std::string& name) {
                return name.rfind(library, 0) == 0;
            })) << library;
        }
    }
}

// The module the command opens for FFmpeg stands for a library: the launcher
// only asks for its pages, and --version does not load it. Its code segment
// is longer than the start of it that is fetched, 128 KB.
TEST(Launcher, FetchesTheLoadersPagesOfEveryUsableLine)
{
    const fixtures::TempDir folder;
    ASSERT_TRUE(folder.ok());
    const fs::path launcher = ORLECTO_BATCH_PATH;
    const fs::path command = ORLECTO_BATCH_COMMAND_PATH;
    const fs::path launcherCopy = folder.file("bin/orlecto-batch");
    const fs::path commandCopy =
        (launcherCopy.parent_path() / fs::relative(command, launcher.parent_path()))
            .lexically_normal();
    CopyExecutable(launcher, launcherCopy);
    CopyExecutable(command, commandCopy);
    const std::string probe = folder.file("probe.so");
    CopyExecutable(ORLECTO_MEDIA_MODULE_PATH, probe);
    ASSERT_FALSE(HasFatalFailure());

    const std::vector<uint8_t> module = fixtures::ReadWholeFile(probe);
    ASSERT_TRUE(fixtures::WriteFile(folder.file("truncated.so"),
                                    std::span(module).first(100)));  // its headers cut off
    ASSERT_TRUE(fixtures::WriteFile(folder.file("notes.txt"),
                                    std::vector<uint8_t>{'n', 'o', ' ', 'E', 'L', 'F', '\n'}));
    std::ofstream list(commandCopy.string() + ".libraries");
    list << "probe.so\n";  // relative: not taken
    for (const std::string& line :
         {folder.file("missing.so"), folder.path(), folder.file("notes.txt"), folder.file("fifo"),
          folder.file("truncated.so"), std::string()}) {
        list << line << '\n';
    }
    list << probe;  // the last line has no line end
    list.close();
    ASSERT_EQ(::mkfifo(folder.file("fifo").c_str(), 0600), 0);
    if (!DropFromCache(probe)) {
        GTEST_SKIP() << "the temporary folder's file system keeps its files cached";
    }

    fixtures::Command run;
    run.argv = {launcherCopy.string(), "--version"};
    const fixtures::CommandResult result = fixtures::RunCommand(run);
    ASSERT_TRUE(result.succeeded()) << result.output;
    EXPECT_EQ(result.output.rfind("Orlecto ", 0), 0u) << result.output;

    // Before readelf reads the file.
    const std::vector<bool> cached = CachedPages(probe);
    const std::vector<Segment> segments = LoadSegments(probe);
    ASSERT_GE(segments.size(), 3u) << "the module should have a code segment between others";
    const uint64_t page = PageSize();
    std::vector<bool> fetched(cached.size(), false);
    const auto fetch = [&](uint64_t offset, uint64_t size) {
        for (uint64_t at = offset / page; at * page < offset + size; ++at) {
            fetched.at(at) = true;
        }
    };
    bool codeSeen = false;
    for (size_t i = 0; i < segments.size(); ++i) {
        if (i == 0 || segments[i].writable) {
            fetch(segments[i].offset, segments[i].fileSize);
        } else if (segments[i].executable && !codeSeen) {
            ASSERT_GT(segments[i].fileSize, 2 * 128 * 1024u);
            fetch(segments[i].offset, 128 * 1024);
            codeSeen = true;
        }
    }
    for (size_t at = 0; at < cached.size(); ++at) {
        EXPECT_EQ(cached[at], fetched[at]) << "page " << at << " of " << cached.size();
    }
}
