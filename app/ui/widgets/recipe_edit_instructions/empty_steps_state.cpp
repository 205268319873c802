/*
 * Stacks an icon, a title, a guiding line and a button in a centred column, and passes the
 * button's click on as addChosen. The card behind them and the icon are painted by this widget
 * itself, the icon at the place the layout gives m_icon. Colours baked into the guide's style
 * sheet and the button's icon are set on construction and again on each palette change.
 */
#include "ui/widgets/recipe_edit_instructions/empty_steps_state.h"

#include "l10n/context_catalogue.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/widgets/control_paint.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

EmptyStepsState::EmptyStepsState(QWidget* parent) : QWidget(parent)
{
    const auto l10n = contextCatalogue(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 28, 24, 24);
    column->setSpacing(8);
    // An empty widget that only reserves 48 by 48 pixels in the column; paintEvent draws the icon
    // there at 40.
    m_icon = new QWidget(this);
    m_icon->setFixedSize(48, 48);
    m_title = new QLabel(l10n->instructionsNoSteps(), this);
    m_title->setFont(controlFont(this, TextLook(16, 600)));
    m_title->setAlignment(Qt::AlignCenter);
    m_guide = new QLabel(l10n->instructionsAddStepsGuide(), this);
    m_guide->setFont(controlFont(this, TextLook(14, 400)));
    m_guide->setAlignment(Qt::AlignCenter);
    m_guide->setWordWrap(true);
    m_add = new QPushButton(l10n->addFirstStep(), this);
    m_add->setObjectName(QStringLiteral("addFirstStep"));
    m_add->setCursor(Qt::PointingHandCursor);
    column->addWidget(m_icon, 0, Qt::AlignHCenter);
    column->addWidget(m_title);
    column->addWidget(m_guide);
    column->addSpacing(8);
    column->addWidget(m_add, 0, Qt::AlignHCenter);
    connect(m_add, &QPushButton::clicked, this, &EmptyStepsState::addChosen);
    applyInks();
}

// The style sheet holds a colour as text and the icon is made in one colour, so neither follows a
// new palette unless it is set again here. Only the children are touched, so this raises no
// further palette change on this widget.
void EmptyStepsState::applyInks()
{
    const AppColors colors = appColors(this);
    m_guide->setStyleSheet(QStringLiteral("color: %1;").arg(colors.inkMuted.name()));
    m_add->setIcon(AppIcons::icon(QStringLiteral(":/icons/add.svg"), colors.onAccent, 18));
}

void EmptyStepsState::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyInks();
}

void EmptyStepsState::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors colors = appColors(this);
    painter.setPen(QPen(colors.border, 1));
    painter.setBrush(colors.surface);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    // The geometry is already in this widget's coordinates. m_icon draws nothing of its own, so
    // what is painted beneath it shows through.
    paintIcon(painter, this, QRectF(m_icon->geometry()), QStringLiteral(":/icons/format_list_numbered.svg"), 40,
        colors.inkMuted);
}

} // namespace quillmere

#include "moc_empty_steps_state.cpp"
