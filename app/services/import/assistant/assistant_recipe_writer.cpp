/*
 * Writes an answer in two passes. The first inserts each recipe with its ingredient and step rows,
 * and keeps two maps: title to new id, and id to written ingredient lines. The second turns the
 * linked sets into link rows with the help of those maps, and it has to wait for the whole first
 * pass because a set may name a recipe that stands later in the answer. Names that match nothing
 * are skipped, while a value of the wrong kind throws from wherever the writing has got to.
 */
#include "services/import/assistant/assistant_recipe_writer.h"

#include <QHash>

#include <algorithm>

#include "database/schema_rows.h"
#include "database/sqlite_connection.h"
#include "services/import/assistant/assistant_json_text.h"
#include "services/import/assistant/assistant_kind_error.h"
#include "services/import/assistant/assistant_values.h"
#include "services/ingredients/ingredient_names.h"
#include "utils/json_text_form.h"
#include "utils/uuid.h"

namespace quillmere {

namespace {

// What the link pass needs of an ingredient after its row is written: the row id to link from, and
// the stored name to find it by.
struct WrittenLine {
    QString id;
    QString name;
};

using V = AssistantValues;

// Positions count from 0 in the code and from 1 in messages, so index 0 reads "Recipe #1".
QString recipeOwner(qsizetype index)
{
    return QStringLiteral("Recipe #%1").arg(index + 1);
}

// The name of a line in a kind error ("Ingredient #2 of Recipe #1"), made only when one is
// thrown: formatting it for every line of a large answer cost more than writing the line.
class LineLabel {
public:
    LineLabel(const char* kind, qsizetype index, const QString& owner) : m_kind(kind), m_index(index), m_owner(owner) {}
    QString text() const { return QStringLiteral("%1 #%2 of %3").arg(QLatin1StringView(m_kind)).arg(m_index + 1).arg(m_owner); }
    QString possessive() const { return text() + QStringLiteral("'s"); }

private:
    const char* m_kind;
    qsizetype m_index;
    // A reference, not a copy, so a label must not outlive the owner text; both loops below take
    // theirs from a caller that holds it for the whole call.
    const QString& m_owner;
};

// Tests the kind before making the label's text; V::requireObject then repeats the test and
// throws.
void requireObject(const Json& element, const LineLabel& label)
{
    if (!element.is_object())
        V::requireObject(element, label.text());
}

// The checks of requiredText and optionalText, their messages made only for a wrong kind.
QString requiredText(const Json& object, std::string_view key, const LineLabel& label)
{
    const Json* member = jsonMember(object, key);
    // V::requiredText is reached only for a missing member or a non-text, where it throws, so both
    // tests must accept the same values.
    return member && member->is_string() ? jsonStringToQString(*member) : V::requiredText(object, key, label.possessive());
}

std::optional<QString> optionalText(const Json& object, std::string_view key, const LineLabel& label)
{
    const Json* member = jsonMember(object, key);
    if (!member || member->is_null())
        return std::nullopt;
    return member->is_string() ? jsonStringToQString(*member) : V::optionalText(object, key, label.possessive());
}

// The position serves as sort order, as id suffix and as index into the returned list: the second
// ingredient of recipe R has the id "R_ing_1", though an error calls it "Ingredient #2".
QList<WrittenLine> writeIngredients(SqliteConnection& c, const Json& recipe, const QString& recipeId,
    const QString& owner)
{
    const Json& ingredients = V::requiredList(recipe, "ingredients", owner + QStringLiteral("'s"));
    QList<WrittenLine> written;
    written.reserve(qsizetype(ingredients.size()));
    qsizetype i = 0;
    for (const Json& element : ingredients) {
        const LineLabel line("Ingredient", i, owner);
        requireObject(element, line);
        // One name goes to both the row and the returned list, so links are matched against the
        // text that was stored.
        const QString name = boundedIngredientName(AssistantJsonText::trimmed(requiredText(element, "name", line)));
        auto row = IngredientsCompanion::insert(recipeId + QStringLiteral("_ing_") + QString::number(i), recipeId, i,
            name);
        // Read leniently, unlike the name: an amount sent as the number 2 becomes "2" instead of
        // stopping the import.
        row.amount = V::optString(element, "amount");
        row.unit = V::optString(element, "unit");
        row.notes = V::optString(element, "notes");
        c.insert(Ingredient::table(), row.toColumns(), InsertMode::Plain, [&] { return row.toString(); });
        written.append({row.id.value(), name});
        ++i;
    }
    return written;
}

// Numbered like the ingredients, but nothing is returned, since links start from ingredients only.
void writeSteps(SqliteConnection& c, const Json& recipe, const QString& recipeId, const QString& owner)
{
    const Json& steps = V::requiredList(recipe, "steps", owner + QStringLiteral("'s"));
    qsizetype j = 0;
    for (const Json& element : steps) {
        const LineLabel line("Step", j, owner);
        requireObject(element, line);
        auto row = StepsCompanion::insert(recipeId + QStringLiteral("_step_") + QString::number(j), recipeId, j,
            AssistantJsonText::trimmed(requiredText(element, "instruction", line)));
        // Minutes that are missing, negative or unreadable, such as "20 min", leave the duration
        // unset and the step is still written.
        if (const auto minutes = V::optMinutes(element, "durationMinutes"))
            row.durationMinutes = std::optional<qint64>(*minutes);
        // Not trimmed: only the exact marker makes a header step.
        row.notes = optionalText(element, "notes", line);
        c.insert(Step::table(), row.toColumns(), InsertMode::Plain, [&] { return row.toString(); });
        ++j;
    }
}

// None stays none, so an unknown time is not stored as 0.
std::optional<qint64> wide(const std::optional<int>& value)
{
    return value ? std::optional<qint64>(*value) : std::nullopt;
}

} // namespace

QStringList AssistantRecipeWriter::writeOn(SqliteConnection& c, const AssistantAnswer& answer,
    const QString& cookbookId, const QDateTime& now)
{
    // The same instant in UTC: a local time goes through the time-zone rules on every
    // conversion to seconds, three times a recipe.
    const QDateTime stamp = QDateTime::fromMSecsSinceEpoch(now.toMSecsSinceEpoch(), Qt::UTC);
    QStringList ids;
    ids.reserve(answer.recipes.size());
    // Keyed by the title exactly as sent; a later recipe of the same title takes the entry.
    QHash<QString, QString> idByTitle;
    // Keyed by recipe id, so two recipes of one title keep their own lines.
    QHash<QString, QList<WrittenLine>> linesOf;
    // Per main recipe, the first line of each folded name: a set may name thousands of lines,
    // and walking the lines for each name cost their product.
    QHash<QString, QHash<QString, qsizetype>> lineByNameOf;
    for (qsizetype index = 0; index < answer.recipes.size(); ++index) {
        const Json& recipe = answer.recipes.at(index);
        const QString owner = recipeOwner(index);
        // The raw title is kept for idByTitle and only the row gets the trimmed one: " Soup" is
        // stored as "Soup", but a set must say " Soup" to reach it.
        const QString title = V::requiredText(recipe, "title", owner + QStringLiteral("'s"));
        // A fresh id each time, so importing the same answer twice adds a second copy and
        // overwrites nothing.
        const QString id = QStringLiteral("ai_") + uuidV4();

        auto row = RecipesCompanion::insert(id, cookbookId, AssistantJsonText::trimmed(title));
        row.description = V::optString(recipe, "description");
        row.servings = V::optString(recipe, "servings");
        row.prepTimeMinutes = wide(V::optMinutes(recipe, "prepTimeMinutes"));
        row.cookTimeMinutes = wide(V::optMinutes(recipe, "cookTimeMinutes"));
        row.sourceUrl = V::optString(recipe, "sourceUrl");
        row.notes = V::optString(recipe, "notes");
        // "Starter" is stored as "appetizer", while a name the table lacks, such as "Tapas", is
        // stored as it came.
        row.courseId = V::resolveCourseId(V::optString(recipe, "course"));
        row.categoryId = V::resolveCategoryId(V::optString(recipe, "category"));
        // Rounded before the range check: 4.5 is stored as 5, and 7 as no rating.
        row.rating = wide(V::optRating(recipe, "rating"));
        row.createdAt = stamp;
        row.updatedAt = stamp;
        row.lastViewedAt = std::optional(stamp);
        c.insert(Recipe::table(), row.toColumns(), InsertMode::Plain, [&] { return row.toString(); });

        linesOf.insert(id, writeIngredients(c, recipe, id, owner));
        writeSteps(c, recipe, id, owner);
        ids.append(id);
        idByTitle.insert(title, id);
    }

    for (const AssistantLinkedSet& set : answer.linkedSets) {
        // Looks only among the recipes of this answer, not in the library, and skips a set whose
        // main title is not there.
        const auto main = idByTitle.constFind(set.mainTitle);
        if (main == idByTitle.cend())
            continue;
        // Each id in idByTitle also has an entry in linesOf, so this lookup adds nothing and the
        // reference stays valid through the set.
        const QList<WrittenLine>& lines = linesOf[*main];
        auto lineByName = lineByNameOf.find(*main);
        if (lineByName == lineByNameOf.end()) {
            QHash<QString, qsizetype> index;
            index.reserve(lines.size());
            for (qsizetype i = 0; i < lines.size(); ++i) {
                // With the lines "Salt", "Flour" and "salt" the index holds salt at 0 and flour at
                // 1; a link for salt goes to the first.
                const QString folded = lines[i].name.toLower();
                if (!index.contains(folded))
                    index.insert(folded, i);
            }
            // The index stays in the map, so another set with the same main recipe uses it again.
            lineByName = lineByNameOf.insert(*main, std::move(index));
        }
        for (const auto& [name, titles] : set.links) {
            const auto found = lineByName->constFind(name.toLower());
            if (found == lineByName->cend())
                continue;
            const WrittenLine* line = &lines[*found];
            for (const Json& title : titles) {
                // Reached only for names that matched an ingredient; titles under an unknown name
                // are passed over without a kind check.
                if (!title.is_string())
                    throw AssistantKindError(V::kindMessage(
                        QStringLiteral("A sub-recipe title in the links of \"%1\"").arg(name), QStringLiteral("a text"),
                        title));
                const auto linked = idByTitle.constFind(jsonStringToQString(title));
                if (linked == idByTitle.cend())
                    continue;
                const auto link = RecipeLinksCompanion::insert(*main, line->id, *linked);
                // The same ingredient and title can come up twice, in one list or in two sets; an
                // upsert lets the repeat through where a plain insert could be refused.
                c.upsert(RecipeLink::table(), link.toColumns(), nullptr, [&] { return link.toString(); });
            }
        }
    }
    return ids;
}

} // namespace quillmere
