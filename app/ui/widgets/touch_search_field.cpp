/*
 * Joins a line edit to a SearchFieldChrome for the callbacks and the frame, and gives up the focus
 * on a press outside. For that it filters the whole application's events, but only from
 * focusInEvent to focusOutEvent.
 */
#include "ui/widgets/touch_search_field.h"

#include "ui/widgets/search_field_chrome.h"

#include <QApplication>
#include <QMouseEvent>

namespace quillmere {

namespace {

const SearchFieldLook kTouchLook{46, 12, 15, 21, 44, 19, 40};

} // namespace

TouchSearchField::TouchSearchField(const QString& hint, std::function<void(const QString&)> onChanged,
    std::function<void(const QString&)> onSubmit, QWidget* parent)
    : QLineEdit(parent)
{
    setPlaceholderText(hint);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_chrome = new SearchFieldChrome(this, kTouchLook, std::move(onChanged), std::move(onSubmit));
}

SearchClearButton* TouchSearchField::clearButton() const
{
    return m_chrome->clearButton();
}

void TouchSearchField::paintEvent(QPaintEvent* event)
{
    m_chrome->paintFrame();
    QLineEdit::paintEvent(event);
}

void TouchSearchField::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // The flag pairs each install with one removal, also when a focus event repeats.
    if (!m_watchingOutside) {
        qApp->installEventFilter(this);
        m_watchingOutside = true;
    }
}

void TouchSearchField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (m_watchingOutside) {
        qApp->removeEventFilter(this);
        m_watchingOutside = false;
    }
}

bool TouchSearchField::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        auto* press = static_cast<QMouseEvent*>(event);
        // The event's own position is relative to the widget pressed, so the global one is
        // converted to this field.
        const QPoint local = mapFromGlobal(press->globalPosition().toPoint());
        if (!rect().contains(local)) {
            // When this field is the holder, clearing the focus runs focusOutEvent, which removes
            // this filter during the call.
            if (QWidget* holder = QApplication::focusWidget())
                holder->clearFocus();
        }
    }
    // The press is not consumed, so it still acts on what was pressed.
    return QLineEdit::eventFilter(watched, event);
}

} // namespace quillmere

#include "moc_touch_search_field.cpp"
