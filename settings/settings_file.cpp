// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>

#include "platform/error_box.h"
#include "platform/file_descriptor.h"
#include "platform/whole_file.h"
#include "res/string_table.h"
#include "settings/ini_value_codec.h"

namespace {

constexpr size_t kIntegerBytes = 4;

// Creates the file empty, and its folder, when nothing is at path yet (a
// link that leads nowhere counts as something, and is left alone).
bool CreateIfMissing(const std::string& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) {
        return true;
    }
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, error);
    }
    // O_EXCL: a file that another program created meanwhile is left alone.
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    return file.isOpen() || errno == EEXIST;
}

// The whole file, or none when it is larger than limit or a read fails;
// error is then the read's errno, or 0 for a file that grew past limit.
std::optional<std::string> ReadBounded(int fd, size_t limit, int& error)
{
    std::string bytes;
    char piece[16 * 1024];
    error = 0;
    while (bytes.size() <= limit) {
        const ssize_t got = ::read(fd, piece, sizeof piece);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            error = errno;
            return std::nullopt;
        }
        if (got == 0) {
            return bytes;
        }
        bytes.append(piece, size_t(got));
    }
    return std::nullopt;
}

std::string TooLarge(uint64_t size)
{
    return "it holds " + std::to_string(size) + " bytes, more than a settings file can (" +
           std::to_string(SettingsFile::kMaxFileBytes) + ")";
}

// A UTF-8 byte-order mark, which some editors put at the start of a text file.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Takes a byte-order mark off the front of bytes; answers whether there was one.
bool DropByteOrderMark(std::string& bytes)
{
    if (!bytes.starts_with(kByteOrderMark)) {
        return false;
    }
    bytes.erase(0, kByteOrderMark.size());
    return true;
}

std::optional<int32_t> IntegerFromBytes(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() != kIntegerBytes) {
        return std::nullopt;
    }
    uint32_t value = 0;
    for (size_t i = 0; i < kIntegerBytes; ++i) {
        value |= uint32_t(bytes[i]) << (8 * i);
    }
    return static_cast<int32_t>(value);
}

// A decimal within 32 bits, read as QString::toLongLong reads it (surrounding
// spaces and a '+' are allowed); unsigned values above INT32_MAX keep their
// bits, as the unsigned fields of the settings record are stored through
// int32_t.
std::optional<int32_t> IntegerFromDecimal(const std::string& text)
{
    bool ok = false;
    const qlonglong value = QString::fromStdString(text).toLongLong(&ok, 10);
    if (!ok || value < INT32_MIN || value > static_cast<qlonglong>(UINT32_MAX)) {
        return std::nullopt;
    }
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

size_t CountCodePoints(std::string_view utf8)
{
    return static_cast<size_t>(std::count_if(
        utf8.begin(), utf8.end(), [](char c) { return (static_cast<uint8_t>(c) & 0xC0) != 0x80; }));
}

std::string_view UpToNul(std::string_view text)
{
    return text.substr(0, text.find('\0'));
}

// The path a save writes to: a link's target, so the link stays a link.
std::string ResolvedPath(const std::string& path)
{
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

std::string FillTemplate(std::string_view pattern, const std::string& path, int line)
{
    std::string text(pattern);
    if (const auto at = text.find("%s"); at != std::string::npos) {
        text.replace(at, 2, path);
        if (const auto number = text.find("%d", at + path.size()); number != std::string::npos) {
            text.replace(number, 2, std::to_string(line));
        }
    }
    return text;
}

}  // namespace

std::string SettingsFileProblem::message() const
{
    return FillTemplate(StringResource(kStringSettingsUnreadable), path, line);
}

SettingsFile::SettingsFile(std::string path, SettingsAccess access)
    : m_path(std::move(path)), m_access(access)
{
    const bool forWriting = m_access == SettingsAccess::ReadWrite;
    if (m_path.empty()) {
        if (!forWriting) {
            readAsMissing();
        }
        return;
    }
    if (forWriting && !CreateIfMissing(m_path)) {
        return;
    }
    // Read and write access both for the program, as it only ever uses the
    // file for both: a file it could not save to is not used at all.
    // O_NONBLOCK: opening a pipe put in the file's place must not hang.
    const int flags = (forWriting ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    const FileDescriptor file(::open(m_path.c_str(), flags));
    if (!file.isOpen()) {
        if (!forWriting && (errno == ENOENT || errno == ENOTDIR)) {
            readAsMissing();
        } else {
            refuse(SystemErrorText(errno));
        }
        return;
    }
    load(file.get());
}

bool SettingsFile::refuse(std::string why)
{
    m_refusal = std::move(why);
    return false;
}

void SettingsFile::readAsMissing()
{
    m_readable = true;
    m_document = IniDocument();
}

bool SettingsFile::load(int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return refuse(SystemErrorText(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return refuse("it is not a regular file");
    }
    if (uint64_t(info.st_size) > kMaxFileBytes) {
        return refuse(TooLarge(uint64_t(info.st_size)));
    }
    int readError = 0;
    std::optional<std::string> bytes = ReadBounded(fd, kMaxFileBytes, readError);
    if (!bytes) {
        // 0: the file grew past the limit while it was read.
        return refuse(readError != 0 ? SystemErrorText(readError) : TooLarge(kMaxFileBytes + 1));
    }
    m_mode = info.st_mode;
    m_readable = true;
    m_byteOrderMark = DropByteOrderMark(*bytes);
    auto parsed = IniDocument::Parse(*bytes);
    if (auto* error = std::get_if<IniDocument::SyntaxError>(&parsed)) {
        m_problem = SettingsFileProblem{m_path, error->line, error->what};
        return false;
    }
    m_document = std::move(std::get<IniDocument>(parsed));
    return true;
}

namespace {

std::optional<IniValue> Decoded(const std::optional<IniDocument>& document, std::string_view name)
{
    if (!document) {
        return std::nullopt;
    }
    const auto raw = document->rawValue(name);
    if (!raw) {
        return std::nullopt;
    }
    auto value = DecodeIniValue(*raw);
    // Every value of the General section was decoded once when parsing.
    if (auto* decoded = std::get_if<IniValue>(&value)) {
        return std::move(*decoded);
    }
    return std::nullopt;
}

}  // namespace

bool SettingsFile::contains(std::string_view name) const
{
    return m_document && m_document->rawValue(name).has_value();
}

std::optional<int32_t> SettingsFile::intValue(std::string_view name) const
{
    const auto value = Decoded(m_document, name);
    if (!value) {
        return std::nullopt;
    }
    if (const auto* block = std::get_if<IniBytes>(&*value)) {
        return IntegerFromBytes(block->bytes);
    }
    if (const auto* text = std::get_if<IniText>(&*value)) {
        return IntegerFromDecimal(text->utf8);
    }
    return std::nullopt;
}

std::optional<std::string> SettingsFile::textValue(std::string_view name, size_t maxChars) const
{
    const auto value = Decoded(m_document, name);
    const auto* text = value ? std::get_if<IniText>(&*value) : nullptr;
    if (!text) {
        return std::nullopt;
    }
    const std::string_view stored = UpToNul(text->utf8);
    if (CountCodePoints(stored) > maxChars) {
        return std::nullopt;
    }
    return std::string(stored);
}

std::optional<std::vector<uint8_t>> SettingsFile::binaryValue(std::string_view name,
                                                              size_t maxBytes) const
{
    auto value = Decoded(m_document, name);
    auto* block = value ? std::get_if<IniBytes>(&*value) : nullptr;
    if (!block || block->bytes.size() > maxBytes) {
        return std::nullopt;
    }
    return std::move(block->bytes);
}

void SettingsFile::writeInt(std::string_view name, int32_t value)
{
    const std::string text = EncodeIniInteger(value);
    const auto stored = Decoded(m_document, name);
    const auto* storedText = stored ? std::get_if<IniText>(&*stored) : nullptr;
    if (m_document && !(storedText && storedText->utf8 == text)) {
        m_document->setRawValue(name, text);
    }
}

void SettingsFile::writeText(std::string_view name, std::string_view text)
{
    const std::string_view wanted = UpToNul(text);
    const auto stored = Decoded(m_document, name);
    const auto* storedText = stored ? std::get_if<IniText>(&*stored) : nullptr;
    if (m_document && !(storedText && storedText->utf8 == wanted)) {
        m_document->setRawValue(name, EncodeIniText(wanted));
    }
}

void SettingsFile::writeBinary(std::string_view name, std::span<const uint8_t> bytes)
{
    const auto stored = Decoded(m_document, name);
    const auto* storedBytes = stored ? std::get_if<IniBytes>(&*stored) : nullptr;
    if (m_document && !(storedBytes && std::ranges::equal(storedBytes->bytes, bytes))) {
        m_document->setRawValue(name, EncodeIniBytes(bytes));
    }
}

void SettingsFile::remove(std::string_view name)
{
    if (m_document) {
        m_document->remove(name);
    }
}

bool SettingsFile::save()
{
    if (!m_document || !m_document->changed()) {
        return true;
    }
    const std::string bytes =
        (m_byteOrderMark ? std::string(kByteOrderMark) : std::string()) + m_document->bytes();
    if (m_access == SettingsAccess::ReadOnly ||
        !ReplaceFileContents(ResolvedPath(m_path), bytes, m_mode)) {
        return false;
    }
    m_document->markSaved();
    return true;
}
