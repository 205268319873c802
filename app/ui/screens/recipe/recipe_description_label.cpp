#include "ui/screens/recipe/recipe_description_label.h"

#include <QEvent>

namespace quillmere {

RecipeDescriptionLabel::RecipeDescriptionLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setObjectName(QStringLiteral("recipeDescription"));
    setWordWrap(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
}

int RecipeDescriptionLabel::heightForWidth(int width) const
{
    const auto known = m_heights.constFind(width);
    if (known != m_heights.cend())
        return *known;
    const int height = QLabel::heightForWidth(width);
    m_heights.insert(width, height);
    return height;
}

void RecipeDescriptionLabel::changeEvent(QEvent* event)
{
    // The events after which QLabel measures its text again.
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::ApplicationFontChange:
    case QEvent::StyleChange:
    case QEvent::ContentsRectChange:
        m_heights.clear();
        break;
    default:
        break;
    }
    QLabel::changeEvent(event);
}

} // namespace quillmere
