// SPDX-License-Identifier: GPL-3.0-or-later
// orlecto-batch writing all four outputs onto a small tmpfs that is filled to
// leave many free sizes: wherever the disk runs out (a bitmap, a PNG, a line
// of a list), every list names the same subpictures, those are exactly the
// pictures on disk, the summary counts them, and none of this run's files
// is called a left-over.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "tests/fixtures/moment.h"
#include "tests/fixtures/sparse_dv_clip.h"
#include "tests/fixtures/temp_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr uint64_t kPage = 4096;  // tmpfs hands out whole pages

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The pieces of text, each ended by separator.
std::vector<std::string> Pieces(const std::string& text, const std::string& separator)
{
    std::vector<std::string> pieces;
    size_t at = 0;
    for (size_t end; (end = text.find(separator, at)) != std::string::npos;
         at = end + separator.size()) {
        pieces.push_back(text.substr(at, end + separator.size() - at));
    }
    return pieces;
}

// A tmpfs of its own on a folder, and a file that takes all its room but
// what a run is given.
class SmallDisk {
public:
    explicit SmallDisk(const std::string& folder) : m_folder(folder)
    {
        fs::create_directory(folder);
        m_mounted = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=2m") == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted) {
            ::umount2(m_folder.c_str(), MNT_DETACH);
        }
    }
    bool mounted() const { return m_mounted; }

    // Removes everything but the filler, then grows the filler until pages
    // pages are left.
    bool LeaveFree(uint64_t pages) const
    {
        for (const auto& entry : fs::directory_iterator(m_folder)) {
            fs::remove(entry.path());
        }
        const int filler = ::open((m_folder + "/filler").c_str(), O_RDWR | O_CREAT, 0644);
        const uint64_t room = Free();
        const bool filled = filler >= 0 && room >= pages * kPage &&
                            (room == pages * kPage ||
                             ::fallocate(filler, 0, 0, off_t(room - pages * kPage)) == 0);
        ::close(filler);
        return filled && Free() == pages * kPage;
    }

private:
    uint64_t Free() const
    {
        struct statvfs info {};
        ::statvfs(m_folder.c_str(), &info);
        return uint64_t(info.f_bavail) * info.f_frsize;
    }

    std::string m_folder;
    bool m_mounted = false;
};

// What the four lists name and what lies beside them, after a run.
struct Outcome {
    std::vector<std::string> sstBitmaps;
    std::vector<std::string> spumuxImages;
    size_t srtCues = 0;
    size_t vttCues = 0;
    std::set<std::string> lists;     // the list files that exist
    std::set<std::string> pictures;  // every other file but the filler
};

Outcome ReadOutcome(const std::string& folder)
{
    Outcome outcome;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name == "t.sst" || name == "t.spumux.xml" || name == "t.srt" || name == "t.vtt") {
            outcome.lists.insert(name);
        } else if (name != "filler") {
            outcome.pictures.insert(name);
        }
    }
    for (const std::string& line : Pieces(ReadAll(folder + "/t.sst"), "\r\n")) {
        const size_t tab = line.rfind('\t');
        if (std::isdigit(static_cast<unsigned char>(line[0])) && tab != std::string::npos) {
            outcome.sstBitmaps.push_back(line.substr(tab + 1, line.size() - tab - 3));
        }
    }
    const std::string xml = ReadAll(folder + "/t.spumux.xml");
    const std::regex image("image=\"([^\"]+)\"");
    for (auto at = std::sregex_iterator(xml.begin(), xml.end(), image); at != std::sregex_iterator();
         ++at) {
        outcome.spumuxImages.push_back((*at)[1]);
    }
    outcome.srtCues = Pieces(ReadAll(folder + "/t.srt"), "\r\n\r\n").size();
    const std::string vtt = ReadAll(folder + "/t.vtt");
    outcome.vttCues = vtt.empty() ? 0 : Pieces(vtt, "\n\n").size() - 1;  // less the header
    return outcome;
}

std::string Numbered(int number, const char* extension)
{
    char name[32];
    std::snprintf(name, sizeof name, "t.%04d.%s", number, extension);
    return name;
}

// One write of a run and how large it leaves its file.
struct Write {
    std::string kind;
    std::string file;
    uint64_t sizeAfter;
};

// The writes of a whole run in the order the job makes them (the heads, then
// for each run the bitmap, its script line, the PNG, its spumux entry and
// the two cues), read back from the files of a run that had room.
uint64_t SizeOf(const std::vector<std::string>& pieces, size_t from, size_t to)
{
    uint64_t size = 0;
    for (size_t n = from; n < to; ++n) {
        size += pieces[n].size();
    }
    return size;
}

std::vector<Write> WritesOf(const std::string& folder, size_t runs)
{
    const std::vector<std::string> sst = Pieces(ReadAll(folder + "/t.sst"), "\r\n");
    const std::vector<std::string> xml = Pieces(ReadAll(folder + "/t.spumux.xml"), "\n");
    const std::vector<std::string> srt = Pieces(ReadAll(folder + "/t.srt"), "\r\n\r\n");
    const std::vector<std::string> vtt = Pieces(ReadAll(folder + "/t.vtt"), "\n\n");
    const size_t sstHead = sst.size() - runs;
    const size_t xmlHead = xml.size() - runs - 2;  // the entries lie before two closing tags
    const uint64_t xmlTail = SizeOf(xml, xml.size() - 2, xml.size());
    uint64_t sstSize = SizeOf(sst, 0, sstHead);
    uint64_t xmlSize = SizeOf(xml, 0, xmlHead) + xmlTail;
    uint64_t srtSize = 0;
    uint64_t vttSize = vtt[0].size();
    std::vector<Write> writes{{"script header", "t.sst", sstSize},
                              {"spumux head", "t.spumux.xml", xmlSize},
                              {"vtt header", "t.vtt", vttSize}};
    const auto fileSize = [&](const std::string& name) { return fs::file_size(folder + "/" + name); };
    for (size_t n = 0; n < runs; ++n) {
        const int number = int(n + 1);
        writes.push_back({"bitmap", Numbered(number, "bmp"), fileSize(Numbered(number, "bmp"))});
        writes.push_back({"script line", "t.sst", sstSize += sst[sstHead + n].size()});
        writes.push_back({"png", Numbered(number, "png"), fileSize(Numbered(number, "png"))});
        writes.push_back({"spumux entry", "t.spumux.xml", xmlSize += xml[xmlHead + n].size()});
        writes.push_back({"srt cue", "t.srt", srtSize += srt[n].size()});
        writes.push_back({"vtt cue", "t.vtt", vttSize += vtt[n + 1].size()});
    }
    return writes;
}

uint64_t Pages(uint64_t bytes)
{
    return (bytes + kPage - 1) / kPage;
}

// Free sizes, in pages, at which each kind of write is the one the disk has
// no room for: the first and one in the middle of the run for every kind.
std::set<uint64_t> FreeSizesThatFailEachKind(const std::vector<Write>& writes)
{
    std::map<std::string, uint64_t> pagesOf;
    std::map<std::string, std::vector<uint64_t>> failingAt;
    uint64_t used = 0;
    for (const Write& write : writes) {
        const uint64_t more = Pages(write.sizeAfter) - pagesOf[write.file];
        if (more > 0) {
            failingAt[write.kind].push_back(used + more - 1);
        }
        pagesOf[write.file] += more;
        used += more;
    }
    std::set<uint64_t> sizes;
    for (const auto& [kind, free] : failingAt) {
        sizes.insert(free.front());
        sizes.insert(free[free.size() / 2]);
    }
    return sizes;
}

class FullDiskOutputs : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_clip.Write(m_folder.file("clip.avi"), kFrames,
                                 fixtures::Moment(2003, 8, 15, 14, 45, 30), 1));
        ::setenv("ORLECTO_SETTINGS", m_folder.file("none.conf").c_str(), 1);
    }
    void TearDown() override { ::unsetenv("ORLECTO_SETTINGS"); }

    ChildResult RunBatch() const
    {
        return RunProgramInChild({}, {ORLECTO_BATCH_PATH, "--format", "sst,spumux,srt,vtt",
                                      m_folder.file("clip.avi"), disk() + "/t.sst"});
    }
    std::string disk() const { return m_folder.file("disk"); }

    static constexpr uint32_t kFrames = 100;  // a new second every frame
    fixtures::TempDir m_folder;
    fixtures::SparseDvClip m_clip;
};

// The count in the summary line: "... lists N subpictures" when stopped,
// "...: N subpictures from" when done.
int SummaryCount(const std::string& output)
{
    std::smatch match;
    if (std::regex_search(output, match, std::regex("lists ([0-9]+) subpictures?")) ||
        std::regex_search(output, match, std::regex(": ([0-9]+) subpictures? from"))) {
        return std::stoi(match[1]);
    }
    return -1;
}

TEST_F(FullDiskOutputs, EveryListEndsWithTheSameSubpicture)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    }
    const SmallDisk small(disk());
    if (!small.mounted()) {
        GTEST_SKIP() << "cannot mount a tmpfs here";
    }
    ASSERT_TRUE(small.LeaveFree(400));
    const ChildResult roomy = RunBatch();
    ASSERT_TRUE(roomy.exited(0)) << Describe(roomy) << "\n" << roomy.output;
    const int runs = SummaryCount(roomy.output);
    ASSERT_GT(runs, 90) << roomy.output;  // enough for every list to pass a page
    const std::set<uint64_t> sizes = FreeSizesThatFailEachKind(WritesOf(disk(), size_t(runs)));

    std::set<std::string> failed;
    for (const uint64_t free : sizes) {
        SCOPED_TRACE("free pages: " + std::to_string(free));
        ASSERT_TRUE(small.LeaveFree(free));
        const ChildResult run = RunBatch();
        EXPECT_TRUE(run.exited(1)) << Describe(run) << "\n" << run.output;
        const Outcome outcome = ReadOutcome(disk());
        const int count = SummaryCount(run.output);
        ASSERT_GE(count, 0) << run.output;
        std::vector<std::string> bitmaps;
        std::vector<std::string> pngs;
        std::set<std::string> pictures;
        for (int n = 1; n <= count; ++n) {
            bitmaps.push_back(Numbered(n, "bmp"));
            pngs.push_back(Numbered(n, "png"));
            pictures.insert({Numbered(n, "bmp"), Numbered(n, "png")});
        }
        EXPECT_EQ(outcome.sstBitmaps, bitmaps);
        EXPECT_EQ(outcome.spumuxImages, pngs);
        EXPECT_EQ(outcome.srtCues, size_t(count));
        EXPECT_EQ(outcome.vttCues, size_t(count));
        EXPECT_EQ(outcome.pictures, pictures) << "no picture of a run the lists do not name";
        if (count > 0) {
            EXPECT_EQ(outcome.lists.size(), 4u);
        }
        EXPECT_EQ(run.output.find("earlier run"), std::string::npos) << run.output;
        const std::smatch cause = [&] {
            std::smatch m;
            std::regex_search(run.output, m, std::regex("Error! Cannot write the ([a-z ]+) "));
            return m;
        }();
        failed.insert(cause.empty() ? run.output : std::string(cause[1]));
    }
    // The sizes were chosen so that pictures and lists each meet the full disk.
    EXPECT_TRUE(failed.count("subpicture file") && failed.count("subtitle file") &&
                failed.count("subtitle script"))
        << testing::PrintToString(failed);
}

}  // namespace
