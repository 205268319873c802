#include "support/step_editor_harness.h"

#include "support/test_database.h"
#include "support/themed_window.h"
#include "theme/theme_context.h"
#include "theme/widget_theme.h"
#include "ui/platform_plugins/file_dialog_plugin.h"
#include "ui/platform_plugins/simple_plugin.h"
#include "ui/widgets/recipe_edit_instructions/instructions_editor.h"
#include "ui/widgets/recipe_edit_instructions/step_card.h"
#include "ui/widgets/recipe_edit_instructions/step_card_list.h"
#include "ui/widgets/recipe_edit_instructions/step_drag_handle.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

namespace quillmere::test {

EditableStep stepRow(const QString& id, const QString& text, const QString& photo)
{
    return EditableStep(id, text, photo.isEmpty() ? std::nullopt : std::optional<QString>(photo));
}

EditableStep headingRow(const QString& id, const QString& text)
{
    return EditableStep(id, text, std::nullopt, true);
}

StepEditorHarness::StepEditorHarness(Brightness brightness, QSize size) : window(themedWindow(size, brightness))
{
    m_registry.add(std::make_unique<SimplePlugin>(QStringLiteral("FileOpenPlugin"), QStringLiteral("quillmere/file_open"),
        MethodChannel::AsyncHandler(handleFileDialog)));
    m_picker = std::make_unique<ImagePickerClient>(&m_registry, m_dir.filePath(QStringLiteral("picks")));
    // The app's palette and style sheet, as the running app applies them, so titles and text buttons
    // take the theme's inks; then the page's canvas behind the editor, as the recipe editor shows it.
    const ThemeData theme = *themeOf(window.get());
    window->setStyleSheet(WidgetTheme::styleSheet(theme));
    QPalette canvas = WidgetTheme::palette(theme);
    canvas.setColor(QPalette::Window, appColors(window.get()).canvas);
    window->setPalette(canvas);
    window->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(window.get());
    column->setContentsMargins(24, 24, 24, 24);
    editor = new InstructionsEditor(*m_picker, m_files, m_ids, clock, window.get());
    column->addWidget(editor);
    QObject::connect(editor, &InstructionsEditor::stepsChanged, window.get(), [this](const QList<EditableStep>& rows) {
        ++reports;
        hostRows = rows;
        // The recipe editor rebuilds and hands the same list back.
        editor->setSteps(hostRows);
    });
    QApplication::processEvents();
}

StepEditorHarness::~StepEditorHarness()
{
    // The editor goes before the services it was made with.
    window.reset();
}

void StepEditorHarness::load(const QList<EditableStep>& rows)
{
    // A list of its own, never shared with one the editor holds.
    hostRows = QList<EditableStep>(rows.cbegin(), rows.cend());
    editor->setSteps(hostRows);
    QApplication::processEvents();
}

QStringList StepEditorHarness::ids() const
{
    QStringList out;
    for (const EditableStep& row : editor->steps())
        out.append(row.id);
    return out;
}

QStringList StepEditorHarness::texts() const
{
    QStringList out;
    for (const EditableStep& row : editor->steps())
        out.append(row.isHeader ? QStringLiteral("# ") + row.text : row.text);
    return out;
}

StepCard* StepEditorHarness::card(int index) const
{
    return editor->cardList()->cards().value(index);
}

QPoint StepEditorHarness::handlePoint(double listY) const
{
    StepCardList* list = editor->cardList();
    StepDragHandle* handle = m_dragged->dragHandle();
    return handle->mapFrom(list, QPointF(handle->mapTo(list, QPoint(handle->width() / 2, 0)).x(), listY)).toPoint();
}

void StepEditorHarness::pressHandle(int index)
{
    m_dragged = card(index);
    StepDragHandle* handle = m_dragged->dragHandle();
    const QPoint at(handle->width() / 2, handle->height() / 2);
    m_grabOffset = handle->mapTo(m_dragged, at).y();
    m_lastHandlePoint = at;
    m_lastListY = handle->mapTo(editor->cardList(), at).y();
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, at);
}

void StepEditorHarness::moveDraggedMiddleTo(double middleY)
{
    const double pointerY = middleY - m_dragged->height() / 2.0 + m_grabOffset;
    // Small steps, as a hand would move; each event is mapped from where the handle is now.
    const double fromY = m_lastListY;
    const int steps = 6;
    for (int i = 1; i <= steps; ++i) {
        const double y = fromY + (pointerY - fromY) * i / steps;
        const QPoint local = handlePoint(y);
        StepDragHandle* handle = m_dragged->dragHandle();
        QMouseEvent move(QEvent::MouseMove, QPointF(local), handle->mapToGlobal(QPointF(local)), Qt::NoButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &move);
        m_lastListY = y;
    }
    // The handle moved with its card: the pointer is where the last move left it.
    m_lastHandlePoint = handlePoint(m_lastListY);
}

void StepEditorHarness::releaseHandle()
{
    QTest::mouseRelease(m_dragged->dragHandle(), Qt::LeftButton, Qt::NoModifier, m_lastHandlePoint);
    m_dragged = nullptr;
    settle();
}

double StepEditorHarness::middleForSlot(int slot) const
{
    const QList<StepCard*>& cards = editor->cardList()->cards();
    const int dragged = int(cards.indexOf(m_dragged));
    double y = 0;
    double lastMiddle = 0;
    int placed = 0;
    for (int i = 0; i < cards.size(); ++i) {
        if (i == dragged)
            continue;
        const double height = cards.at(i)->height();
        if (placed == slot)
            return y + height / 2.0 - 2;
        lastMiddle = y + height / 2.0;
        y += height + cards.at(i)->spacingBelow();
        ++placed;
    }
    // Past the middle of the last of them.
    return lastMiddle + 2;
}

} // namespace quillmere::test
