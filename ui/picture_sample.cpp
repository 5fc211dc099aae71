// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/picture_sample.h"

#include <QString>

#include "render/date_time_picture.h"
#include "settings/settings_values.h"

// Tries a date or time picture on the fixed sample moment and checks a picture's length. A
// formatter result of 0 means refusal and becomes an empty optional.
std::optional<std::string> FormatSample(PictureKind kind, std::string_view picture,
                                        const QLocale& locale)
{
    std::string text;
    const int length = kind == PictureKind::Time
                           ? FormatTimePicture(kSampleMoment, picture, text, locale)
                           : FormatDatePicture(kSampleMoment, picture, text, locale);
    if (length == 0) {
        return std::nullopt;
    }
    return text;
}

bool FitsPictureSlot(std::string_view picture)
{
    // Counted as UCS-4, since a character beyond the basic plane takes two units in a QString.
    const QString text = QString::fromUtf8(picture.data(), qsizetype(picture.size()));
    return text.toUcs4().size() <= kPictureMaxChars;
}
