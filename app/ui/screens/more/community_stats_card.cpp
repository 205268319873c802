/*
 * Shows three numbers held in the application context's shared figures and starts one load of
 * them. The constructor builds the columns with empty numbers, shows the cached value, watches the
 * cache and calls load() last. load() never touches the labels: it writes to the cache, and the
 * watcher passes the change to show().
 */
#include "ui/screens/more/community_stats_card.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "services/account/auth_service.h"
#include "services/community/community_figures.h"
#include "theme/app_theme.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/elided_label.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace quillmere {

CommunityStatsCard::CommunityStatsCard(AppContext& context, std::function<void()> onOpen, QWidget* parent)
    : PaintedButton(std::move(onOpen), parent), m_context(context)
{
    setObjectName(QStringLiteral("communityStats"));
    setCursor(Qt::PointingHandCursor);
    const auto l10n = contextCatalogue(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(0);
    const TextLook figure{20, 600, 0, AppTheme::displayFamily()};
    for (const QString& label : {l10n->followers(), l10n->followingLabel(), l10n->menuDrawerDownloads()}) {
        auto* column = new QVBoxLayout;
        column->setSpacing(2);
        auto* number = new ElidedLabel(QString(), figure, [](const AppColors& c) { return c.ink; }, 1, this);
        number->setAlignment(Qt::AlignHCenter);
        auto* caption = new ElidedLabel(label, TextLook(12, 400), [](const AppColors& c) { return c.inkMuted; }, 1, this);
        caption->setAlignment(Qt::AlignHCenter);
        for (QWidget* part : {static_cast<QWidget*>(number), static_cast<QWidget*>(caption)}) {
            // The labels let the mouse through, so that hovering and pressing anywhere in a column
            // reach the card itself.
            part->setAttribute(Qt::WA_TransparentForMouseEvents);
            column->addWidget(part);
        }
        row->addLayout(column, 1);
        m_figures.append(number);
        m_labels.append(caption);
    }
    setAccessibleName(l10n->followers());
    show(m_context.communityFigures().value());
    watch(m_context.communityFigures(), this, [this](const std::optional<CommunityFigures>& figures) { show(figures); });
    load();
}

void CommunityStatsCard::show(const std::optional<CommunityFigures>& figures)
{
    setVisible(figures.has_value());
    if (!figures)
        return;
    // The order must match the captions in the constructor's loop. The loop below runs over
    // m_figures, so a fourth column without a fourth number here would read past the array.
    const qint64 numbers[] = {figures->followers, figures->following, figures->downloads};
    for (qsizetype i = 0; i < m_figures.size(); ++i)
        m_figures[i]->setText(QString::number(numbers[i]));
}

QCoro::Task<> CommunityStatsCard::load()
{
    const std::optional<AuthUser>& user = m_context.authService().currentUser();
    // Without a usable user the load counts as ended, and the cache is left as it was.
    if (!user || user->id.isEmpty()) {
        m_loaded = true;
        co_return;
    }
    // The figures are the process's, not this view's: they are kept even when the view is gone.
    Observable<std::optional<CommunityFigures>>& cache = m_context.communityFigures();
    const QPointer<CommunityStatsCard> self(this);
    auto loading = loadCommunityFigures(m_context.community(), user->id);
    const std::optional<CommunityFigures> figures = co_await std::move(loading);
    // A load that gives nothing keeps the figures already cached, so the card goes on showing
    // them.
    if (figures)
        cache.set(figures);
    if (self)
        m_loaded = true;
}

void CommunityStatsCard::paintEvent(QPaintEvent*)
{
    const ChromeTones tones = ChromeTones::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(tones.hairline, 1));
    painter.setBrush(isHovered() ? tones.hoverFill : QColor(Qt::transparent));
    // Half a pixel inwards keeps the 1-pixel outline whole: at a width of 100 its centre runs from
    // 0.5 to 99.5, so the stroke covers 0 to 1 and 99 to 100.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

} // namespace quillmere

#include "moc_community_stats_card.cpp"
