#include "ui/screens/recipe/recipe_description_label.h"

#include <QHash>
#include <QMargins>

#include <list>
#include <optional>

namespace quillmere {

struct RecipeDescriptionLabel::Sizes {
    QString text;
    QFont font;
    QMargins margins;
    int margin = 0;
    int indent = 0;
    int maximumWidth = 0;
    std::optional<QSize> hint;
    std::optional<QSize> minimum;
    QHash<int, int> heights;
};

RecipeDescriptionLabel::RecipeDescriptionLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setObjectName(QStringLiteral("recipeDescription"));
    setWordWrap(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
}

RecipeDescriptionLabel::Sizes& RecipeDescriptionLabel::sizes() const
{
    // A handful of descriptions at a time: the pages open now and just before.
    static std::list<Sizes> kept;
    constexpr size_t kKept = 16;
    const QFont current = font();
    const QMargins margins = contentsMargins();
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if (it->text == text() && it->font == current && it->margins == margins && it->margin == margin()
            && it->indent == indent() && it->maximumWidth == maximumWidth()) {
            kept.splice(kept.begin(), kept, it);
            return kept.front();
        }
    }
    if (kept.size() >= kKept)
        kept.pop_back();
    kept.push_front(Sizes {text(), current, margins, margin(), indent(), maximumWidth(), {}, {}, {}});
    return kept.front();
}

QSize RecipeDescriptionLabel::sizeHint() const
{
    ensurePolished();
    Sizes& known = sizes();
    if (!known.hint)
        known.hint = QLabel::sizeHint();
    return *known.hint;
}

QSize RecipeDescriptionLabel::minimumSizeHint() const
{
    ensurePolished();
    Sizes& known = sizes();
    if (!known.minimum)
        known.minimum = QLabel::minimumSizeHint();
    return *known.minimum;
}

int RecipeDescriptionLabel::heightForWidth(int width) const
{
    Sizes& known = sizes();
    const auto found = known.heights.constFind(width);
    if (found != known.heights.cend())
        return *found;
    const int height = QLabel::heightForWidth(width);
    known.heights.insert(width, height);
    return height;
}

} // namespace quillmere
