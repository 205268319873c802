/*
 * A wrapping, mouse-selectable heading label that takes its font and ink from the theme when made
 * and again on each palette change.
 */
#include "ui/screens/recipe/recipe_section_header.h"

#include "theme/app_theme.h"
#include "theme/theme_context.h"
#include "ui/screens/recipe/recipe_view_paint.h"

#include <QEvent>

namespace quillmere {

RecipeSectionHeader::RecipeSectionHeader(const QString& title, double fontScale, QWidget* parent)
    : QLabel(title, parent), m_fontScale(fontScale)
{
    setWordWrap(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    applyLook();
}

void RecipeSectionHeader::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyLook();
}

void RecipeSectionHeader::applyLook()
{
    const QFont heading = recipeViewFont(this, 22, m_fontScale, QFont::Bold, AppTheme::displayFamily());
    if (font() != heading)
        setFont(heading);
    QPalette colours = palette();
    const QColor ink = appColors(this).ink;
    // setPalette itself raises PaletteChange, which leads back here through changeEvent. The
    // nested call finds the ink already set and stops, so without this comparison the two would
    // keep calling each other.
    if (colours.color(QPalette::WindowText) != ink) {
        colours.setColor(QPalette::WindowText, ink);
        setPalette(colours);
    }
}

} // namespace quillmere

#include "moc_recipe_section_header.cpp"
