// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/persisted_values.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <variant>

#include "settings/choices.h"
#include "settings/clock_choices.h"
#include "settings/settings_bytes.h"

namespace {

const SettingsValues kDefaults{};

// Colours and contrasts index tables of 16 entries, the alignment and the step
// the three entries of their lists; a value outside them can only come from a
// damaged or hand-edited file.
constexpr int32_t kHighestPaletteIndex = 15;
// A scene gap of more than a year would never begin a scene by a jump forward.
constexpr int32_t kLongestSceneGap = 366 * 24 * 60 * 60;
// The DVD's language code: two letters.
constexpr size_t kLanguageChars = 2;

struct IntSlot {
    int32_t SettingsValues::*field;
    int32_t lowest = INT32_MIN;
    int32_t highest = INT32_MAX;
    // Beyond the range, when a value has more to meet.
    bool (*accepts)(int32_t stored) = nullptr;
};
// timeformat and dateformat are clamped to their lists by whoever uses them.
struct IndexSlot {
    uint32_t SettingsValues::*field;
};
// A fraction of the frame, 0 to 1.
struct FractionSlot {
    double SettingsValues::*field;
};
struct FontSlot {
    LOGFONTA SettingsValues::*field;
};
// A locale name that QLocale knows; empty for the user's own.
struct LocaleSlot {
    std::string SettingsValues::*field;
};
// Longer than any locale name with its script, territory and codeset.
constexpr size_t kLocaleNameMaxChars = 64;
struct TextSlot {
    std::string SettingsValues::*field;
    size_t maxChars;
};

struct PersistedValue {
    const char* name;
    std::variant<IntSlot, IndexSlot, FractionSlot, FontSlot, LocaleSlot, TextSlot> slot;
    // A value that files from before it existed lack: it is written only
    // once it leaves its default (or is in the file already), so saving
    // such a file with the new choices untouched leaves it byte for byte.
    bool writtenOnceChanged = false;
};

// Every persisted value except the picture lists, in the order it is loaded
// and saved. The defaults are the member initialisers of SettingsValues.
const std::array<PersistedValue, 24> kPersistedValues{{
    {"step", IntSlot{&SettingsValues::step, 0, kHighestStep}},
    {"timeup", IntSlot{&SettingsValues::timeup}},
    {"lines", IntSlot{&SettingsValues::lines}},
    {"timeformat", IndexSlot{&SettingsValues::timeformat}},
    {"dateformat", IndexSlot{&SettingsValues::dateformat}},
    {"x", FractionSlot{&SettingsValues::x}},
    {"y", FractionSlot{&SettingsValues::y}},
    {"font", FontSlot{&SettingsValues::font}},
    {"align", IntSlot{&SettingsValues::align, 0, kHighestAlignment}},
    {"drawoutline", IntSlot{&SettingsValues::drawoutline}},
    {"color1", IntSlot{&SettingsValues::color1, 0, kHighestPaletteIndex}},
    {"color2", IntSlot{&SettingsValues::color2, 0, kHighestPaletteIndex}},
    {"contrast1", IntSlot{&SettingsValues::contrast1, 0, kHighestPaletteIndex}},
    {"contrast2", IntSlot{&SettingsValues::contrast2, 0, kHighestPaletteIndex}},
    // Bits of written outputs only; any other value means the .sst alone.
    {"formats", IntSlot{&SettingsValues::formats, INT32_MIN, INT32_MAX, IsWrittenFormats}},
    {"clockshift", IntSlot{&SettingsValues::clockshift}, true},
    {"clockzone", IntSlot{&SettingsValues::clockzone, 0, kHighestClockZone}, true},
    {"holdframes", IntSlot{&SettingsValues::holdframes, 0, kHighestHoldFrames}, true},
    {"locale", LocaleSlot{&SettingsValues::locale}, true},
    {"scenegap", IntSlot{&SettingsValues::scenegap, 0, kLongestSceneGap}, true},
    {"dvdsubon", IntSlot{&SettingsValues::dvdsubon, 0, 1}, true},
    {"dvdlanguage", TextSlot{&SettingsValues::dvdlanguage, kLanguageChars}, true},
    {"mkvsubon", IntSlot{&SettingsValues::mkvsubon, 0, 1}, true},
    {"mp4crf", IntSlot{&SettingsValues::mp4crf, 0, kWorstMp4Quality}, true},
}};

std::optional<double> ReadFraction(const SettingsFile& file, const char* name)
{
    const auto bytes = file.binaryValue(name, kDoubleBytes);
    if (!bytes || bytes->size() != kDoubleBytes) {
        return std::nullopt;
    }
    const double value =
        DecodeDouble(std::span<const uint8_t, kDoubleBytes>(bytes->data(), kDoubleBytes));
    // Also refuses NaN, for which every comparison is false.
    if (!(value >= 0.0 && value <= 1.0)) {
        return std::nullopt;
    }
    return value;
}

std::optional<LOGFONTA> ReadFont(const SettingsFile& file, const char* name)
{
    const auto bytes = file.binaryValue(name, kLogFontBytes);
    if (!bytes || bytes->size() != kLogFontBytes) {
        return std::nullopt;
    }
    return DecodeLogFont(std::span<const uint8_t, kLogFontBytes>(bytes->data(), kLogFontBytes));
}

// Reads one value into its field; answers false when a stored value could
// not be used and the default was taken.
class ValueLoader {
public:
    ValueLoader(const SettingsFile& file, SettingsValues& record, const char* name,
                int screenDotsPerInch)
        : m_file(file), m_record(record), m_name(name), m_screenDotsPerInch(screenDotsPerInch)
    {
    }

    bool operator()(const IntSlot& slot) const
    {
        const auto stored = m_file.intValue(m_name);
        const bool fits = stored && *stored >= slot.lowest && *stored <= slot.highest &&
                          (slot.accepts == nullptr || slot.accepts(*stored));
        m_record.*slot.field = fits ? *stored : kDefaults.*slot.field;
        return fits;
    }
    bool operator()(const IndexSlot& slot) const
    {
        const auto stored = m_file.intValue(m_name);
        m_record.*slot.field = stored ? static_cast<uint32_t>(*stored) : kDefaults.*slot.field;
        return stored.has_value();
    }
    bool operator()(const FractionSlot& slot) const
    {
        const auto stored = ReadFraction(m_file, m_name);
        m_record.*slot.field = stored.value_or(kDefaults.*slot.field);
        return stored.has_value();
    }
    bool operator()(const FontSlot& slot) const
    {
        const auto stored = ReadFont(m_file, m_name);
        m_record.*slot.field =
            stored.value_or(SettingsValues::DefaultCaptionFont(m_screenDotsPerInch));
        return stored.has_value();
    }
    bool operator()(const LocaleSlot& slot) const
    {
        auto stored = m_file.textValue(m_name, kLocaleNameMaxChars);
        const bool known = stored && IsKnownLocaleName(*stored);
        m_record.*slot.field = known ? std::move(*stored) : kDefaults.*slot.field;
        return known;
    }
    bool operator()(const TextSlot& slot) const
    {
        auto stored = m_file.textValue(m_name, slot.maxChars);
        m_record.*slot.field = stored ? std::move(*stored) : kDefaults.*slot.field;
        return stored.has_value();
    }

private:
    const SettingsFile& m_file;
    SettingsValues& m_record;
    const char* m_name;
    int m_screenDotsPerInch;
};

class ValueSaver {
public:
    ValueSaver(SettingsFile& file, const SettingsValues& record, const char* name)
        : m_file(file), m_record(record), m_name(name)
    {
    }

    void operator()(const IntSlot& slot) const { m_file.writeInt(m_name, m_record.*slot.field); }
    void operator()(const IndexSlot& slot) const
    {
        m_file.writeInt(m_name, static_cast<int32_t>(m_record.*slot.field));
    }
    void operator()(const FractionSlot& slot) const
    {
        m_file.writeBinary(m_name, EncodeDouble(m_record.*slot.field));
    }
    void operator()(const FontSlot& slot) const
    {
        m_file.writeBinary(m_name, EncodeLogFont(m_record.*slot.field));
    }
    void operator()(const LocaleSlot& slot) const { m_file.writeText(m_name, m_record.*slot.field); }
    void operator()(const TextSlot& slot) const { m_file.writeText(m_name, m_record.*slot.field); }

private:
    SettingsFile& m_file;
    const SettingsValues& m_record;
    const char* m_name;
};

// Whether the record holds the value's default.
class AtDefault {
public:
    explicit AtDefault(const SettingsValues& record) : m_record(record) {}

    template <typename Slot>
    bool operator()(const Slot& slot) const
    {
        return m_record.*slot.field == kDefaults.*slot.field;
    }
    bool operator()(const FontSlot&) const { return false; }

private:
    const SettingsValues& m_record;
};

using PictureSlots = std::array<std::string, kPictureSlots>;

struct PictureList {
    PictureSlots SettingsValues::*pictures;
    uint32_t SettingsValues::*count;
    const char* namePrefix;  // values "df02" to "df06", "tf02" to "tf06"
};

const std::array<PictureList, 2> kPictureLists{{
    {&SettingsValues::datelist, &SettingsValues::datecount, "df"},
    {&SettingsValues::timelist, &SettingsValues::timecount, "tf"},
}};

// Slots 0 (no date or time) and 1 (the built-in picture) are never stored.
constexpr int kFirstUserSlot = 2;

std::string PictureValueName(const PictureList& list, int slot)
{
    std::string name = list.namePrefix;
    name += static_cast<char>('0' + slot / 10);
    name += static_cast<char>('0' + slot % 10);
    return name;
}

void LoadPictureList(const SettingsFile& file, SettingsValues& record, const PictureList& list,
                     std::vector<std::string>& unused)
{
    PictureSlots& pictures = record.*list.pictures;
    uint32_t& count = record.*list.count;
    pictures = kDefaults.*list.pictures;
    count = kDefaults.*list.count;
    for (int n = kFirstUserSlot; n < kPictureSlots; ++n) {
        const std::string name = PictureValueName(list, n);
        std::optional<std::string> picture = file.textValue(name, kPictureMaxChars);
        if (!picture && file.contains(name)) {
            unused.push_back(name);
        } else if (picture && !picture->empty()) {
            pictures[count++] = std::move(*picture);
        }
    }
}

// The same values as deleting every stored picture and writing the used
// slots from 02 on, but a picture that is stored under its number already
// keeps its line, so a save that changes nothing writes nothing.
void SavePictureList(SettingsFile& file, const SettingsValues& record, const PictureList& list)
{
    const PictureSlots& pictures = record.*list.pictures;
    const uint32_t used = std::min<uint32_t>(record.*list.count, kPictureSlots);
    for (uint32_t n = kFirstUserSlot; n < kPictureSlots; ++n) {
        const std::string name = PictureValueName(list, static_cast<int>(n));
        if (n < used) {
            file.writeText(name, pictures[n]);
        } else {
            file.remove(name);
        }
    }
}

}  // namespace

void LoadPictureLists(const SettingsFile& file, SettingsValues& values,
                      std::vector<std::string>& unused)
{
    for (const PictureList& list : kPictureLists) {
        LoadPictureList(file, values, list, unused);
    }
}

void LoadOtherValues(const SettingsFile& file, SettingsValues& values, int screenDotsPerInch,
                     std::vector<std::string>& unused)
{
    for (const PersistedValue& value : kPersistedValues) {
        const bool used =
            std::visit(ValueLoader(file, values, value.name, screenDotsPerInch), value.slot);
        if (!used && file.contains(value.name)) {
            unused.emplace_back(value.name);
        }
    }
}

void SavePictureLists(SettingsFile& file, const SettingsValues& values)
{
    for (const PictureList& list : kPictureLists) {
        SavePictureList(file, values, list);
    }
}

void SaveOtherValues(SettingsFile& file, const SettingsValues& values)
{
    for (const PersistedValue& value : kPersistedValues) {
        if (value.writtenOnceChanged && !file.contains(value.name) &&
            std::visit(AtDefault(values), value.slot)) {
            continue;
        }
        std::visit(ValueSaver(file, values, value.name), value.slot);
    }
}
