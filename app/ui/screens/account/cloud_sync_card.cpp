/*
 * Runs a sync from a button and shows its progress in the same row. A click starts doSync(), which
 * sets m_syncing, awaits the service and clears the flag again; refresh() turns that flag into the
 * subtitle and the choice of button or ring. The outcome ends in a toast.
 */
#include "ui/screens/account/cloud_sync_card.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "services/sync/sync_service.h"
#include "ui/screens/account/card_section.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/progress_ring.h"
#include "ui/widgets/touch_row.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

CloudSyncCard::CloudSyncCard(SyncService& sync, QWidget* parent) : QWidget(parent), m_service(sync)
{
    setObjectName(QStringLiteral("cloudSyncCard"));
    const auto l10n = contextCatalogue(parent ? static_cast<QObject*>(parent) : this);
    // The button and the ring take turns at the row's end.
    auto* end = new QWidget;
    auto* endLayout = new QHBoxLayout(end);
    endLayout->setContentsMargins(0, 0, 0, 0);
    m_sync = new QPushButton(l10n->sync(), end);
    m_sync->setObjectName(QStringLiteral("syncButton"));
    m_ring = new ProgressRing(20, [](const AppColors& c) { return c.accent; }, end);
    // Matches m_syncing, which starts false; refresh() is not called until the first sync.
    m_ring->hide();
    endLayout->addWidget(m_sync);
    endLayout->addWidget(m_ring);
    m_row = new TouchRow({QStringLiteral(":/icons/sync.svg"), l10n->accountSyncNow(), l10n->syncDescription(), end}, {});
    connect(m_sync, &QPushButton::clicked, this, [this] { doSync(); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new CardSection(l10n->accountCloudSync(), QStringLiteral(":/icons/cloud_outlined.svg"), {m_row}, this));
}

// Derives the whole look from m_syncing, so it has to follow every change of that flag.
void CloudSyncCard::refresh()
{
    const auto l10n = contextCatalogue(this);
    m_row->subtitleLabel()->setText(m_syncing ? l10n->syncing() : l10n->syncDescription());
    m_sync->setVisible(!m_syncing);
    m_ring->setVisible(m_syncing);
}

QCoro::Task<> CloudSyncCard::doSync()
{
    // One sync at a time: a call made while another is running returns without starting anything.
    if (m_syncing)
        co_return;
    // The card can be destroyed during the await, so no member is touched afterwards until this
    // pointer has been checked.
    const QPointer<CloudSyncCard> self(this);
    m_syncing = true;
    refresh();
    auto running = m_service.sync();
    const SyncResult result = co_await std::move(running);
    if (!self)
        co_return;
    // Cleared for success and failure alike, before the toast, so the button is back for another
    // try.
    m_syncing = false;
    refresh();
    const auto l10n = contextCatalogue(this);
    if (result.success)
        AppSnackbar::success(this, l10n->syncSuccess(result.pushed, result.pulled));
    else
        AppSnackbar::error(this, result.error.value_or(l10n->syncFailed()));
}

} // namespace quillmere

#include "moc_cloud_sync_card.cpp"
