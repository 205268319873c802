#include "ui/widgets/painted_button.h"

#include "theme/theme_applier.h"

#include <QKeyEvent>

namespace quillmere {

PaintedButton::PaintedButton(std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent)
    , m_action(std::move(action))
{
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    // Reached with Tab; a click does not pull the focus away from a search field.
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_action)
            m_action();
    });
}

void PaintedButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

bool PaintedButton::event(QEvent* event)
{
    // A new parent can bring a different theme.
    if (event->type() == ThemeApplier::themeChangeEventType() || event->type() == QEvent::ParentChange) {
        themeChanged();
        update();
    }
    return QAbstractButton::event(event);
}

} // namespace quillmere

#include "moc_painted_button.cpp"
