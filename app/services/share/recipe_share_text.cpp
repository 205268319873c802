/*
 * Lays out a recipe and its linked recipes as readable plain text. The text grows in one string
 * from top to bottom, and each section is skipped when it has no content, so no heading stands
 * alone. The ingredient and step blocks are shared by the main recipe and the linked ones. Most
 * labels come from the localization object passed in.
 */
#include "services/share/recipe_share_text.h"

#include "l10n/app_localizations.h"

#include <QStringList>

namespace quillmere {

namespace {

bool hasText(const std::optional<QString>& text)
{
    return text && !text->trimmed().isEmpty();
}

void addIngredients(QString& text, const QList<Ingredient>& ingredients, const AppLocalizations& texts)
{
    text += QStringLiteral("\U0001F955 ") + texts.ingredientsTitle() + QStringLiteral(":\n");
    for (const Ingredient& row : ingredients) {
        QStringList parts;
        // Absent and empty parts are left out before joining, so no double or leading spaces
        // appear: "2", "cups", "flour" gives "2 cups flour", and a line with only a name gives
        // "salt".
        for (const std::optional<QString>& part : {row.amount, row.unit, std::optional<QString>(row.name)}) {
            if (part && !part->isEmpty())
                parts.append(*part);
        }
        text += QStringLiteral("\u2022 ") + parts.join(u' ') + u'\n';
    }
}

void addSteps(QString& text, const QList<Step>& steps, const AppLocalizations& texts)
{
    text += QStringLiteral("\U0001F4DD ") + texts.instructionsTitle() + QStringLiteral(":\n");
    // Numbers start at 1 and start over for each recipe, because every call counts its own list.
    for (qsizetype i = 0; i < steps.size(); ++i)
        text += QString::number(i + 1) + QStringLiteral(". ") + steps.at(i).instruction + u'\n';
}

} // namespace

std::optional<QString> RecipeShareText::servingsPart(const std::optional<QString>& servings, const AppLocalizations& texts)
{
    if (!hasText(servings))
        return std::nullopt;
    const QString trimmed = servings->trimmed();
    // The digit check is needed beside the conversion, which also accepts a sign: "+4" converts
    // but is not whole, so it is kept as text.
    bool whole = !trimmed.isEmpty();
    for (const QChar c : trimmed)
        whole = whole && c >= u'0' && c <= u'9';
    // Guards against overflow: a run of twenty nines is all digits but exceeds 64 bits, so it too
    // is printed as written.
    bool fits = false;
    const qint64 count = trimmed.toLongLong(&fits);
    if (whole && fits)
        return texts.shareServings(count);
    return texts.recipeFieldServings() + QStringLiteral(": ") + trimmed;
}

QString RecipeShareText::build(const RecipePdfContent& content, const AppLocalizations& texts)
{
    const Recipe& recipe = content.recipe;
    QString text = QStringLiteral("\U0001F4D6 ") + recipe.title + QStringLiteral("\n\n");
    if (recipe.description && !recipe.description->isEmpty())
        text += *recipe.description + QStringLiteral("\n\n");

    // Collected first and joined afterwards, so the separator stands only between facts that
    // exist; with just a cooking time there is no bar.
    QStringList facts;
    if (const std::optional<QString> servings = servingsPart(recipe.servings, texts))
        facts.append(*servings);
    if (recipe.prepTimeMinutes)
        facts.append(texts.sharePrep(*recipe.prepTimeMinutes));
    if (recipe.cookTimeMinutes)
        facts.append(texts.shareCook(*recipe.cookTimeMinutes));
    if (!facts.isEmpty())
        text += facts.join(QStringLiteral(" | ")) + QStringLiteral("\n\n");

    if (!content.ingredients.isEmpty()) {
        addIngredients(text, content.ingredients, texts);
        // Adds the empty line that parts this section from the next; the helper ends after its
        // last row so that linked recipes can set ingredients and steps close together.
        text += u'\n';
    }
    if (!content.steps.isEmpty()) {
        addSteps(text, content.steps, texts);
        text += u'\n';
    }
    if (recipe.notes && !recipe.notes->isEmpty())
        text += QStringLiteral("\U0001F4A1 ") + texts.notesTitle() + QStringLiteral(":\n") + *recipe.notes + QStringLiteral("\n\n");

    if (!content.linked.isEmpty()) {
        text += QString(21, QChar(0x2500)) + u'\n';
        text += QStringLiteral("\U0001F517 Linked Recipes:\n\n");
        // Linked recipes give only title, ingredients and steps; their description, times and
        // notes are not printed.
        for (const LinkedRecipeData& linked : content.linked) {
            text += QStringLiteral("\U0001F4D6 ") + linked.recipe.title + u'\n';
            if (!linked.ingredients.isEmpty())
                addIngredients(text, linked.ingredients, texts);
            if (!linked.steps.isEmpty())
                addSteps(text, linked.steps, texts);
            text += u'\n';
        }
    }
    text += texts.shareFromApp() + u'\n';
    return text;
}

} // namespace quillmere
