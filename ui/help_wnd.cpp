// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/help_wnd.h"

#include <QKeyEvent>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 560;

}  // namespace

CHelpWnd::CHelpWnd(QWidget* owner) : QWidget(owner, Qt::Window), m_browser(new QTextBrowser(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Orlecto Help"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    m_browser->setOpenExternalLinks(true);
    resize(kWidth, kHeight);
}

void CHelpWnd::keyPressEvent(QKeyEvent* event)
{
    // Closed from the keyboard as other document windows are: Escape, the
    // desktop's keys for closing, and Ctrl+W where the theme binds others.
    const bool escape = event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier;
    const bool ctrlW = event->key() == Qt::Key_W && event->modifiers() == Qt::ControlModifier;
    if (escape || ctrlW || event->matches(QKeySequence::Close)) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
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
