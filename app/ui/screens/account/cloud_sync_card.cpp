#include "ui/screens/account/cloud_sync_card.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "ui/screens/account/card_section.h"
#include "ui/widgets/touch_row.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

CloudSyncCard::CloudSyncCard(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("cloudSyncCard"));
    const auto l10n = contextCatalogue(parent ? static_cast<QObject*>(parent) : this);
    m_sync = new QPushButton(l10n->sync());
    m_sync->setObjectName(QStringLiteral("syncButton"));
    // The sync run is not part of the app yet: nothing would answer the press.
    m_sync->setEnabled(false);
    m_sync->setToolTip(l10n->shellNotAvailableYet());
    m_row = new TouchRow({QStringLiteral(":/icons/sync.svg"), l10n->accountSyncNow(), l10n->syncDescription(), m_sync}, {});
    m_row->setToolTip(l10n->shellNotAvailableYet());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new CardSection(l10n->accountCloudSync(), QStringLiteral(":/icons/cloud_outlined.svg"), {m_row}, this));
}

} // namespace quillmere
