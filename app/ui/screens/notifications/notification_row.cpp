/*
 * Shows one inbox entry as a button that is part layout, part painting. The constructor copies
 * what it needs from the entry and lays out title, body and age as labels, leaving room at the
 * left where paintEvent() draws the round badge. Category decides icon and colour through two
 * static lookups, and the read state is fixed for the life of the row.
 */
#include "ui/screens/notifications/notification_row.h"

#include "services/notifications/notification_inbox.h"
#include "theme/color_math.h"
#include "theme/theme_context.h"
#include "ui/widgets/elided_label.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// Shared by the left margin, the minimum height and the painted circle, which have to agree.
constexpr int kBadge = 40;

} // namespace

// m_icon is computed from m_category, which works because the header declares m_category first.
NotificationRow::NotificationRow(const InboxEntry& entry, const QString& age, std::function<void()> onTap, QWidget* parent)
    : PaintedButton(std::move(onTap), parent), m_category(entry.category()), m_icon(iconFor(m_category)),
      m_read(entry.isRead())
{
    setObjectName(QStringLiteral("notificationRow"));
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(entry.title());
    auto* row = new QHBoxLayout(this);
    // The left margin is 16 + 40 + 16 = 72, so the texts start 16 to the right of the badge that
    // paintEvent() draws at x = 16.
    row->setContentsMargins(16 + kBadge + 16, 12, 16, 12);
    row->setSpacing(12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title = new ElidedLabel(entry.title(), TextLook(15, m_read ? 400 : 700), [](const AppColors& c) { return c.ink; }, 1, this);
    m_body = new ElidedLabel(entry.body(), TextLook(13.5, 400), [](const AppColors& c) { return c.inkSecondary; }, 2, this);
    m_body->setVisible(!entry.body().isEmpty());
    texts->addWidget(m_title);
    texts->addWidget(m_body);
    row->addLayout(texts, 1);
    m_age = new ElidedLabel(age, TextLook(12, 400), [](const AppColors& c) { return c.inkMuted; }, 1, this);
    m_age->setVisible(!age.isEmpty());
    row->addWidget(m_age, 0, Qt::AlignTop);
    // Mouse events pass through the labels to the row, which keeps the whole surface one tap
    // target.
    for (QWidget* label : {static_cast<QWidget*>(m_title), static_cast<QWidget*>(m_body), static_cast<QWidget*>(m_age)})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // 40 + 24 = 64 leaves 12 above and below the badge even when there is no body text.
    setMinimumHeight(kBadge + 24);
}

// A category not named here gets the general bell icon, so new categories still show a mark.
QString NotificationRow::iconFor(const QString& category)
{
    if (category == u"cooking")
        return QStringLiteral(":/icons/schedule_outlined.svg");
    if (category == u"community")
        return QStringLiteral(":/icons/group_outlined.svg");
    if (category == u"achievement")
        return QStringLiteral(":/icons/trophy_outlined.svg");
    if (category == u"quest")
        return QStringLiteral(":/icons/assignment_outlined.svg");
    return QStringLiteral(":/icons/notifications_outlined.svg");
}

// An invalid colour stands for "no fixed colour"; categoryColor() then puts the theme's accent in
// its place.
QColor NotificationRow::colorFor(const QString& category)
{
    // Material's orange, blue, amber and purple.
    if (category == u"cooking")
        return QColor(0xFF9800);
    if (category == u"community")
        return QColor(0x2196F3);
    if (category == u"achievement")
        return QColor(0xFFC107);
    if (category == u"quest")
        return QColor(0x9C27B0);
    return {};
}

QColor NotificationRow::categoryColor() const
{
    const QColor fixed = colorFor(m_category);
    return fixed.isValid() ? fixed : appColors(this).accent;
}

// Paints from back to front: the unread tint, the hover tint, then the badge with its icon. An
// unread row under the pointer gets both tints.
void NotificationRow::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!m_read)
        painter.fillRect(rect(), color::withOpacity(colors.accent, 0.08));
    if (isHovered())
        painter.fillRect(rect(), color::withOpacity(colors.ink, 0.04));
    const QColor mark = categoryColor();
    // Centred vertically: a row 64 high puts the circle at y = 12, one 90 high at y = 25.
    const QRectF badge(16, (height() - kBadge) / 2.0, kBadge, kBadge);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color::withOpacity(mark, 0.15));
    painter.drawEllipse(badge);
    paintIcon(painter, this, badge, m_icon, 20, mark);
}

} // namespace quillmere

#include "moc_notification_row.cpp"
