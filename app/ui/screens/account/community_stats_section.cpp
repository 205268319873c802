/*
 * Loads a user's community figures once and shows them in a card. The constructor puts a ring in a
 * slot and starts load(), which awaits fetchStats() and hands the result to show(). That call
 * swaps the ring for three figure columns, or for a prompt when there is no result. The slot and
 * its layout stay the same throughout.
 */
#include "ui/screens/account/community_stats_section.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "services/community/community_service.h"
#include "theme/app_theme.h"
#include "ui/screens/account/card_section.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/progress_ring.h"
#include "ui/widgets/touch_row.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace quillmere {

CommunityStatsSection::CommunityStatsSection(const CommunityService& community, QString userId,
    std::function<void()> onOpenCommunity, QWidget* parent)
    : QWidget(parent), m_onOpenCommunity(std::move(onOpenCommunity))
{
    setObjectName(QStringLiteral("communityStatsSection"));
    const auto l10n = contextCatalogue(parent ? static_cast<QObject*>(parent) : this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_slot = new QWidget;
    // The ring with its margins needs only 12 + 24 + 12 = 48 pixels; the minimum keeps the card at
    // 72 while it loads.
    m_slot->setMinimumHeight(72);
    auto* slotLayout = new QHBoxLayout(m_slot);
    slotLayout->setContentsMargins(16, 12, 16, 12);
    m_ring = new ProgressRing(24, [](const AppColors& c) { return c.accent; }, m_slot);
    slotLayout->addWidget(m_ring, 0, Qt::AlignCenter);
    layout->addWidget(new CardSection(l10n->communitySection(), QStringLiteral(":/icons/people.svg"), {m_slot}, this));
    // Comes last because a QCoro task starts running at once: if the answers are already there,
    // show() runs inside this call and needs the slot and the ring.
    load(community, std::move(userId));
}

// Static and free of widget state, so it can finish after the section has gone. The service is
// held by reference across both awaits and must outlive them; the id is taken by value, so the
// coroutine has its own.
QCoro::Task<std::optional<CommunityStatsData>> CommunityStatsSection::fetchStats(const CommunityService& community, QString userId)
{
    auto listing = community.getMyPublications();
    const QList<MyPublication> publications = co_await std::move(listing);
    // An empty list ends the work here, and the creator profile is never asked for.
    if (publications.isEmpty())
        co_return std::nullopt;
    // Downloads are summed over the publications: counts of 5, 0 and 12 give 17.
    CommunityStatsData stats;
    for (const MyPublication& publication : publications)
        stats.downloads += publication.downloadCount;
    auto asking = community.getCreatorProfile(std::move(userId));
    // Without a profile, followers and following stay 0 and the downloads are still returned.
    if (const std::optional<CreatorProfile> profile = co_await std::move(asking)) {
        stats.followers = profile->followerCount;
        stats.following = profile->followingCount;
    }
    co_return stats;
}

QCoro::Task<> CommunityStatsSection::load(const CommunityService& community, QString userId)
{
    // The page may close while the requests run; the result is then dropped.
    const QPointer<CommunityStatsSection> self(this);
    auto fetching = fetchStats(community, std::move(userId));
    const std::optional<CommunityStatsData> stats = co_await std::move(fetching);
    if (self)
        show(stats);
}

// Meant to run once per section: it adds to the slot and to the label lists without clearing what
// an earlier call put there.
void CommunityStatsSection::show(const std::optional<CommunityStatsData>& stats)
{
    const auto l10n = contextCatalogue(this);
    m_loading = false;
    m_stats = stats;
    // Deleting the ring also takes it out of the slot's layout, which leaves the layout empty for
    // the new content.
    delete m_ring;
    m_ring = nullptr;
    // The cast relies on the constructor having given the slot a QHBoxLayout.
    auto* slotLayout = static_cast<QHBoxLayout*>(m_slot->layout());
    if (!stats) {
        // The row spans the slot from edge to edge, so the margins set for the ring and the
        // figures are dropped.
        slotLayout->setContentsMargins(0, 0, 0, 0);
        m_prompt = new TouchRow({QStringLiteral(":/icons/menu_book.svg"), l10n->publishCookbookToStart(), QString(), nullptr, true},
            [this] {
                if (m_onOpenCommunity)
                    m_onOpenCommunity();
            },
            m_slot);
        slotLayout->addWidget(m_prompt);
        return;
    }
    // These three labels are the same English words in every language.
    const std::pair<qint64, QString> columns[] = {{stats->downloads, QStringLiteral("downloads")},
        {stats->followers, QStringLiteral("followers")}, {stats->following, QStringLiteral("following")}};
    const TextLook figure{22, 600, 0, AppTheme::displayFamily()};
    for (std::size_t i = 0; i < std::size(columns); ++i) {
        // A divider goes before each column but the first, so three columns get two.
        if (i > 0) {
            auto* divider = new QFrame(m_slot);
            divider->setFixedWidth(1);
            // HexArgb keeps the hairline's alpha, which the default name() format would lose.
            divider->setStyleSheet(QStringLiteral("background: %1;").arg(ChromeTones::of(this).hairline.name(QColor::HexArgb)));
            slotLayout->addWidget(divider);
        }
        auto* column = new QVBoxLayout;
        column->setSpacing(2);
        auto* value = new ElidedLabel(QString::number(columns[i].first), figure, [](const AppColors& c) { return c.ink; }, 1, m_slot);
        value->setAlignment(Qt::AlignHCenter);
        auto* label = new ElidedLabel(columns[i].second, TextLook(12, 400), [](const AppColors& c) { return c.inkMuted; }, 1, m_slot);
        label->setAlignment(Qt::AlignHCenter);
        column->addWidget(value);
        column->addWidget(label);
        // Equal stretch shares the width evenly, however long the numbers are.
        slotLayout->addLayout(column, 1);
        // Both lists grow in column order, which figureTexts() and labelTexts() pass on.
        m_figures.append(value);
        m_labels.append(label);
    }
}

QStringList CommunityStatsSection::figureTexts() const
{
    QStringList texts;
    for (const ElidedLabel* label : m_figures)
        texts.append(label->text());
    return texts;
}

QStringList CommunityStatsSection::labelTexts() const
{
    QStringList texts;
    for (const ElidedLabel* label : m_labels)
        texts.append(label->text());
    return texts;
}

} // namespace quillmere

#include "moc_community_stats_section.cpp"
