// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/source_page.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>

#include "platform/message_target.h"
#include "platform/window_messages.h"
#include "res/dialog_templates.h"
#include "media/demuxer_index.h"
#include "settings/settings.h"
#include "ui/clip_facts.h"

namespace {

constexpr int kChooseButton = 1000;
constexpr int kPathField = 1004;
constexpr int kFormatText = 1046;
constexpr int kDurationText = 1047;
constexpr int kTypeText = 1048;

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
    SetControlText(FindControl(*page, kPathField), QString::fromStdString(g_pSettings->source));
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

bool CSourcePage::openClip(const std::string& path)
{
    // QuickTime clips are read through FFmpeg's demuxer, which the settings
    // record's layer does not know.
    g_pSettings->clip.SetDemuxer(&ReadDemuxerIndex);
    if (!g_pSettings->clip.Open(path)) {
        return false;
    }
    g_pSettings->source = path;
    const ClipFacts facts = FactsOf(g_pSettings->clip);
    m_strFormat = facts.format;
    m_strDuration = facts.duration;
    m_strType = facts.type;
    fillControls();
    m_owner.post(WM_CLIP_OPENED, 0, 0);
    return true;
}
