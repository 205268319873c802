/*
 * Shows one centred button on a tinted, rounded bar and passes its click on as deleteChosen.
 */
#include "ui/widgets/recipe_edit_instructions/step_delete_bar.h"

#include "l10n/context_catalogue.h"
#include "theme/app_icons.h"
#include "theme/color_math.h"
#include "theme/theme_context.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

namespace quillmere {

StepDeleteBar::StepDeleteBar(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    m_button = new QPushButton(this);
    m_button->setObjectName(QStringLiteral("stepDeleteSelected"));
    m_button->setCursor(Qt::PointingHandCursor);
    // Equal stretches on both sides keep the button at its own width in the middle.
    row->addStretch(1);
    row->addWidget(m_button);
    row->addStretch(1);
    connect(m_button, &QPushButton::clicked, this, &StepDeleteBar::deleteChosen);
    applyInks();
}

void StepDeleteBar::setCount(qsizetype count)
{
    // The constructor sets no text, so the button stays unlabelled until the first call.
    m_button->setText(contextCatalogue(this)->deleteCount(count));
}

void StepDeleteBar::applyInks()
{
    // The colours are written into the icon and the style sheet as fixed values, so they have to
    // be set again whenever the theme changes.
    const AppColors colors = appColors(this);
    m_button->setIcon(AppIcons::icon(QStringLiteral(":/icons/delete_outlined.svg"), Qt::white, 18));
    m_button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: #ffffff; border: none; border-radius: 10px;"
                                           " padding: 10px 20px; font-weight: 600; }").arg(colors.error.name()));
}

void StepDeleteBar::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The style sheet goes on the button, not on the bar, so applying it here does not bring this
    // event back.
    if (event->type() == QEvent::PaletteChange)
        applyInks();
}

void StepDeleteBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color::withOpacity(appColors(this).error, 0.12));
    painter.drawRoundedRect(QRectF(rect()), 12, 12);
}

} // namespace quillmere

#include "moc_step_delete_bar.cpp"
