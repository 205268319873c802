/*
 * Sets up a selectable plain-text label and takes its font and colour from the theme in the
 * constructor, on theme changes and when it gets a new parent, whose theme may differ.
 */
#include "ui/widgets/selectable_text.h"

#include "theme/theme_applier.h"
#include "theme/theme_context.h"

namespace quillmere {

SelectableText::SelectableText(const QString& text, const TextLook& look, Ink ink, QWidget* parent)
    : QLabel(parent), m_look(look), m_ink(std::move(ink))
{
    // Texts come from the catalogue and from users; never read as markup.
    setTextFormat(Qt::PlainText);
    setText(text);
    setWordWrap(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setCursor(Qt::IBeamCursor);
    applyTheme();
}

bool SelectableText::event(QEvent* event)
{
    if (event->type() == ThemeApplier::themeChangeEventType() || event->type() == QEvent::ParentChange)
        applyTheme();
    return QLabel::event(event);
}

void SelectableText::applyTheme()
{
    setFont(controlFont(this, m_look));
    QPalette palette = this->palette();
    // The constructor already calls m_ink through here, so the ink passed in must not be an empty
    // function.
    palette.setColor(QPalette::WindowText, m_ink(appColors(this)));
    setPalette(palette);
}

} // namespace quillmere

#include "moc_selectable_text.cpp"
