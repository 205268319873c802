/*
 * Shows a message with an icon above it for a filter that keeps no items. The message is a label
 * in a layout, while the icon is painted by the widget itself into space the layout leaves free,
 * at a place taken from the label's geometry. setFilter changes both, and theme changes reach the
 * label through changeEvent and the icon at the next paint.
 */
#include "ui/screens/library/quick_access_empty_state.h"

#include "l10n/app_localizations.h"
#include "theme/theme_context.h"
#include "theme/theme_data.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/plain_text.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kIcon = 64;
constexpr int kGap = 16;

} // namespace

QuickAccessEmptyState::QuickAccessEmptyState(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("quickAccessEmpty"));
    auto* column = new QVBoxLayout(this);
    column->addStretch();
    // Reserves 64 + 16 = 80 px above the label for the icon that paintEvent draws. Without it the
    // centred pair would sit too high.
    column->addSpacing(kIcon + kGap);
    m_message = new QLabel(this);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setFont(controlFont(this, TextLook{16.0, 500}));
    column->addWidget(m_message);
    column->addStretch();
    // Gives the widget a text and an icon from the start. It has to follow the making of the
    // label, which setFilter writes to.
    setFilter(QuickAccessFilter::all);
}

void QuickAccessEmptyState::setFilter(QuickAccessFilter filter)
{
    const auto l10n = AppLocalizations::of(this);
    QString text;
    switch (filter) {
    case QuickAccessFilter::all:
        text = l10n->quickAccessEmptyAll();
        m_icon = QStringLiteral(":/icons/restaurant_menu.svg");
        break;
    case QuickAccessFilter::mealPlan:
        text = l10n->quickAccessEmptyMealPlan();
        m_icon = QStringLiteral(":/icons/calendar_today.svg");
        break;
    case QuickAccessFilter::pinned:
        text = l10n->quickAccessEmptyPinned();
        m_icon = QStringLiteral(":/icons/push_pin.svg");
        break;
    case QuickAccessFilter::recent:
        text = l10n->quickAccessEmptyRecent();
        m_icon = QStringLiteral(":/icons/history.svg");
        break;
    }
    setPlainText(*m_message, text);
    applyInk();
    // The icon is not part of the label, so a new text alone would not repaint it.
    update();
}

void QuickAccessEmptyState::applyInk()
{
    QPalette pal = m_message->palette();
    pal.setColor(QPalette::WindowText, appColors(this).inkSecondary);
    m_message->setPalette(pal);
}

void QuickAccessEmptyState::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // applyInk changes the label's palette and not this widget's, so it does not set off this
    // branch again.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        applyInk();
}

QString QuickAccessEmptyState::message() const
{
    return m_message->text();
}

void QuickAccessEmptyState::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const std::optional<ThemeData> theme = themeOf(this);
    const QColor outline = theme && theme->colorScheme.outline.isValid() ? theme->colorScheme.outline
                                                                        : appColors(this).inkMuted;
    // Centred across and hung above the label: with a width of 400 and a label top of 300, the box
    // starts at 168, 220.
    const QRectF box(width() / 2.0 - kIcon / 2.0, m_message->geometry().top() - kGap - kIcon, kIcon, kIcon);
    paintIcon(painter, this, box, m_icon, kIcon, outline);
}

} // namespace quillmere

#include "moc_quick_access_empty_state.cpp"
