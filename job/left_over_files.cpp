// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/left_over_files.h"

#include <QCoreApplication>
#include <QString>
#include <charconv>
#include <filesystem>
#include <optional>
#include <system_error>

#include "job/target_names.h"
#include "settings/choices.h"

namespace {

// What the notes call one picture of an output.
// The window shows the notes in the user's language; the batch command,
// which installs no translation, in English. English has one form for 1 and
// one for the rest, other languages take their own forms from either.
QString PicturesNoteText(int32_t bit, int count)
{
    // Qt puts count in place of %n during the translate call, while %1 stays in the text until
    // WithName fills it in.
    const bool one = count == 1;
    switch (bit) {
        case kFormatSst:
            return one ? QCoreApplication::translate(
                             "LeftOverFiles",
                             "%n bitmap named %1 from an earlier run is left in the folder",
                             nullptr, count)
                       : QCoreApplication::translate(
                             "LeftOverFiles",
                             "%n bitmaps named %1 from an earlier run are left in the folder",
                             nullptr, count);
        case kFormatSpumux:
            return one ? QCoreApplication::translate(
                             "LeftOverFiles",
                             "%n PNG named %1 from an earlier run is left in the folder", nullptr,
                             count)
                       : QCoreApplication::translate(
                             "LeftOverFiles",
                             "%n PNGs named %1 from an earlier run are left in the folder", nullptr,
                             count);
        default:
            return one ? QCoreApplication::translate(
                             "LeftOverFiles",
                             "%n picture named %1 from an earlier run is left in the folder",
                             nullptr, count)
                       : QCoreApplication::translate(
                             "LeftOverFiles",
                             "%n pictures named %1 from an earlier run are left in the folder",
                             nullptr, count);
    }
}

// The event number of a picture name the job would give pattern's events
// with that suffix; none for any other name.
std::optional<int> EventNumberOf(std::string_view name, std::string_view pattern,
                                 std::string_view suffix)
{
    // The '#' marks where the number goes: ".#.bmp" splits into "." before it and ".bmp" after it.
    // A suffix without one cannot number its files.
    const size_t hash = suffix.find('#');
    if (hash == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view before = suffix.substr(0, hash);
    const std::string_view after = suffix.substr(hash + 1);
    const size_t fixed = pattern.size() + before.size() + after.size();
    // The length test comes first: it demands at least one character for the number, keeps the
    // parts before and after it from overlapping, and keeps substr within the name. For pattern
    // "trip" and suffix ".#.bmp" fixed is 4 + 1 + 4 = 9, so "trip.0012.bmp" with its 13 characters
    // leaves 4 for the number.
    if (name.size() <= fixed || !name.starts_with(pattern) ||
        name.substr(pattern.size(), before.size()) != before || !name.ends_with(after)) {
        return std::nullopt;
    }
    const std::string_view digits =
        name.substr(pattern.size() + before.size(), name.size() - fixed);
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // from_chars stops at the first character that is no digit, so end must be checked too, and a
    // number too large for int comes back as an error. Building the name again from the number
    // rejects other spellings: "012" parses as 12, but the job would write 12 as "0012".
    if (error != std::errc() || end != digits.data() + digits.size() ||
        NumberedName(pattern, suffix, number) != name) {
        return std::nullopt;
    }
    return number;
}

// The note's "%1" replaced by names as their bytes: a pattern need not be
// UTF-8, and the note names it as the folder holds it.
std::string WithName(const QString& note, const std::string& names)
{
    std::string text = note.toStdString();
    // A translation that lacks the placeholder is passed on as it is, without the name.
    if (const auto at = text.find("%1"); at != std::string::npos) {
        text.replace(at, 2, names);
    }
    return text;
}

// Shows the number's place as NNNN, whatever the number of digits in the real names: "trip" with
// ".#.bmp" becomes "trip.NNNN.bmp".
std::string PicturesNote(const LeftOverFiles::Pictures& pictures, const std::string& pattern)
{
    const std::string_view suffix = OutputFormatOf(pictures.bit)->suffixes[1];
    std::string named = pattern;
    for (const char c : suffix) {
        named += c == '#' ? std::string("NNNN") : std::string(1, c);
    }
    return WithName(PicturesNoteText(pictures.bit, pictures.count), named);
}

}  // namespace

// Takes the first entry with this bit, which is enough because FindLeftOverFiles adds one entry at
// most for each output row.
int LeftOverFiles::PicturesOf(int32_t bit) const
{
    for (const Pictures& found : pictures) {
        if (found.bit == bit) {
            return found.count;
        }
    }
    return 0;
}

int CountNumberedPictures(const std::string& folder, const std::string& pattern,
                          std::string_view pictureSuffix, int above)
{
    std::error_code error;
    int count = 0;
    // Given an error_code, the iterator of a folder that cannot be opened equals the end iterator,
    // so the loop does not run and the count stays 0.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const auto number = EventNumberOf(entry.path().filename().string(), pattern, pictureSuffix);
        // The limit itself is not counted: with above at 12, trip.0012.bmp belongs to this run and
        // trip.0013.bmp is left over.
        if (number && *number > above) {
            ++count;
        }
    }
    return count;
}

LeftOverFiles FindLeftOverFiles(const std::string& folder, const std::string& pattern,
                                int32_t formats, int written)
{
    LeftOverFiles found;
    for (const OutputFormat& output : kOutputFormats) {
        if (!output.written) {
            continue;
        }
        const bool wrote = (formats & output.bit) != 0;
        if (!output.suffixes[1].empty()) {
            // After a run that wrote 40 pictures of this output, counting starts at number 41. For
            // an output this run did not write the limit is 0, so its pictures count from number
            // 1.
            const int count =
                CountNumberedPictures(folder, pattern, output.suffixes[1], wrote ? written : 0);
            if (count > 0) {
                found.pictures.push_back({output.bit, count});
            }
        }
        std::error_code error;
        const std::string list = pattern + std::string(output.suffixes[0]);
        // A list of an output this run wrote is its own and not left over. The error_code overload
        // makes a failed lookup count as not found instead of throwing.
        if (!wrote && std::filesystem::exists(std::filesystem::path(folder) / list, error)) {
            found.lists.push_back(list);
        }
    }
    return found;
}

// Pictures get a note for each output, in the order they were found, and the lists share a single
// note at the end.
std::vector<std::string> LeftOverNotes(const LeftOverFiles& files, const std::string& pattern)
{
    std::vector<std::string> notes;
    for (const LeftOverFiles::Pictures& pictures : files.pictures) {
        if (pictures.count > 0) {
            notes.push_back(PicturesNote(pictures, pattern));
        }
    }
    if (!files.lists.empty()) {
        std::string names;
        for (const std::string& list : files.lists) {
            // The separator goes in front of every name but the first, giving "trip.srt,
            // trip.vtt".
            names += (names.empty() ? "" : ", ") + list;
        }
        // No number appears in this note, so the form is picked by the size of the list alone and
        // %n is not used.
        const QString text =
            files.lists.size() == 1
                ? QCoreApplication::translate("LeftOverFiles",
                                              "%1 from an earlier run is left in the folder")
                : QCoreApplication::translate("LeftOverFiles",
                                              "%1 from an earlier run are left in the folder");
        notes.push_back(WithName(text, names));
    }
    return notes;
}
