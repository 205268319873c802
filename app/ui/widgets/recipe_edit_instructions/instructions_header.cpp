/*
 * Builds two rows on one stack, one with title, mode button and count, the other with the
 * selection controls, and shows one at a time. showTitle() and showSelection() pick the row and
 * set m_selection, which paintEvent() reads to decide whether to paint the tinted bar. Button
 * clicks leave as signals and change nothing here, so the owner has to answer with another show
 * call. Colours come from the theme through applyInks(), which runs again when the palette
 * changes.
 */
#include "ui/widgets/recipe_edit_instructions/instructions_header.h"

#include "l10n/context_catalogue.h"
#include "theme/app_icons.h"
#include "theme/color_math.h"
#include "theme/theme_context.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/recipe_edit_instructions/step_count_label.h"
#include "ui/widgets/toolbar_icon_button.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedLayout>

namespace quillmere {

InstructionsHeader::InstructionsHeader(QWidget* parent) : QWidget(parent)
{
    // The stack is installed as this widget's own layout; the show methods cast layout() back to
    // QStackedLayout, so the two must stay in step.
    auto* stack = new QStackedLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);

    m_titleRow = new QWidget(this);
    auto* title = new QHBoxLayout(m_titleRow);
    title->setContentsMargins(0, 4, 0, 4);
    title->setSpacing(8);
    m_title = new QLabel(contextCatalogue(this)->instructionsTitle(), m_titleRow);
    m_title->setFont(controlFont(this, TextLook(18, 700)));
    // Gets no text here; the label depends on the mode and first arrives with showTitle().
    m_mode = new QPushButton(m_titleRow);
    m_mode->setObjectName(QStringLiteral("stepEditorModeButton"));
    m_mode->setProperty("variant", QStringLiteral("text"));
    m_mode->setCursor(Qt::PointingHandCursor);
    m_count = new StepCountLabel(m_titleRow);
    m_count->setObjectName(QStringLiteral("stepEditorCount"));
    m_count->setFont(controlFont(this, TextLook(12, 500)));
    m_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    title->addWidget(m_title);
    title->addWidget(m_mode);
    title->addStretch(1);
    title->addWidget(m_count);
    stack->addWidget(m_titleRow);

    m_selectionRow = new QWidget(this);
    auto* selection = new QHBoxLayout(m_selectionRow);
    selection->setContentsMargins(6, 4, 8, 4);
    selection->setSpacing(6);
    ToolbarIconButton::Options closeLook;
    m_close = new ToolbarIconButton(QStringLiteral(":/icons/close.svg"), contextCatalogue(this)->actionCancel(),
        [this] { emit selectionClosed(); }, closeLook, m_selectionRow);
    m_selected = new QLabel(m_selectionRow);
    m_selected->setObjectName(QStringLiteral("stepEditorSelectedCount"));
    m_selected->setFont(controlFont(this, TextLook(15, 700)));
    m_selectAll = new QPushButton(contextCatalogue(this)->selectAll(), m_selectionRow);
    m_selectAll->setObjectName(QStringLiteral("stepEditorSelectAll"));
    m_selectAll->setProperty("variant", QStringLiteral("text"));
    m_selectAll->setCursor(Qt::PointingHandCursor);
    selection->addWidget(m_close);
    // The stretch gives the label the spare width, which keeps "Select all" at the right edge.
    selection->addWidget(m_selected, 1);
    selection->addWidget(m_selectAll);
    stack->addWidget(m_selectionRow);

    connect(m_mode, &QPushButton::clicked, this, &InstructionsHeader::modeToggled);
    connect(m_selectAll, &QPushButton::clicked, this, &InstructionsHeader::selectAllChosen);
    applyInks();
}

void InstructionsHeader::showTitle(bool textMode, qsizetype steps, qsizetype sections)
{
    m_selection = false;
    m_textMode = textMode;
    const auto l10n = contextCatalogue(this);
    m_mode->setText(textMode ? l10n->editAsList() : l10n->editAsText());
    // Must follow the assignment of m_textMode, since the mode button's icon is chosen from it.
    applyInks();
    static_cast<QStackedLayout*>(layout())->setCurrentWidget(m_titleRow);
    showCount(steps, sections);
    update();
}

void InstructionsHeader::showCount(qsizetype steps, qsizetype sections)
{
    // Every keystroke of the text mode lands here; the text is formatted only when a count moved.
    if (steps == m_steps && sections == m_sections)
        return;
    // Both start at -1 in the header, so the first call gets past the comparison above even for an
    // empty list with 0 and 0.
    m_steps = steps;
    m_sections = sections;
    const auto l10n = contextCatalogue(this);
    // Sections are named only when there are some: 7 and 0 use stepCount(7), 7 and 2 use
    // stepsSectionsCount(7, 2).
    const QString text = sections == 0 ? l10n->stepCount(int(steps)) : l10n->stepsSectionsCount(int(steps), int(sections));
    if (m_count->text() != text)
        m_count->setText(text);
}

void InstructionsHeader::showSelection(qsizetype selected, qsizetype total)
{
    m_selection = true;
    static_cast<QStackedLayout*>(layout())->setCurrentWidget(m_selectionRow);
    m_selected->setText(contextCatalogue(this)->selectedCount(int(selected)));
    // With 3 of 5 rows chosen the button shows; at 5 of 5, or with no rows at all, it is hidden.
    m_selectAll->setVisible(selected < total);
    // The tint is painted by this widget itself, so a changed m_selection needs a repaint.
    update();
}

void InstructionsHeader::applyInks()
{
    const AppColors colors = appColors(this);
    m_mode->setIcon(AppIcons::icon(m_textMode ? QStringLiteral(":/icons/format_list_numbered.svg")
                                              : QStringLiteral(":/icons/notes.svg"),
        colors.accent, 18));
    // The colour is written into the style sheet as a fixed value, so it would go stale on a theme
    // change unless set again.
    m_count->setStyleSheet(QStringLiteral("color: %1;").arg(colors.inkMuted.name()));
}

void InstructionsHeader::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyInks();
}

void InstructionsHeader::paintEvent(QPaintEvent*)
{
    if (!m_selection)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color::withOpacity(appColors(this).accent, 0.3));
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
}

} // namespace quillmere

#include "moc_instructions_header.cpp"
