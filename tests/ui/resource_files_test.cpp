// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/resource_files.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QtEndian>
#include <optional>

#include "res/resource_ids.h"
#include "ui/dialog_builder.h"

namespace {

// The -1 tells a file without a data chunk from one whose data chunk is empty.
struct WaveFacts {
    int format = 0, channels = 0, rate = 0, bits = 0;
    qsizetype dataBytes = -1;
};

// Does no range check: the caller must know that four bytes are there. The position need not be
// aligned.
uint32_t Le32(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<uint32_t>(bytes.constData() + at);
}

uint16_t Le16(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<uint16_t>(bytes.constData() + at);
}

// Walks the RIFF chunks of a WAVE file; every size is checked against what is
// left before it is used.
std::optional<WaveFacts> ReadWave(const QByteArray& bytes)
{
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") {
        return std::nullopt;
    }
    WaveFacts facts;
    qsizetype at = 12;
    // A chunk starts with a four-byte tag and a four-byte size. Fewer than eight bytes at the end
    // are ignored.
    while (bytes.size() - at >= 8) {
        const QByteArray tag = bytes.mid(at, 4);
        const qsizetype size = Le32(bytes, at + 4);
        at += 8;
        if (bytes.size() - at < size) {
            return std::nullopt;
        }
        if (tag == "fmt " && size >= 16) {
            facts.format = Le16(bytes, at);
            facts.channels = Le16(bytes, at + 2);
            facts.rate = int(Le32(bytes, at + 4));
            facts.bits = Le16(bytes, at + 14);
        } else if (tag == "data") {
            facts.dataBytes = size;
        }
        // Chunks are padded to an even length: one of 14599 bytes takes 14600. If the pad byte is
        // missing at the end, the signed remainder is -1 and the loop stops.
        at += size + (size & 1);
    }
    return facts;
}

TEST(Resources, TheFinishedSoundIsAboutOnePointThreeSecondsOfEightBitMonoAt11000Hz)
{
    const QUrl url = WaveResourceUrl(kWaveFinished);
    ASSERT_EQ(url.scheme(), QStringLiteral("qrc"));
    // QFile takes resource paths with a leading colon, not qrc URLs.
    QFile file(QLatin1Char(':') + url.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto facts = ReadWave(file.readAll());
    ASSERT_TRUE(facts.has_value());
    EXPECT_EQ(facts->format, 1) << "PCM";
    EXPECT_EQ(facts->channels, 1);
    EXPECT_EQ(facts->rate, 11000);
    EXPECT_EQ(facts->bits, 8);
    // One byte per sample at 11000 a second makes 14599 bytes about 1.33 seconds.
    EXPECT_EQ(facts->dataBytes, 14599);
}

TEST(Resources, TheAboutPictureIsAsLargeAsItsControl)
{
    const QPixmap picture = LoadBitmapResource(kBitmapAbout);
    ASSERT_FALSE(picture.isNull());
    // The control's size is in dialog units, so it is converted to pixels before comparing.
    EXPECT_EQ(picture.size(), DialogUnitsToPixels(7, 7, 153, 108).size());
}

TEST(Resources, TheIconComesInThreeSizes)
{
    const QIcon icon = LoadIconResource(kIconProgram);
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32), QSize(48, 48)}));
}

TEST(Resources, UnknownNumbersGiveNothing)
{
    // Each number exists, but as another kind of resource.
    EXPECT_TRUE(LoadIconResource(kBitmapAbout).isNull());
    EXPECT_TRUE(LoadBitmapResource(kIconProgram).isNull());
    EXPECT_TRUE(WaveResourceUrl(kBitmapAbout).isEmpty());
}

}  // namespace
