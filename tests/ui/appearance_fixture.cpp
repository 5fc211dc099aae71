// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/appearance_fixture.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include "tests/fixtures/dv_clip.h"
#include "ui/dialog_builder.h"

namespace {

// Runs the appearance page next to a real preview window. SetUp gives the test its own folder and
// settings path, Start then builds the settings, host, preview and page on it, and TearDown
// removes them. Tests act through Pick and Type and judge the outcome by the preview's pixels, the
// count of its paint events or the bytes of the settings file.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(int& paints) : m_paints(paints) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        m_paints += event->type() == QEvent::Paint;
        // The base class answers false, so the counted event still reaches the preview and is
        // painted.
        return QObject::eventFilter(watched, event);
    }

private:
    int& m_paints;
};

QString TempRoot()
{
    const QString root = qEnvironmentVariable("ORLECTO_TEST_TMP", QDir::tempPath());
    QDir().mkpath(root);
    return root;
}

}  // namespace

void AppearancePageTest::SetUp()
{
    m_folder = QTemporaryDir(TempRoot() + QStringLiteral("/appearance-XXXXXX"));
    ASSERT_TRUE(m_folder.isValid());
    m_settingsPath = m_folder.filePath(QStringLiteral("Orlecto.conf"));
    qputenv("ORLECTO_SETTINGS", m_settingsPath.toUtf8());
}

void AppearancePageTest::TearDown()
{
    // The page was given the preview, which lives in the host and was built on the settings, so
    // they go in that order. The global pointer is cleared before its record dies, and the
    // variable stays set until the record is gone.
    m_page.reset();
    m_host.reset();
    g_pSettings = nullptr;
    m_settings.reset();
    qunsetenv("ORLECTO_SETTINGS");
}

void AppearancePageTest::Start(bool openClip)
{
    m_settings = std::make_unique<Settings>(96);
    g_pSettings = m_settings.get();
    if (openClip) {
        const std::string& clip = fixtures::CachedDvClip(fixtures::DvClipRecipe{});
        ASSERT_FALSE(clip.empty());
        ASSERT_TRUE(m_settings->clip.Open(clip));
    }
    m_host = std::make_unique<QWidget>();
    m_host->resize(1100, 620);
    m_preview = new CPreviewWnd(*m_settings, nullptr, m_host.get());
    m_preview->setGeometry(340, 30, 720, 576);
    if (openClip) {
        m_preview->SetSource(&m_settings->clip, 0);
    }
    m_page = std::make_unique<CAppearancePage>(m_preview);
    ASSERT_NE(m_page->create(m_host.get()), nullptr);
    m_host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_host.get()));
    // Installed after the window is exposed, so paints handled up to then are not counted.
    m_paintCounter = std::make_unique<PaintCounter>(m_paints);
    m_preview->installEventFilter(m_paintCounter.get());
}

QWidget& AppearancePageTest::control(int id) const
{
    QWidget* found = FindControl(*m_page->window(), id);
    EXPECT_NE(found, nullptr) << "control " << id;
    return *found;
}

void AppearancePageTest::Pick(int listId, int index)
{
    auto& list = control<QComboBox>(listId);
    list.setCurrentIndex(index);
    // Qt sends activated only for a choice by the user, not for setCurrentIndex, so it is emitted
    // by hand.
    emit list.activated(index);
}

void AppearancePageTest::Type(int fieldId, const QString& text)
{
    auto& field = control<QLineEdit>(fieldId);
    field.selectAll();
    QTest::keyClick(&field, Qt::Key_Backspace);
    QTest::keyClicks(&field, text);
}

QImage AppearancePageTest::PreviewPicture()
{
    QImage image(m_preview->size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    // Empty flags leave out the default background and child widgets, so only the preview's own
    // painting covers the black.
    m_preview->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

QImage AppearancePageTest::ShownPreview()
{
    const QPoint at = m_preview->mapTo(m_host.get(), QPoint(0, 0));
    return m_host->screen()
        ->grabWindow(m_host->winId(), at.x(), at.y(), m_preview->width(), m_preview->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QByteArray AppearancePageTest::FileBytes() const
{
    QFile file(m_settingsPath);
    // A file that cannot be opened gives the same empty result as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool AppearancePageTest::SameDrawnPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) {
        return false;
    }
    // The last row and column are not compared: at 720 by 576, x ends at 718 and y at 574.
    for (int y = 0; y < a.height() - 1; ++y) {
        for (int x = 0; x < a.width() - 1; ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                return false;
            }
        }
    }
    return true;
}
