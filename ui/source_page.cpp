// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/source_page.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>

#include "platform/message_target.h"
#include "platform/window_messages.h"
#include "res/control_ids.h"
#include "res/dialog_templates.h"
#include "media/demuxer_index.h"
#include "settings/settings.h"
#include "ui/clip_facts.h"

namespace {

using namespace control_id::source_page;

}  // namespace

CSourcePage::CSourcePage(MessageTarget& owner) : CPage(kDialogSourcePage), m_owner(owner) {}

void CSourcePage::initPage(QWidget& page)
{
    if (auto* choose = FindControlAs<QPushButton>(page, kChooseButton)) {
        QObject::connect(choose, &QPushButton::clicked, &page, [this] { onChooseSource(); });
    }
    fillControls();
}

void CSourcePage::fillControls()
{
    QWidget* page = window();
    if (page == nullptr) {
        return;
    }
    const std::string& path = m_failedPath.empty() ? g_pSettings->source : m_failedPath;
    SetControlText(FindControl(*page, kPathField), QString::fromStdString(path));
    SetControlText(FindControl(*page, kFormatText), m_strFormat);
    SetControlText(FindControl(*page, kDurationText), m_strDuration);
    SetControlText(FindControl(*page, kTypeText), m_strType);
}

void CSourcePage::onChooseSource()
{
    const std::string& source = g_pSettings->source;
    const QString startFolder = ExistingFolderOrHome(
        source.empty() ? source
                       : QFileInfo(QString::fromStdString(source)).absolutePath().toStdString());
    const QString chosen = m_chooseFile(window(), startFolder);
    if (chosen.isEmpty()) {
        return;
    }
    openClip(QDir::cleanPath(QFileInfo(chosen).absoluteFilePath()).toStdString());
}

// The reader closes the clip it had before it opens another, so after a
// failure no clip is open, and the page says so: it shows the file that
// failed and no facts, and the window takes the closed clip as it would an
// opened one (Next off, no frame in the preview).
bool CSourcePage::openClip(const std::string& path)
{
    // QuickTime clips are read through FFmpeg's demuxer, which the settings
    // record's layer does not know.
    g_pSettings->clip.SetDemuxer(&ReadDemuxerIndex);
    const bool opened = g_pSettings->clip.Open(path);
    g_pSettings->source = opened ? path : std::string();
    m_failedPath = opened ? std::string() : path;
    const ClipFacts facts = opened ? FactsOf(g_pSettings->clip) : ClipFacts{};
    m_strFormat = facts.format;
    m_strDuration = facts.duration;
    m_strType = facts.type;
    fillControls();
    m_owner.post(WM_CLIP_OPENED, 0, 0);
    return opened;
}
