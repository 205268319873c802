/*
 * Fills a test library through insert and update calls on the database, waiting for each one
 * before starting the next. Lines and links meet only through the id that lineId builds, so
 * addRecipe and link must be given the same recipe id and the same zero-based index.
 */
#include "support/wizard_library.h"

#include "support/await_task.h"

namespace quillmere::test {

namespace {

std::optional<QString> textOrNone(const char* text)
{
    // Only a null pointer means no value; an empty string is kept as text.
    return text ? std::optional(QString::fromUtf8(text)) : std::nullopt;
}

} // namespace

QString WizardLibrary::lineId(const QString& recipe, int index)
{
    return recipe + QStringLiteral("_ing_%1").arg(index);
}

void WizardLibrary::addRecipe(const QString& id, const QString& title, const std::vector<WizardLine>& lines)
{
    await(m_db.insert(RecipesCompanion::insert(id, QStringLiteral("starter"), title)));
    for (int i = 0; i < int(lines.size()); ++i) {
        // The index is both the id's suffix and the line's position.
        auto row = IngredientsCompanion::insert(lineId(id, i), id, i, QString::fromUtf8(lines[i].name));
        row.amount = textOrNone(lines[i].amount);
        row.unit = textOrNone(lines[i].unit);
        await(m_db.insert(row));
    }
}

void WizardLibrary::link(const QString& source, int index, const QString& linked, double scale)
{
    auto row = RecipeLinksCompanion::insert(source, lineId(source, index), linked);
    row.scale = scale;
    // One counter serves all recipes, so links are numbered in the order of the calls.
    row.sortOrder = m_nextLinkOrder++;
    await(m_db.insert(row));
}

void WizardLibrary::trash(const QString& id)
{
    RecipesCompanion values;
    values.deletedAt = std::optional(QDateTime::fromSecsSinceEpoch(1'700'000'000));
    await(m_db.update(values, QStringLiteral("id = ?"), {id}));
}

void WizardLibrary::addList(const QString& id, const QString& name, bool isDefault)
{
    auto row = ShoppingListsCompanion::insert(id, name);
    row.isDefault = isDefault;
    await(m_db.insert(row));
}

} // namespace quillmere::test
