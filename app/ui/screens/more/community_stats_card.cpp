#include "ui/screens/more/community_stats_card.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/app_theme.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/elided_label.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace quillmere {

CommunityStatsCard::CommunityStatsCard(std::function<void()> onOpen, QWidget* parent)
    : PaintedButton(std::move(onOpen), parent)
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
        auto* number = new ElidedLabel(kUnknown, figure, [](const AppColors& c) { return c.ink; }, 1, this);
        number->setAlignment(Qt::AlignHCenter);
        auto* caption = new ElidedLabel(label, TextLook(12, 400), [](const AppColors& c) { return c.inkMuted; }, 1, this);
        caption->setAlignment(Qt::AlignHCenter);
        for (QWidget* part : {static_cast<QWidget*>(number), static_cast<QWidget*>(caption)}) {
            part->setAttribute(Qt::WA_TransparentForMouseEvents);
            column->addWidget(part);
        }
        row->addLayout(column, 1);
        m_figures.append(number);
        m_labels.append(caption);
    }
    setAccessibleName(l10n->followers());
}

void CommunityStatsCard::paintEvent(QPaintEvent*)
{
    const ChromeTones tones = ChromeTones::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(tones.hairline, 1));
    painter.setBrush(isHovered() ? tones.hoverFill : QColor(Qt::transparent));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

} // namespace quillmere

#include "moc_community_stats_card.cpp"
