// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/help_wnd.h"

#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 560;

}  // namespace

CHelpWnd::CHelpWnd(QWidget* owner) : QWidget(owner, Qt::Window), m_browser(new QTextBrowser(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Orlecto Help"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    m_browser->setOpenExternalLinks(true);
    resize(kWidth, kHeight);
    // Closed from the keyboard as other document windows are.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(QKeySequence::Close)}) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, &QWidget::close);
    }
}

void CHelpWnd::showTopic(const QUrl& page)
{
    m_browser->setSource(page);
    show();
    raise();
    activateWindow();
}

QUrl CHelpWnd::topic() const
{
    return m_browser->source();
}
