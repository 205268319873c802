#include "ui/widgets/recipe_tags_display.h"

#include "database/tags_dao.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/recipe_tag_chip.h"

#include <QPointer>

#include <exception>

#include <qcoro/qcorotask.h>

namespace quillmere {

RecipeTagsDisplay::RecipeTagsDisplay(TagsDao& tags, QString recipeId, QWidget* parent)
    : QWidget(parent), m_tags(tags), m_recipeId(std::move(recipeId))
{
    setObjectName(QStringLiteral("tags_") + m_recipeId);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    QWidget::hide();
    reload();
}

RecipeTagsDisplay::RecipeTagsDisplay(TagsDao& tags, QString recipeId, const QList<Tag>& known, QWidget* parent)
    : QWidget(parent), m_tags(tags), m_recipeId(std::move(recipeId))
{
    setObjectName(QStringLiteral("tags_") + m_recipeId);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    QWidget::hide();
    showTags(known);
}

void RecipeTagsDisplay::reload()
{
    ++m_asking;
    const quint64 generation = ++m_generation;
    [](QPointer<RecipeTagsDisplay> self, TagsDao& tags, QString recipeId, quint64 generation) -> QCoro::Task<> {
        std::optional<QList<Tag>> answer;
        try {
            QCoro::Task<QList<Tag>> asking = tags.getTagsForRecipe(recipeId);
            answer = co_await std::move(asking);
        } catch (...) {
            error_report::log(u"Tags", u"Tags of a recipe could not be read", std::current_exception());
        }
        if (!self)
            co_return;
        --self->m_asking;
        // An older answer never replaces a newer one.
        if (generation != self->m_generation)
            co_return;
        self->showTags(answer.value_or(QList<Tag>()));
        emit self->settled();
    }(QPointer<RecipeTagsDisplay>(this), m_tags, m_recipeId, generation);
}

void RecipeTagsDisplay::showTags(const QList<Tag>& tags)
{
    qDeleteAll(m_chips);
    m_chips.clear();
    for (const Tag& tag : tags) {
        auto* chip = new RecipeTagChip(tag, this);
        chip->show();
        m_chips.append(chip);
    }
    setVisible(!m_chips.isEmpty());
    arrange(width(), true);
    updateGeometry();
}

int RecipeTagsDisplay::arrange(int width, bool apply) const
{
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (RecipeTagChip* chip : m_chips) {
        const QSize hint = chip->sizeHint();
        const int w = std::min(hint.width(), std::max(width, chip->minimumSizeHint().width()));
        if (x > 0 && x + w > width) {
            x = 0;
            y += rowHeight + kSpacing;
            rowHeight = 0;
        }
        if (apply)
            chip->setGeometry(x, y, w, hint.height());
        x += w + kSpacing;
        rowHeight = std::max(rowHeight, hint.height());
    }
    return m_chips.isEmpty() ? 0 : y + rowHeight;
}

int RecipeTagsDisplay::heightForWidth(int width) const
{
    return arrange(width, false);
}

QSize RecipeTagsDisplay::sizeHint() const
{
    int width = 0;
    for (RecipeTagChip* chip : m_chips)
        width += chip->sizeHint().width() + (width > 0 ? kSpacing : 0);
    return {width, heightForWidth(width)};
}

QSize RecipeTagsDisplay::minimumSizeHint() const
{
    return {0, 0};
}

void RecipeTagsDisplay::resizeEvent(QResizeEvent*)
{
    arrange(width(), true);
}

} // namespace quillmere

#include "moc_recipe_tags_display.cpp"
