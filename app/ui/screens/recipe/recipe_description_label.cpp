/*
 * Sets up a named, word-wrapped label whose text the mouse can select; the rest comes from its
 * base class.
 */
#include "ui/screens/recipe/recipe_description_label.h"

namespace quillmere {

RecipeDescriptionLabel::RecipeDescriptionLabel(const QString& text, QWidget* parent) : KeptSizeLabel(text, parent)
{
    setObjectName(QStringLiteral("recipeDescription"));
    setWordWrap(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
}

} // namespace quillmere

#include "moc_recipe_description_label.cpp"
