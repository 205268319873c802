/*
 * Builds a clickable help row out of labels, a tinted tile and an optional badge, and paints the
 * rounded background behind them itself. The constructor makes all the children from the given
 * parts; later the text getters read the labels back, so no second copy of those texts is kept.
 * Theme colours are given as functions or looked up while painting, while the accent is fixed at
 * construction. Clicks and hovering are left to the PaintedButton base.
 */
#include "ui/screens/help/help_topic_card.h"

#include "theme/color_math.h"
#include "theme/theme_context.h"
#include "ui/screens/help/guide_parts.h"
#include "ui/screens/help/tinted_panel.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/icon_view.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kPadding = 14;
constexpr int kTile = 44;

} // namespace

HelpTopicCard::HelpTopicCard(Parts topic, std::function<void()> open, QWidget* parent)
    : PaintedButton(std::move(open), parent), m_id(topic.id)
{
    setObjectName(QStringLiteral("helpTopicCard"));
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(topic.title);
    const QColor accent = topic.accent;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    row->setSpacing(12);
    row->addWidget(makeAccentTile(topic.icon, accent, kTile, 24, this), 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    m_title = new ElidedLabel(topic.title, TextLook(15, 600), [](const AppColors& c) { return c.ink; }, 1, this);
    titleRow->addWidget(m_title, 0);
    // Without a tag no badge is made and m_tag stays null, which tagText() checks before reading
    // it.
    if (!topic.tag.isEmpty()) {
        const auto ink = [accent](const AppColors&) { return accent; };
        auto* badge = new TintedPanel(ink, {0.14, 0.14, 6, 0}, this);
        badge->setObjectName(QStringLiteral("guideTag"));
        auto* inside = new QHBoxLayout(badge);
        inside->setContentsMargins(6, 2, 6, 2);
        // Shown as given: a tag in capitals stays so, one in mixed case does not gain them.
        m_tag = new ElidedLabel(topic.tag, TextLook(10.5, 700, 0.3), ink, 1, badge);
        inside->addWidget(m_tag);
        titleRow->addWidget(badge, 0, Qt::AlignVCenter);
    }
    titleRow->addStretch(1);
    texts->addLayout(titleRow);
    texts->addWidget(new ElidedLabel(topic.subtitle, TextLook(13, 400), [](const AppColors& c) { return c.inkSecondary; }, 1, this));
    row->addLayout(texts, 1);

    auto* end = new QVBoxLayout;
    end->setSpacing(2);
    m_note = new ElidedLabel(topic.note, TextLook(12, 500), [](const AppColors& c) { return c.inkMuted; }, 1, this);
    m_note->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    end->addWidget(m_note, 0, Qt::AlignRight);
    end->addWidget(new IconView(QStringLiteral(":/icons/chevron_right.svg"), 20,
        [](const AppColors& c) { return color::withOpacity(c.inkMuted, 0.6); }, this), 0, Qt::AlignRight);
    row->addLayout(end);
    // Has to come last: findChildren() goes down through all levels but finds only children that
    // exist by now. Without the attribute a press on a label or icon would go to that child first
    // instead of the button.
    for (QWidget* child : findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString HelpTopicCard::titleText() const
{
    return m_title->text();
}

QString HelpTopicCard::tagText() const
{
    return m_tag ? m_tag->text() : QString();
}

QString HelpTopicCard::noteText() const
{
    return m_note->text();
}

QSize HelpTopicCard::sizeHint() const
{
    // The height is the tile, the padding above and below, and 4 more: 44 + 2 * 14 + 4 = 76.
    return {320, kTile + 2 * kPadding + 4};
}

void HelpTopicCard::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    const std::optional<ThemeData> theme = themeOf(this);
    // Without a theme the card is painted as in a light one.
    const bool dark = theme && theme->brightness == Brightness::dark;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = dark ? colors.surfaceHigh : colors.surface;
    if (isHovered())
        fill = color::mix(fill, colors.ink, 0.04);
    painter.setPen(QPen(color::withOpacity(colors.border, dark ? 0.3 : 0.5), 0.75));
    painter.setBrush(fill);
    // The half-pixel inset keeps the 0.75 wide border, which reaches 0.375 outwards, inside the
    // widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

} // namespace quillmere

#include "moc_help_topic_card.cpp"
