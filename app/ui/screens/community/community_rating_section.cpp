/*
 * Shows a publication's average rating with either five star buttons for rating it or a note for
 * its owner. The constructor builds all the widgets once, and refresh() then shows, hides, words
 * and colours them from m_state. It runs after construction, after each setState and on a palette
 * change. A click only calls the callback: the stars change when the caller hands in a new state.
 */
#include "ui/screens/community/community_rating_section.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/screens/community/community_star_rating.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/progress_ring.h"

#include <QEvent>
#include <QScopedValueRollback>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace quillmere {

CommunityRatingSection::CommunityRatingSection(std::function<void(int stars)> onRate, QWidget* parent)
    : QFrame(parent)
    , m_onRate(std::move(onRate))
{
    setObjectName(QStringLiteral("communityRatingSection"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);
    auto* top = new QHBoxLayout;
    // The zeros are placeholders; refresh() puts in the real average and count.
    m_stars = new CommunityStarRating(0, 0, 18, this);
    top->addWidget(m_stars);
    top->addStretch(1);
    m_average = new QLabel(this);
    m_average->setObjectName(QStringLiteral("communityRatingAverage"));
    m_average->setFont(controlFont(this, {20, 700}));
    top->addWidget(m_average);
    column->addLayout(top);

    m_ownerNote = new QLabel(contextCatalogue(this)->communityCannotRateOwnCookbook(), this);
    m_ownerNote->setObjectName(QStringLiteral("communityRatingOwnerNote"));
    QFont italic = controlFont(this, {13, 400});
    italic.setItalic(true);
    m_ownerNote->setFont(italic);
    m_ownerNote->setWordWrap(true);
    column->addWidget(m_ownerNote);

    m_rateRow = new QWidget(this);
    auto* row = new QHBoxLayout(m_rateRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_prompt = new QLabel(m_rateRow);
    m_prompt->setObjectName(QStringLiteral("communityRatingPrompt"));
    m_prompt->setFont(controlFont(this, {13, 400}));
    row->addWidget(m_prompt);
    row->addSpacing(8);
    for (int n = 1; n <= 5; ++n) {
        auto* star = new QToolButton(m_rateRow);
        star->setObjectName(QStringLiteral("communityRateStar%1").arg(n));
        star->setAutoRaise(true);
        star->setIconSize(QSize(28, 28));
        star->setFixedSize(32, 32);
        star->setCursor(Qt::PointingHandCursor);
        star->setAccessibleName(QString::number(n));
        // The number is captured by value, so each button reports its own. While busy the buttons
        // stay enabled, but their clicks are ignored, so a second rating can't start during the
        // first.
        connect(star, &QToolButton::clicked, this, [this, n] {
            if (!m_state.busy && m_onRate)
                m_onRate(n);
        });
        row->addWidget(star);
        m_buttons.append(star);
    }
    row->addSpacing(8);
    m_ring = new ProgressRing(16, [](const AppColors& c) { return c.accent; }, m_rateRow);
    row->addWidget(m_ring);
    row->addStretch(1);
    column->addWidget(m_rateRow);
    // Must come last, because refresh() touches every widget created above.
    refresh();
}

QToolButton* CommunityRatingSection::starButton(int n) const
{
    // Stars 1 to 5 sit at indexes 0 to 4. Other numbers give null, and so does an owner's section,
    // whose star row is hidden.
    return m_state.isOwner || n < 1 || n > 5 ? nullptr : m_buttons.at(n - 1);
}

void CommunityRatingSection::setState(const State& state)
{
    m_state = state;
    refresh();
}

void CommunityRatingSection::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    // Its own style sheets raise change events too; only a new palette (a theme change) repaints.
    if (event->type() == QEvent::PaletteChange && !m_refreshing)
        refresh();
}

void CommunityRatingSection::refresh()
{
    // The style sheets set below can raise a palette change, which would call refresh() again from
    // changeEvent without end; the guard is lifted on leaving.
    const QScopedValueRollback<bool> guard(m_refreshing, true);
    // An owner without ratings has neither an average to see nor anything to rate, so the whole
    // section hides.
    setVisible(!(m_state.isOwner && m_state.count == 0));
    const AppColors colors = appColors(this);
    // The selector names this frame because QLabel is a QFrame too: a bare QFrame rule would give
    // the labels inside the same background.
    setStyleSheet(QStringLiteral("QFrame#communityRatingSection { background: %1; border-radius: 12px; }")
                      .arg(withOpacity(colors.surfaceHigh, 0.5).name(QColor::HexArgb)));
    m_stars->setRating(m_state.average, m_state.count);
    // An average of 0 means nothing to show, so the number is hidden; otherwise it has one
    // decimal, 4.26 reading as 4.3.
    m_average->setVisible(m_state.average > 0);
    m_average->setText(QString::number(m_state.average, 'f', 1));
    m_ownerNote->setVisible(m_state.isOwner);
    m_ownerNote->setStyleSheet(QStringLiteral("color: %1;").arg(colors.inkMuted.name()));
    m_rateRow->setVisible(!m_state.isOwner);
    const auto l10n = contextCatalogue(this);
    // An own rating below 1 means the user hasn't rated yet.
    m_prompt->setText(m_state.own < 1 ? l10n->communityRateThis() : l10n->communityYourRating());
    m_prompt->setStyleSheet(QStringLiteral("color: %1;").arg(colors.inkMuted.name()));
    for (int n = 1; n <= 5; ++n) {
        // An own rating of 3 fills stars 1 to 3 and outlines 4 and 5; 0 outlines all five.
        const bool filled = n <= m_state.own;
        m_buttons.at(n - 1)->setIcon(AppIcons::icon(filled ? QStringLiteral(":/icons/star.svg") : QStringLiteral(":/icons/star_outlined.svg"),
            filled ? colors.accent : withOpacity(colors.inkMuted, 0.4 / 0.55), 28));
        // Mirrors the icon as a property, so the state can be read without comparing pictures.
        m_buttons.at(n - 1)->setProperty("filled", filled);
    }
    m_ring->setVisible(m_state.busy);
}

} // namespace quillmere

#include "moc_community_rating_section.cpp"
