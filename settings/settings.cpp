#include "settings/settings.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <variant>

#include "settings/settings_bytes.h"
#include "settings/settings_store.h"

Settings* g_pSettings = nullptr;

namespace {

const SettingsValues kDefaults{};

// Colours and contrasts index tables of 16 entries, the alignment and the step
// the three entries of their lists; a value outside them can only come from a
// damaged or hand-edited file.
constexpr int32_t kHighestPaletteIndex = 15;
constexpr int32_t kHighestAlign = 2;
constexpr int32_t kHighestStep = 2;
// The four bits of the outputs; any other value means the .sst alone.
constexpr int32_t kLowestFormats = 1;
constexpr int32_t kHighestFormats = 15;

struct IntSlot {
    int32_t SettingsValues::*field;
    int32_t lowest = INT32_MIN;
    int32_t highest = INT32_MAX;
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

struct PersistedValue {
    const char* name;
    std::variant<IntSlot, IndexSlot, FractionSlot, FontSlot> slot;
};

// Every persisted value except the picture lists, in the order it is loaded
// and saved. The defaults are the member initialisers of SettingsValues.
const std::array<PersistedValue, 15> kPersistedValues{{
    {"step", IntSlot{&SettingsValues::step, 0, kHighestStep}},
    {"timeup", IntSlot{&SettingsValues::timeup}},
    {"lines", IntSlot{&SettingsValues::lines}},
    {"timeformat", IndexSlot{&SettingsValues::timeformat}},
    {"dateformat", IndexSlot{&SettingsValues::dateformat}},
    {"x", FractionSlot{&SettingsValues::x}},
    {"y", FractionSlot{&SettingsValues::y}},
    {"font", FontSlot{&SettingsValues::font}},
    {"align", IntSlot{&SettingsValues::align, 0, kHighestAlign}},
    {"drawoutline", IntSlot{&SettingsValues::drawoutline}},
    {"color1", IntSlot{&SettingsValues::color1, 0, kHighestPaletteIndex}},
    {"color2", IntSlot{&SettingsValues::color2, 0, kHighestPaletteIndex}},
    {"contrast1", IntSlot{&SettingsValues::contrast1, 0, kHighestPaletteIndex}},
    {"contrast2", IntSlot{&SettingsValues::contrast2, 0, kHighestPaletteIndex}},
    {"formats", IntSlot{&SettingsValues::formats, kLowestFormats, kHighestFormats}},
}};

std::optional<double> ReadFraction(const char* name)
{
    const auto bytes = readBinaryValue(name, kDoubleBytes);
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

std::optional<LOGFONTA> ReadFont(const char* name)
{
    const auto bytes = readBinaryValue(name, kLogFontBytes);
    if (!bytes || bytes->size() != kLogFontBytes) {
        return std::nullopt;
    }
    return DecodeLogFont(std::span<const uint8_t, kLogFontBytes>(bytes->data(), kLogFontBytes));
}

class ValueLoader {
public:
    ValueLoader(SettingsValues& record, const char* name, int screenDotsPerInch)
        : m_record(record), m_name(name), m_screenDotsPerInch(screenDotsPerInch)
    {}

    void operator()(const IntSlot& slot) const
    {
        const int32_t fallback = kDefaults.*slot.field;
        const int32_t stored = readIntValue(m_name, fallback);
        m_record.*slot.field = (stored < slot.lowest || stored > slot.highest) ? fallback : stored;
    }
    void operator()(const IndexSlot& slot) const
    {
        const auto fallback = static_cast<int32_t>(kDefaults.*slot.field);
        m_record.*slot.field = static_cast<uint32_t>(readIntValue(m_name, fallback));
    }
    void operator()(const FractionSlot& slot) const
    {
        m_record.*slot.field = ReadFraction(m_name).value_or(kDefaults.*slot.field);
    }
    void operator()(const FontSlot& slot) const
    {
        m_record.*slot.field =
            ReadFont(m_name).value_or(SettingsValues::DefaultCaptionFont(m_screenDotsPerInch));
    }

private:
    SettingsValues& m_record;
    const char* m_name;
    int m_screenDotsPerInch;
};

class ValueSaver {
public:
    ValueSaver(const SettingsValues& record, const char* name) : m_record(record), m_name(name) {}

    void operator()(const IntSlot& slot) const { writeIntValue(m_name, m_record.*slot.field); }
    void operator()(const IndexSlot& slot) const
    {
        writeIntValue(m_name, static_cast<int32_t>(m_record.*slot.field));
    }
    void operator()(const FractionSlot& slot) const
    {
        writeBinaryValue(m_name, EncodeDouble(m_record.*slot.field));
    }
    void operator()(const FontSlot& slot) const
    {
        writeBinaryValue(m_name, EncodeLogFont(m_record.*slot.field));
    }

private:
    const SettingsValues& m_record;
    const char* m_name;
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

void LoadPictureList(SettingsValues& record, const PictureList& list)
{
    PictureSlots& pictures = record.*list.pictures;
    uint32_t& count = record.*list.count;
    pictures = kDefaults.*list.pictures;
    count = kDefaults.*list.count;
    for (int n = kFirstUserSlot; n < kPictureSlots; ++n) {
        std::string picture = readTextValue(PictureValueName(list, n), kPictureMaxChars, "");
        if (!picture.empty()) {
            pictures[count++] = std::move(picture);
        }
    }
}

void SavePictureList(const SettingsValues& record, const PictureList& list)
{
    const PictureSlots& pictures = record.*list.pictures;
    const uint32_t used = std::min<uint32_t>(record.*list.count, kPictureSlots);
    for (uint32_t n = kFirstUserSlot; n < used; ++n) {
        writeTextValue(PictureValueName(list, static_cast<int>(n)), pictures[n]);
    }
}

}  // namespace

Settings::Settings(int screenDotsPerInch)
    : m_screenDotsPerInch(screenDotsPerInch > 0 ? screenDotsPerInch : kNoScreenDotsPerInch)
{
    follow = 1;
    loadSettings();
}

Settings::~Settings()
{
    saveSettings();
}

void Settings::loadSettings()
{
    loadPictureLists();
    for (const PersistedValue& value : kPersistedValues) {
        std::visit(ValueLoader(*this, value.name, m_screenDotsPerInch), value.slot);
    }
}

void Settings::saveSettings()
{
    savePictureLists();
    for (const PersistedValue& value : kPersistedValues) {
        std::visit(ValueSaver(*this, value.name), value.slot);
    }
}

void Settings::loadPictureLists()
{
    for (const PictureList& list : kPictureLists) {
        LoadPictureList(*this, list);
    }
}

void Settings::savePictureLists()
{
    for (int n = kFirstUserSlot; n < kPictureSlots; ++n) {
        for (const PictureList& list : kPictureLists) {
            deleteValue(PictureValueName(list, n));
        }
    }
    for (const PictureList& list : kPictureLists) {
        SavePictureList(*this, list);
    }
}
