/*
 * Leaves the search behaviour and the frame to a SearchFieldChrome, which gets the look and the
 * callbacks once at construction. This class adds only the optional fixed width and the focus on
 * first show.
 */
#include "ui/widgets/toolbar_search_field.h"

#include "ui/widgets/search_field_chrome.h"

namespace quillmere {

namespace {

const SearchFieldLook kToolbarLook{34, 8, 13.5, 17, 32, 16, 28};

} // namespace

ToolbarSearchField::ToolbarSearchField(const QString& hint,
    std::function<void(const QString&)> onChanged, Options options, QWidget* parent)
    : QLineEdit(parent)
    , m_options(std::move(options))
{
    setPlaceholderText(hint);
    if (m_options.width > 0)
        setFixedWidth(m_options.width);
    m_chrome = new SearchFieldChrome(this, kToolbarLook, std::move(onChanged), m_options.onSubmit);
}

SearchClearButton* ToolbarSearchField::clearButton() const
{
    return m_chrome->clearButton();
}

void ToolbarSearchField::showEvent(QShowEvent* event)
{
    QLineEdit::showEvent(event);
    // Once per field: hiding and showing it again must not pull the focus back.
    if (m_options.autofocus && !m_autofocusDone) {
        m_autofocusDone = true;
        setFocus(Qt::OtherFocusReason);
    }
}

void ToolbarSearchField::paintEvent(QPaintEvent* event)
{
    // The frame goes first, so the line edit paints its text over it.
    m_chrome->paintFrame();
    QLineEdit::paintEvent(event);
}

} // namespace quillmere

#include "moc_toolbar_search_field.cpp"
