/*
 * Shows an icon beside wrapped text on a rounded fill, in colours that follow the theme. The fill
 * is looked up on each paint, but the icon pixmap and the label's palette hold their colour and
 * have to be rebuilt by applyInk(). The constructor calls that once, and event() calls it again on
 * a theme or parent change, which keeps ink and fill in step.
 */
#include "ui/widgets/notice_box.h"

#include "theme/app_icons.h"
#include "theme/theme_applier.h"
#include "theme/theme_context.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace quillmere {

namespace {

constexpr double kNoticeRadius = 12;
constexpr int kNoticeIcon = 20;

// Paired with noticeInk(): both use the container roles when there is a theme and the application
// colours when there is none. Changing one alone could put text on a fill it was not matched to.
QColor noticeFill(const QWidget* widget)
{
    const std::optional<ThemeData> theme = themeOf(widget);
    return theme ? theme->colorScheme.secondaryContainer : appColors(widget).surfaceHigh;
}

QColor noticeInk(const QWidget* widget)
{
    const std::optional<ThemeData> theme = themeOf(widget);
    return theme ? theme->colorScheme.onSecondaryContainer : appColors(widget).ink;
}

} // namespace

NoticeBox::NoticeBox(const QString& iconAsset, const QString& text, QWidget* parent)
    : QWidget(parent), m_iconAsset(iconAsset)
{
    setObjectName(QStringLiteral("noticeBox"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    m_icon = new QLabel(this);
    row->addWidget(m_icon, 0, Qt::AlignTop);
    m_text = new QLabel(text, this);
    m_text->setObjectName(QStringLiteral("noticeBoxText"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    row->addWidget(m_text, 1);
    // Comes last because it writes to both labels, which must exist by then.
    applyInk();
}

void NoticeBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(noticeFill(this));
    painter.drawRoundedRect(QRectF(rect()), kNoticeRadius, kNoticeRadius);
}

void NoticeBox::applyInk()
{
    const QColor ink = noticeInk(this);
    m_icon->setPixmap(AppIcons::pixmap(m_iconAsset, kNoticeIcon, ink, devicePixelRatioF()));
    // Starts from the label's current palette so that only the text colour changes and the other
    // roles keep their values.
    QPalette palette = m_text->palette();
    palette.setColor(QPalette::WindowText, ink);
    m_text->setPalette(palette);
    update();
}

bool NoticeBox::event(QEvent* event)
{
    // Made before it has a parent the colours are the application's; they follow the theme of
    // the window it joins, and every change of it.
    if (event->type() == ThemeApplier::themeChangeEventType() || event->type() == QEvent::ParentChange)
        applyInk();
    // The base class gets the event in both cases, since this override sees every event of the
    // widget, painting and resizing included.
    return QWidget::event(event);
}

} // namespace quillmere

#include "moc_notice_box.cpp"
