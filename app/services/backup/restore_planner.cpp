/*
 * Turns a parsed backup into the rows and pictures a restore will write; it writes nothing itself
 * and knows the library only through an index read beforehand. It settles the receiving cookbooks,
 * then tags and custom entries, then recipes, then lists and meal plans; the order matters because
 * the earlier stages fill the id maps that later ones look up. A wrong shape or a missing required
 * value is thrown and becomes an error outcome in plan(), so the caller gets a whole plan or none.
 * A bad picture costs only that picture.
 */
#include "services/backup/restore_planner.h"

#include "services/images/image_paths.h"
#include "services/images/image_sniffer.h"
#include "utils/diagnostics.h"
#include "utils/iso8601.h"

#include <QHash>

namespace quillmere {

// A named part of the file's own namespace: the unity batch puts other files' helpers beside it.
namespace {
namespace planning {

// Thrown inside the planner only, turned into the outcome at its edge.
struct PlanStop {
    // True for a wrong structure, which plan() returns as ShapeError; false for a row with an
    // unusable value, returned as ContentError.
    bool shape;
    QString text;
};

[[noreturn]] void shapeStop(const QString& text)
{
    throw PlanStop{true, text};
}

[[noreturn]] void contentStop(const QString& text)
{
    throw PlanStop{false, text};
}

QString keyText(std::string_view key)
{
    return QString::fromUtf8(key.data(), qsizetype(key.size()));
}

// An id as the file writes it: text as it stands, a number as its digits, else `missing`.
QString idText(const Json& object, std::string_view key, const QString& missing)
{
    const Json* value = jsonMember(object, key);
    if (!value)
        return missing;
    if (value->is_string())
        return jsonStringValue(*value);
    if (value->is_number_integer())
        return QString::number(value->get<qint64>());
    return missing;
}

std::optional<QString> optText(const Json& object, std::string_view key)
{
    const Json* value = jsonMember(object, key);
    if (!value || !value->is_string())
        return std::nullopt;
    return jsonStringValue(*value);
}

// Takes whole numbers in either JSON form: 3 and 3.0 give 3, while 2.5, "3" and values out of
// range give none. Only run() refuses the file over that, for "version"; other callers use a
// default or leave the column empty.
std::optional<qint64> optInt(const Json& object, std::string_view key)
{
    const Json* value = jsonMember(object, key);
    if (!value || !value->is_number())
        return std::nullopt;
    if (value->is_number_float()) {
        const double real = value->get<double>();
        // NaN is the one value unequal to itself. The range test comes before the cast, which is
        // undefined for a double outside qint64; 9.0e15 lies below 2^53 (about 9.007e15), where
        // doubles hold every whole number exactly.
        if (real != real || real < -9.0e15 || real > 9.0e15 || qint64(real) != real)
            return std::nullopt;
        return qint64(real);
    }
    if (value->is_number_unsigned() && value->get<quint64>() > quint64(INT64_MAX))
        return std::nullopt;
    return value->get<qint64>();
}

bool optBool(const Json& object, std::string_view key)
{
    const Json* value = jsonMember(object, key);
    return value && value->is_boolean() && value->get<bool>();
}

QString requiredText(const Json& object, std::string_view key, const QString& where)
{
    const Json* value = jsonMember(object, key);
    if (!value || !value->is_string())
        contentStop(QStringLiteral("%1 has no text \"%2\"").arg(where, keyText(key)));
    return jsonStringValue(*value);
}

// The array under `key`: none when missing or null; anything else that is no array of objects
// is a wrong shape.
const Json* objectArray(const Json& object, std::string_view key, const QString& where)
{
    // Entries are checked here, so callers can read members of each item without testing its type
    // again. An empty list is returned as a list, not as null.
    const Json* value = jsonMember(object, key);
    if (!value || value->is_null())
        return nullptr;
    if (!value->is_array())
        shapeStop(QStringLiteral("\"%1\" of %2 is not a list").arg(keyText(key), where));
    for (const Json& item : *value) {
        if (!item.is_object())
            shapeStop(QStringLiteral("\"%1\" of %2 holds an entry that is not an object").arg(keyText(key), where));
    }
    return value;
}

QString lowerTrimmed(const QString& text)
{
    return text.trimmed().toLower();
}

// Maps each comma-separated piece through `map`; pieces it does not know stay.
std::optional<QString> remapPieces(const std::optional<QString>& stored, const QHash<QString, QString>& map)
{
    // Pieces are compared exactly, without trimming, and keep their order: with c1 mapped to
    // imported_cat_5_c1, "c1,c9" becomes "imported_cat_5_c1,c9".
    if (!stored || map.isEmpty())
        return stored;
    QStringList pieces = stored->split(QLatin1Char(','));
    for (QString& piece : pieces) {
        if (const auto found = map.constFind(piece); found != map.cend())
            piece = *found;
    }
    return pieces.join(QLatin1Char(','));
}

// Works through one document once, as run() moves the plan out. It refers to the document and
// inputs and keeps pointers into the document, so both must outlive it.
class Planning {
public:
    Planning(const Json& document, const RestorePlanner::Inputs& inputs) : m_doc(document), m_in(inputs)
    {
        // Grows with each new recipe id, while m_in.library.recipeIds keeps meaning "was here
        // before"; the duplicate check and recipeReference() need the latter.
        m_recipeIdsTaken = inputs.library.recipeIds;
        for (const RestoreLibraryIndex::CookbookRow& row : inputs.library.cookbooks)
            m_cookbooks.append(row);
    }

    RestorePlan run()
    {
        if (!m_doc.is_object())
            shapeStop(QStringLiteral("the file is not a JSON object"));
        int version = 1;
        if (const Json* value = jsonMember(m_doc, "version"); value && !value->is_null()) {
            const std::optional<qint64> whole = optInt(m_doc, "version");
            if (!whole)
                shapeStop(QStringLiteral("\"version\" is not a whole number"));
            // There are two readings: 2 and above count as version 2; 1, 0, negative or missing
            // count as version 1.
            version = *whole > 1 ? 2 : 1;
        }
        collectCookbooks(version);
        // Checks these sections before any row is planned, so a malformed later section is
        // reported ahead of a bad value in an earlier one. The results are fetched again below.
        for (const char* key : {"shoppingLists", "mealPlans", "tags", "customCategories", "customCourses"})
            objectArray(m_doc, key, QStringLiteral("the file"));

        // Receiving cookbooks first: the custom entries name them. Tags and custom entries
        // before the recipes that point at them.
        for (Source& source : m_sources)
            chooseCookbook(source);
        if (const Json* tags = objectArray(m_doc, "tags", QStringLiteral("the file")))
            planTags(*tags);
        if (const Json* rows = objectArray(m_doc, "customCategories", QStringLiteral("the file")))
            planCustom(*rows, m_in.library.categoryIdByLowerName, QStringLiteral("imported_cat_"), QStringLiteral("🏷️"),
                m_plan.categoryMap, m_plan.customCategories, QStringLiteral("custom category"));
        if (const Json* rows = objectArray(m_doc, "customCourses", QStringLiteral("the file")))
            planCustom(*rows, m_in.library.courseIdByLowerName, QStringLiteral("imported_course_"), QStringLiteral("🍽️"),
                m_plan.courseMap, m_plan.customCourses, QStringLiteral("custom course"));
        for (qsizetype i = 0; i < m_sources.size(); ++i)
            planRecipes(m_sources[i]);
        if (const Json* lists = objectArray(m_doc, "shoppingLists", QStringLiteral("the file")))
            planLists(*lists);
        if (const Json* meals = objectArray(m_doc, "mealPlans", QStringLiteral("the file")))
            planMeals(*meals);
        return std::move(m_plan);
    }

private:
    struct Source {
        const Json* part = nullptr; // the cookbook object
        const Json* recipes = nullptr; // may be null: none
        bool full = false; // description, cover and tag links come along
        QString receivingId;
        QString fileId;
    };

    // Reads two layouts: a "cookbooks" list whose entries hold their own recipes, or one
    // "cookbook" with its recipes beside it at the top of the document. The list wins when both
    // are there. With neither, the other sections are still planned.
    void collectCookbooks(int version)
    {
        const Json* cookbooks = jsonMember(m_doc, "cookbooks");
        if (cookbooks && !cookbooks->is_null()) {
            const Json* entries = objectArray(m_doc, "cookbooks", QStringLiteral("the file"));
            int at = 0;
            for (const Json& entry : *entries) {
                ++at;
                Source source;
                source.part = &entry;
                source.recipes = objectArray(entry, "recipes", QStringLiteral("cookbook %1").arg(at));
                // Version 1 leaves out descriptions, covers and tag links, but recipe and step
                // pictures are planned for either version. The single-cookbook layout keeps the
                // default false.
                source.full = version > 1;
                m_sources.append(source);
            }
        } else if (const Json* cookbook = jsonMember(m_doc, "cookbook"); cookbook && !cookbook->is_null()) {
            if (!cookbook->is_object())
                shapeStop(QStringLiteral("\"cookbook\" is not an object"));
            Source source;
            source.part = cookbook;
            source.recipes = objectArray(m_doc, "recipes", QStringLiteral("the file"));
            m_sources.append(source);
        }
        for (const Source& source : std::as_const(m_sources))
            m_plan.recipesInFile += source.recipes ? qint64(source.recipes->size()) : 0;
    }

    // Decides which cookbook receives the recipes. A live cookbook of the same name is reused only
    // while it has no live recipes; otherwise a new one is made, with " (imported)" added when the
    // name is in use. With a filled "Soups" here, "soups" from the file becomes "soups
    // (imported)".
    void chooseCookbook(Source& source)
    {
        const Json& part = *source.part;
        source.fileId = idText(part, "id", QStringLiteral("null"));
        QString name = jsonString(part, "name").trimmed();
        if (name.isEmpty())
            name = QStringLiteral("Imported Cookbook");
        const QString lower = name.toLower();
        RestoreLibraryIndex::CookbookRow* match = nullptr;
        for (RestoreLibraryIndex::CookbookRow& row : m_cookbooks) {
            if (!row.deleted && lowerTrimmed(row.name) == lower) {
                match = &row;
                break;
            }
        }
        const bool bringsRecipes = source.recipes && !source.recipes->empty();
        CookbooksCompanion written;
        const bool reused = match && !match->hasLiveRecipes;
        if (reused) {
            source.receivingId = match->id;
            // Once the file's recipes are to go in, the cookbook counts as filled, so a second one
            // of this name in the file is not merged into it.
            match->hasLiveRecipes = bringsRecipes;
            written.id = match->id;
        } else {
            source.receivingId = QStringLiteral("imported_") + QString::number(m_in.stamp());
            const QString stored = match ? name + QStringLiteral(" (imported)") : name;
            written = CookbooksCompanion::insert(source.receivingId, stored);
            written.createdAt = m_in.now;
            written.updatedAt = std::optional<QDateTime>(m_in.now);
            // Lets later cookbooks of the file match this one by name. Appending can move the rows
            // in memory, so `match` must not be read after this.
            m_cookbooks.append({source.receivingId, stored, false, bringsRecipes});
        }
        bool changed = false;
        if (source.full) {
            if (const std::optional<QString> description = optText(part, "description"); description && !description->isEmpty()) {
                written.description = description;
                changed = true;
            }
            // picture() stands left of the || so that it runs even when the description already
            // set `changed`. It returns true only for a path kept in the row; a cover still to be
            // written reaches the cookbook through the picture's targets and needs no update row.
            changed = picture(part, PlannedPicture::Row::Cookbook, source.receivingId,
                          source.receivingId + QStringLiteral("_cover.jpg"), QStringLiteral("cookbook cover"), &written)
                || changed;
        }
        if (!reused)
            m_plan.newCookbooks.append(written);
        else if (changed) {
            written.updatedAt = std::optional<QDateTime>(m_in.now);
            m_plan.cookbookUpdates.append(written);
        }
        if (!m_plan.cookbookMap.contains(source.fileId))
            m_plan.cookbookMap.insert(source.fileId, source.receivingId);
        ++m_plan.cookbooksImported;
        m_plan.lastCookbookId = source.receivingId;
    }

    // The id is looked at first, the name only when that id is taken here. Say the library has t1
    // "Quick" and t5 "Vegan": the file's t1 "Quick" maps to itself, a t1 "vegan" maps to t5, and a
    // t1 "Baking" gets a new id. A t9 unknown here is inserted as t9 whatever its name.
    void planTags(const Json& tags)
    {
        QSet<QString> insertedIds;
        // A made id must not be one the file brings as well.
        QSet<QString> fileIds;
        for (const Json& entry : tags)
            fileIds.insert(idText(entry, "id", QString()));
        int at = 0;
        for (const Json& entry : tags) {
            ++at;
            const QString where = QStringLiteral("tag %1").arg(at);
            const QString id = requiredText(entry, "id", where);
            const QString name = requiredText(entry, "name", where);
            if (insertedIds.contains(id))
                continue;
            QString target = id;
            if (const auto here = m_in.library.tagNameById.constFind(id); here != m_in.library.tagNameById.cend()) {
                if (*here == name) {
                    m_plan.tagMap.insert(id, id);
                    continue;
                }
                // The id means another tag here: link the one of this name, or a new one.
                if (const auto same = m_in.library.tagIdByLowerName.constFind(name.toLower());
                    same != m_in.library.tagIdByLowerName.cend()) {
                    m_plan.tagMap.insert(id, *same);
                    continue;
                }
                target = QStringLiteral("tag_") + QString::number(m_in.stamp());
                if (fileIds.contains(target) || m_in.library.tagNameById.contains(target) || insertedIds.contains(target))
                    target = QStringLiteral("tag_") + m_in.uuid();
            }
            TagsCompanion row = TagsCompanion::insert(target, name);
            row.color = optText(entry, "color");
            row.icon = optText(entry, "icon");
            row.sortOrder = optInt(entry, "sortOrder").value_or(0);
            row.isBuiltIn = optBool(entry, "isBuiltIn");
            row.createdAt = m_in.now;
            m_plan.tags.append(row);
            // Both ids are recorded: the file's, so that a repeat of it is skipped, and the new
            // one, so that no later stamped id equals it.
            insertedIds.insert(id);
            insertedIds.insert(target);
            m_plan.tagMap.insert(id, target);
            ++m_plan.tagsImported;
        }
    }

    // Plans custom categories and courses alike. An entry whose name the library already has,
    // ignoring case, writes no row; its file id is mapped to the row here, so the file's recipes
    // follow it.
    template <typename Companion>
    void planCustom(const Json& rows, const QHash<QString, QString>& taken, const QString& prefix,
        const QString& defaultEmoji, QHash<QString, QString>& map, QList<Companion>& out, const QString& what)
    {
        // One stamp serves the whole section and the file's id tells its entries apart: stamp 1700
        // and id c3 give imported_cat_1700_c3.
        const qint64 stamp = rows.empty() ? 0 : m_in.stamp();
        int at = 0;
        for (const Json& entry : rows) {
            ++at;
            const QString name = requiredText(entry, "name", QStringLiteral("%1 %2").arg(what).arg(at));
            const QString fileId = idText(entry, "id", QStringLiteral("null"));
            if (const auto existing = taken.constFind(name.toLower()); existing != taken.cend()) {
                if (!map.contains(fileId))
                    map.insert(fileId, *existing);
                continue;
            }
            QString id = prefix + QString::number(stamp) + QLatin1Char('_') + fileId;
            // Two entries of one id in the file.
            if (m_customIds.contains(id))
                id = prefix + QString::number(stamp) + QLatin1Char('_') + m_in.uuid();
            m_customIds.insert(id);
            // The file's own cookbooks come first, because the same id may stand for another
            // cookbook here: b1 received as imported_1700 must give imported_1700. Next comes a
            // live library cookbook with that id, and last the id "starter".
            const QString fileCookbook = idText(entry, "cookbookId", QString());
            QString cookbook = QStringLiteral("starter");
            if (const auto mapped = m_plan.cookbookMap.constFind(fileCookbook); mapped != m_plan.cookbookMap.cend())
                cookbook = *mapped;
            else if (cookbookExistsHere(fileCookbook))
                cookbook = fileCookbook;
            Companion row = Companion::insert(id, cookbook, name);
            row.emoji = optText(entry, "emoji").value_or(defaultEmoji);
            row.sortOrder = optInt(entry, "sortOrder").value_or(0);
            row.createdAt = m_in.now;
            out.append(row);
            if (!map.contains(fileId))
                map.insert(fileId, id);
        }
    }

    bool cookbookExistsHere(const QString& id) const
    {
        if (id.isEmpty())
            return false;
        // Looks at the library as it was before the run; cookbooks this run makes are found
        // through cookbookMap.
        for (const RestoreLibraryIndex::CookbookRow& row : m_in.library.cookbooks) {
            if (row.id == id && !row.deleted)
                return true;
        }
        return false;
    }

    // Goes over one cookbook twice: first to plan the recipes and fill both maps, then to resolve
    // links, since a link may name a recipe further down the list.
    void planRecipes(const Source& source)
    {
        QHash<QString, QString> recipeMap;
        QHash<QString, QString> ingredientMap;
        QList<QPair<const Json*, QString>> written; // entries with their new id, for the links
        if (source.recipes) {
            int at = 0;
            for (const Json& entry : *source.recipes) {
                ++at;
                const QString where = QStringLiteral("recipe %1").arg(at);
                const QString oldId = idText(entry, "id", QString());
                // Only ids starting with "default_" can count as the same recipe, even when the
                // library's copy is in the trash. Every other recipe is added under a new id, so
                // restoring a file twice adds those recipes twice.
                if (oldId.startsWith(QLatin1String("default_")) && m_in.library.recipeIds.contains(oldId)) {
                    ++m_plan.duplicates;
                    // Mapped to itself so links, lists and meal plans can still point at the
                    // recipe here. It stays out of `written`, so its own links are not planned.
                    recipeMap.insert(oldId, oldId);
                    if (!m_recipeMapAll.contains(oldId))
                        m_recipeMapAll.insert(oldId, oldId);
                    continue;
                }
                const QString newId = newRecipeId(source.receivingId, oldId);
                // When two recipes of a cookbook share an id, links go to the later one, because
                // insert() replaces; m_recipeMapAll keeps the first for lists and meal plans.
                recipeMap.insert(oldId, newId);
                if (!m_recipeMapAll.contains(oldId))
                    m_recipeMapAll.insert(oldId, newId);
                m_plan.recipes.append(recipe(entry, newId, source, where, ingredientMap));
                written.append({&entry, newId});
                ++m_plan.recipesImported;
            }
        }
        // Links within this cookbook of the file; one per (source, ingredient, linked), the
        // later one winning as an upsert would.
        QHash<QString, qsizetype> linkAt;
        for (const auto& [entry, newId] : std::as_const(written)) {
            const Json* links = objectArray(*entry, "recipeLinks", QStringLiteral("a recipe"));
            if (!links)
                continue;
            for (const Json& link : *links) {
                const auto ingredient = ingredientMap.constFind(idText(link, "ingredientId", QString()));
                const auto linked = recipeMap.constFind(idText(link, "linkedRecipeId", QString()));
                // A link with an unknown end is dropped; it does not refuse the file.
                if (ingredient == ingredientMap.cend() || linked == recipeMap.cend())
                    continue;
                RecipeLinksCompanion row = RecipeLinksCompanion::insert(newId, *ingredient, *linked);
                const Json* scale = jsonMember(link, "scale");
                row.scale = scale && scale->is_number() ? scale->get<double>() : 1.0;
                row.sortOrder = optInt(link, "sortOrder").value_or(0);
                row.createdAt = m_in.now;
                // The zero character keeps the joined ids apart: without it "a" + "bc" and "ab" +
                // "c" would make one key.
                const QString key = newId + QChar(0) + *ingredient + QChar(0) + *linked;
                if (const auto seen = linkAt.constFind(key); seen != linkAt.cend())
                    m_plan.links[*seen] = row;
                else {
                    linkAt.insert(key, m_plan.links.size());
                    m_plan.links.append(row);
                }
            }
        }
        // Added even for a cookbook without recipes, so index i of both lists belongs to cookbook
        // i of the file.
        m_plan.recipeMaps.append(recipeMap);
        m_plan.ingredientMaps.append(ingredientMap);
    }

    // Joins the receiving cookbook and the old id: imported_1700 and r1 give imported_1700_r1. An
    // empty old id, a character outside isPlainId() or an id in use switches to a uuid tail.
    // Ingredient ids, step ids and names of base64 pictures are built on the result.
    QString newRecipeId(const QString& receiving, const QString& oldId)
    {
        QString id = receiving + QLatin1Char('_') + oldId;
        if (oldId.isEmpty() || !RestorePlanner::isPlainId(id) || m_recipeIdsTaken.contains(id))
            id = receiving + QLatin1Char('_') + m_in.uuid();
        m_recipeIdsTaken.insert(id);
        return id;
    }

    // Title, ingredient names and step instructions are required and refuse the whole file when
    // missing. The tag, category and course maps must be filled before this is called.
    PlannedRecipe recipe(const Json& entry, const QString& newId, const Source& source, const QString& where,
        QHash<QString, QString>& ingredientMap)
    {
        PlannedRecipe out;
        RecipesCompanion row = RecipesCompanion::insert(newId, source.receivingId, requiredText(entry, "title", where));
        row.description = optText(entry, "description");
        row.servings = optText(entry, "servings");
        row.prepTimeMinutes = optInt(entry, "prepTimeMinutes");
        row.cookTimeMinutes = optInt(entry, "cookTimeMinutes");
        row.sourceUrl = optText(entry, "sourceUrl");
        row.categoryId = remapPieces(optText(entry, "categoryId"), m_plan.categoryMap);
        row.courseId = remapPieces(optText(entry, "courseId"), m_plan.courseMap);
        row.notes = optText(entry, "notes");
        row.nutritionJson = optText(entry, "nutritionJson");
        row.rating = std::optional<qint64>(optInt(entry, "rating").value_or(0));
        row.isFavorite = optBool(entry, "isFavorite");
        // The pin is not restored, whatever the file says.
        row.isPinned = false;
        row.lastViewedAt = std::optional<QDateTime>(m_in.now);
        const std::optional<QString> created = optText(entry, "createdAt");
        const std::optional<QDateTime> parsed = created ? parseIso8601(*created) : std::nullopt;
        // A date that does not read falls back to now, unlike a meal plan's date, which refuses
        // the file.
        row.createdAt = parsed && parsed->isValid() ? *parsed : m_in.now;
        row.updatedAt = m_in.now;
        // Must come before the row is copied into `out`, since a kept path is set on `row` itself.
        // The result is not needed: a recipe is written either way.
        picture(entry, PlannedPicture::Row::Recipe, newId, newId + QStringLiteral(".jpg"), QStringLiteral("recipe image"),
            &row);
        out.recipe = row;

        if (const Json* ingredients = objectArray(entry, "ingredients", where)) {
            // Child ids follow the place in the list, not the file's ids or sortOrder, which may
            // repeat: the first ingredient of imported_1700_r1 is imported_1700_r1_ing_0.
            qint64 position = 0;
            for (const Json& item : *ingredients) {
                const QString id = newId + QStringLiteral("_ing_") + QString::number(position);
                IngredientsCompanion ingredient = IngredientsCompanion::insert(id, newId,
                    optInt(item, "sortOrder").value_or(0),
                    requiredText(item, "name", QStringLiteral("ingredient %1 of %2").arg(position + 1).arg(where)));
                ingredient.amount = optText(item, "amount");
                ingredient.unit = optText(item, "unit");
                ingredient.notes = optText(item, "notes");
                if (const std::optional<QString> old = optText(item, "id"); old && !old->isEmpty())
                    ingredientMap.insert(*old, id);
                out.ingredients.append(ingredient);
                ++position;
            }
        }
        if (const Json* steps = objectArray(entry, "steps", where)) {
            qint64 position = 0;
            for (const Json& item : *steps) {
                const QString id = newId + QStringLiteral("_step_") + QString::number(position);
                StepsCompanion step = StepsCompanion::insert(id, newId, optInt(item, "sortOrder").value_or(0),
                    requiredText(item, "instruction", QStringLiteral("step %1 of %2").arg(position + 1).arg(where)));
                step.durationMinutes = optInt(item, "durationMinutes");
                step.notes = optText(item, "notes");
                picture(item, PlannedPicture::Row::Step, id,
                    newId + QStringLiteral("_step_") + QString::number(position) + QStringLiteral(".jpg"),
                    QStringLiteral("step image"), &step);
                out.steps.append(step);
                ++position;
            }
        }
        if (source.full) {
            // A tagIds that is not a list, and entries in it that are not text, are passed over
            // without refusing the file.
            const Json* tagIds = jsonMember(entry, "tagIds");
            QSet<QString> linked;
            if (tagIds && tagIds->is_array()) {
                for (const Json& value : *tagIds) {
                    if (!value.is_string())
                        continue;
                    const QString old = jsonStringValue(value);
                    QString tag;
                    // The map goes first because an id of the file may belong to a different tag
                    // here. Ids known to neither are dropped.
                    if (const auto mapped = m_plan.tagMap.constFind(old); mapped != m_plan.tagMap.cend())
                        tag = *mapped;
                    else if (m_in.library.tagNameById.contains(old))
                        tag = old;
                    // Two old tags can map to one tag here, such as t1 and t2 both matched by name
                    // to t5; the set keeps that to one link.
                    if (tag.isEmpty() || linked.contains(tag))
                        continue;
                    linked.insert(tag);
                    out.tags.append(RecipeTagsCompanion::insert(newId, tag));
                }
            }
        }
        return out;
    }

    // The row's picture: a path kept as it stands, an archive entry or base64 text to write.
    // True when the row got one.
    template <typename Companion>
    bool picture(const Json& object, PlannedPicture::Row row, const QString& rowId, const QString& base64Name,
        const QString& what, Companion* written)
    {
        // Tried in this order: an archive entry, a path that may be kept, then base64 text. A path
        // that passes neither test falls through to the base64 text.
        if (const std::optional<QString> path = optText(object, "imagePath"); path && !path->isEmpty()) {
            if (m_in.pictureEntries.contains(*path)) {
                addEntryPicture(*path, {row, rowId});
                // False because nothing was set on the row; the picture names the row in its
                // targets instead.
                return false;
            }
            if (m_in.mayKeepLocalPicture && m_in.mayKeepLocalPicture(*path)) {
                written->imagePath = std::optional<QString>(*path);
                return true;
            }
        }
        const Json* base64 = jsonMember(object, "imageBase64");
        if (!base64 || !base64->is_string() || base64->get_ref<const std::string&>().empty())
            return false;
        const std::string& text = base64->get_ref<const std::string&>();
        // Judged by text length, so a far too large picture is turned away before decoding. Base64
        // spends 4 characters on 3 bytes: 20 MiB (20971520 bytes) take 27962028 characters, and
        // the 8 leave room for the last padded group.
        if (qint64(text.size()) > RestorePlanner::kMaxPictureBytes / 3 * 4 + 8) {
            logLine(u"Import", QStringLiteral("Failed to decode/save %1: larger than 20 MiB").arg(what));
            return false;
        }
        // fromRawData() wraps the document's text without copying it. Decoding fails on a bad
        // character rather than skipping it, so damaged text gives no picture instead of altered
        // bytes.
        const auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromRawData(text.data(), qsizetype(text.size())),
            QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded || !RestorePlanner::isAcceptedPicture(*decoded)) {
            logLine(u"Import", QStringLiteral("Failed to decode/save %1: not a JPEG, PNG, GIF or WebP picture").arg(what));
            return false;
        }
        PlannedPicture picture;
        picture.bytes = *decoded;
        // The name is built from ids, some of them out of the file, so one that does not pass as a
        // file name is replaced by a uuid.
        picture.fileName = isSafeDownloadFileName(base64Name) ? base64Name : m_in.uuid() + QStringLiteral(".jpg");
        picture.targets.append({row, rowId});
        m_plan.pictures.append(picture);
        return false;
    }

    // Rows that name the same entry share one planned picture; each further row is only added to
    // its targets.
    void addEntryPicture(const QString& entry, PlannedPicture::Target target)
    {
        if (const auto at = m_entryPicture.constFind(entry); at != m_entryPicture.cend()) {
            m_plan.pictures[*at].targets.append(target);
            return;
        }
        QString rest = entry;
        // Drops every "images/" in the path: images/recipes/a.jpg becomes recipes/a.jpg, giving
        // folder recipes and name a.jpg. Without a slash, lastIndexOf() returns -1 and mid(0)
        // takes the whole rest.
        rest.replace(QStringLiteral("images/"), QString());
        const qsizetype slash = rest.lastIndexOf(QLatin1Char('/'));
        const QString folder = slash < 0 ? QString() : rest.left(slash);
        const QString last = rest.mid(slash + 1);
        PlannedPicture picture;
        picture.entry = entry;
        // The archive's path can choose between these two folders only; any other, nested ones
        // included, becomes the empty folder.
        picture.folder = folder == QLatin1String("cookbooks") || folder == QLatin1String("recipes") ? folder : QString();
        picture.fileName = isSafeDownloadFileName(last) ? last : m_in.uuid() + QStringLiteral(".jpg");
        picture.targets.append(target);
        m_entryPicture.insert(entry, m_plan.pictures.size());
        m_plan.pictures.append(picture);
    }

    // Finds the recipe a list item or meal plan points at: the file's own recipes first, then one
    // already in the library. An unknown id gives no reference, and the item or meal is still
    // planned.
    std::optional<QString> recipeReference(const std::optional<QString>& old) const
    {
        if (!old)
            return std::nullopt;
        if (const auto mapped = m_recipeMapAll.constFind(*old); mapped != m_recipeMapAll.cend())
            return *mapped;
        if (m_in.library.recipeIds.contains(*old))
            return old;
        return std::nullopt;
    }

    void planLists(const Json& lists)
    {
        // Holds the names of live lists and of those planned so far. A list is not merged into one
        // of the same name: with "Weekly" here, the file's "weekly" becomes "weekly (imported)".
        QSet<QString> taken;
        for (const QString& name : m_in.library.liveListNames)
            taken.insert(lowerTrimmed(name));
        qint64 position = 0;
        for (const Json& entry : lists) {
            QString name = jsonString(entry, "name").trimmed();
            if (name.isEmpty())
                name = QStringLiteral("Imported List");
            if (taken.contains(name.toLower()))
                name += QStringLiteral(" (imported)");
            taken.insert(name.toLower());
            const QString id = QStringLiteral("imported_list_%1_%2").arg(m_in.stamp()).arg(position);
            ShoppingListsCompanion list = ShoppingListsCompanion::insert(id, name);
            list.color = optText(entry, "color");
            // A restored list does not become the default, whatever the file says.
            list.isDefault = false;
            list.createdAt = m_in.now;
            list.updatedAt = m_in.now;
            m_plan.lists.append(list);
            if (const Json* items = objectArray(entry, "items", QStringLiteral("shopping list %1").arg(position + 1))) {
                qint64 at = 0;
                for (const Json& item : *items) {
                    ShoppingListItemsCompanion row = ShoppingListItemsCompanion::insert(
                        id + QStringLiteral("_item_") + QString::number(at), id,
                        requiredText(item, "name",
                            QStringLiteral("item %1 of shopping list %2").arg(at + 1).arg(position + 1)));
                    row.quantity = optText(item, "quantity");
                    row.unit = optText(item, "unit");
                    row.shoppingCategoryId = optText(item, "shoppingCategoryId");
                    row.note = optText(item, "note");
                    row.recipeId = recipeReference(optText(item, "recipeId"));
                    row.isChecked = optBool(item, "isChecked");
                    row.isFavorite = optBool(item, "isFavorite");
                    // Without a sortOrder the place in the file decides.
                    row.sortOrder = optInt(item, "sortOrder").value_or(at);
                    row.useCount = 0;
                    row.createdAt = m_in.now;
                    row.updatedAt = m_in.now;
                    m_plan.items.append(row);
                    ++at;
                }
            }
            ++m_plan.listsImported;
            ++position;
        }
    }

    void planMeals(const Json& meals)
    {
        if (meals.empty())
            return;
        const qint64 stamp = m_in.stamp();
        qint64 position = 0;
        for (const Json& entry : meals) {
            const QString where = QStringLiteral("meal plan %1").arg(position + 1);
            const QString dateText = requiredText(entry, "date", where);
            const std::optional<QDateTime> date = parseIso8601(dateText);
            // The date is required, so an unreadable one refuses the file; at most 40 characters
            // of it go into the message.
            if (!date || !date->isValid())
                contentStop(QStringLiteral("%1 has a date that does not read: %2").arg(where, dateText.left(40)));
            MealPlansCompanion row = MealPlansCompanion::insert(
                QStringLiteral("imported_mp_%1_%2").arg(stamp).arg(position), *date);
            // A missing time is fine, but a text that does not read as one refuses the file rather
            // than being dropped.
            if (const std::optional<QString> timeText = optText(entry, "time")) {
                const std::optional<QDateTime> time = parseIso8601(*timeText);
                if (!time || !time->isValid())
                    contentStop(QStringLiteral("%1 has a time that does not read: %2").arg(where, timeText->left(40)));
                row.time = std::optional<QDateTime>(*time);
            }
            row.name = optText(entry, "name");
            row.customMeal = optText(entry, "customMeal");
            row.recipeId = recipeReference(optText(entry, "recipeId"));
            row.notes = optText(entry, "notes");
            row.mealType = optText(entry, "mealType").value_or(QStringLiteral("Dinner"));
            row.alertEnabled = optBool(entry, "alertEnabled");
            // Starts as not sent, whatever the file says; the card colour is likewise not taken
            // over.
            row.alertSent = false;
            row.cardColor = std::optional<QString>();
            row.createdAt = m_in.now;
            row.updatedAt = m_in.now;
            m_plan.mealPlans.append(row);
            ++m_plan.mealPlansImported;
            ++position;
        }
    }

    const Json& m_doc;
    const RestorePlanner::Inputs& m_in;
    RestorePlan m_plan;
    QList<Source> m_sources;
    // A working copy: chooseCookbook() adds new cookbooks and marks filled ones, leaving the index
    // untouched.
    QList<RestoreLibraryIndex::CookbookRow> m_cookbooks;
    QSet<QString> m_recipeIdsTaken;
    // Old recipe id to its id here, over the whole file: the first cookbook naming it wins.
    QHash<QString, QString> m_recipeMapAll;
    // Archive entry to its index in m_plan.pictures, which holds because pictures are only
    // appended.
    QHash<QString, qsizetype> m_entryPicture;
    // Shared by categories and courses, whose differing prefixes keep them apart.
    QSet<QString> m_customIds;
};

} // namespace planning
} // namespace

bool RestorePlanner::isAcceptedPicture(QByteArrayView bytes)
{
    return bytes.size() <= kMaxPictureBytes && sniffImageMime(bytes).has_value();
}

// ASCII letters, digits, underscore and hyphen only: r-1 passes, while r/1, r.1 and an empty id
// fail.
bool RestorePlanner::isPlainId(QStringView id)
{
    if (id.isEmpty())
        return false;
    for (const QChar c : id) {
        const char16_t u = c.unicode();
        if (!((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_' || u == '-'))
            return false;
    }
    return true;
}

// Each call uses a fresh Planning, so nothing carries over, and a stop discards the half-built
// plan with it. Only PlanStop is caught; other exceptions reach the caller.
RestorePlanner::Outcome RestorePlanner::plan(const Json& document, const Inputs& inputs)
{
    try {
        planning::Planning planning(document, inputs);
        return planning.run();
    } catch (const planning::PlanStop& stop) {
        if (stop.shape)
            return ShapeError{stop.text};
        return ContentError{stop.text};
    }
}

} // namespace quillmere
