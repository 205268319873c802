#include "ui/screens/recipe/recipe_rows_view.h"

#include "platform/clipboard_text.h"
#include "providers/app_context.h"
#include "providers/checked_items_notifier.h"
#include "providers/collapsed_sections_notifier.h"
#include "ui/screens/recipe/recipe_list_sections.h"
#include "ui/screens/recipe/recipe_text_surface.h"
#include "ui/screens/recipe/recipe_view_context_menu.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QTimer>

namespace quillmere {

RecipeRowsView::RecipeRowsView(AppContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_text(std::make_unique<RecipeTextSurface>()),
      m_pointer(std::make_unique<RecipeViewPointer>()), m_markFrames(new QTimer(this))
{
    m_markFrames->setInterval(16);
    connect(m_markFrames, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The holders keep every recipe's ticks and folds, so any change may be this recipe's.
    const auto onHolders = [this](const RecipeItemSets&) {
        forgetLayout();
        relayoutNow();
    };
    watch(m_context.checkedItems().state(), this, onHolders);
    watch(m_context.collapsedSections().state(), this, onHolders);
}

RecipeRowsView::~RecipeRowsView() = default;

QStringList RecipeRowsView::shownLines() const
{
    relayout(width() > 0 ? width() : sizeHint().width());
    return m_text->lines();
}

QString RecipeRowsView::selectedText() const
{
    return m_text->selectedText();
}

void RecipeRowsView::selectAll()
{
    relayout(width());
    m_text->selectAll();
    update();
}

void RecipeRowsView::clearSelection()
{
    m_text->clearSelection();
    update();
}

void RecipeRowsView::copySelection() const
{
    if (m_text->hasSelection())
        ClipboardText::write(m_text->selectedText());
}

int RecipeRowsView::heightForWidth(int width) const
{
    relayout(width);
    return laidOutHeight();
}

QSize RecipeRowsView::sizeHint() const
{
    // Layouts take the height from heightForWidth; the hint keeps to the rows as laid out, as
    // laying them out for a hint at a width they never get shapes all their text again.
    if (isLaidOut())
        return {420, laidOutHeight()};
    if (!testAttribute(Qt::WA_Resized))
        return {420, 0};
    return {420, heightForWidth(width())};
}

QSize RecipeRowsView::minimumSizeHint() const
{
    return {200, 0};
}

void RecipeRowsView::relayoutNow()
{
    // A view not yet given a size is asked for its height at the width its layout will give it;
    // laying out at the default width first would shape every line for nothing.
    if (!testAttribute(Qt::WA_Resized) && !isVisible()) {
        forgetLayout();
        updateGeometry();
        return;
    }
    relayout(width());
    placeChildren();
    updateGeometry();
    update();
}

void RecipeRowsView::followMarks()
{
    if (m_marks.isMoving())
        m_markFrames->start();
    else
        m_markFrames->stop();
}

bool RecipeRowsView::event(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        forgetLayout();
        relayoutNow();
    }
    return QWidget::event(event);
}

void RecipeRowsView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout(width());
    placeChildren();
}

void RecipeRowsView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    m_pointer->press(event->position(), targetAt(event->position()), *m_text);
    update();
}

void RecipeRowsView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pointer->move(event->position(), *m_text)) {
        update();
        return;
    }
    setCursor(targetAt(event->position()).kind != RecipeViewPointer::Kind::none ? Qt::PointingHandCursor : Qt::IBeamCursor);
}

void RecipeRowsView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const std::optional<RecipeViewPointer::Target> clicked = m_pointer->release(event->position());
    if (clicked && clicked->kind != RecipeViewPointer::Kind::none && targetAt(event->position()) == *clicked)
        activate(*clicked);
    update();
}

void RecipeRowsView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // On a tick, heading, link or photo the second press is a click like the first.
    if (event->button() != Qt::LeftButton || targetAt(event->position()).kind != RecipeViewPointer::Kind::none) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    // Only on the text itself: beside a row the nearest place would pick a word not clicked.
    const std::optional<RecipeTextPosition> at = m_text->positionAt(event->position());
    if (at && m_text->runRect(at->run).contains(event->position()))
        m_text->selectWordAt(*at);
    update();
}

void RecipeRowsView::keyPressEvent(QKeyEvent* event)
{
    if (handleRecipeListKey(event, *m_text)) {
        update();
        return;
    }
    QWidget::keyPressEvent(event);
}

void RecipeRowsView::contextMenuEvent(QContextMenuEvent* event)
{
    showRecipeViewContextMenu(this, event->globalPos(), *m_text, [this] { update(); });
}

} // namespace quillmere

#include "moc_recipe_rows_view.cpp"
