/*
 * Serialises the library in the database into one JSON text. envelope loads the recipes and their
 * child rows first, groups the children by recipe id and nests them in each recipe, together with
 * its picture as Base64 from encodePicture. The other tables are streamed row by row through
 * writeTable, each with its own row function. All of them write through one BundleOut over one
 * JsonTextWriter, so the order of calls is the order of the text, and each begin must meet its
 * end.
 */
#include "services/transfer/transfer_bundle_writer.h"

#include "database/schema_rows.h"
#include "database/sqlite_connection.h"
#include "services/images/image_sniffer.h"
#include "utils/iso8601.h"
#include "utils/json_text_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace quillmere {

namespace {

// Members written by name with the bundle's rules for null and time values.
class BundleOut {
public:
    // Keeps a reference only; the writer must outlive this object.
    explicit BundleOut(JsonTextWriter& out) : m_out(out) {}

    void text(const char* name, const QString& value)
    {
        m_out.key(name);
        m_out.string(value);
    }
    // An absent text becomes null while an empty one stays "", so a reader can tell the two apart.
    void text(const char* name, const std::optional<QString>& value)
    {
        m_out.key(name);
        if (value)
            m_out.string(*value);
        else
            m_out.null();
    }
    void integer(const char* name, qint64 value)
    {
        m_out.key(name);
        m_out.integer(value);
    }
    void integer(const char* name, const std::optional<qint64>& value)
    {
        m_out.key(name);
        if (value)
            m_out.integer(*value);
        else
            m_out.null();
    }
    void flag(const char* name, bool value)
    {
        m_out.key(name);
        m_out.boolean(value);
    }
    // An invalid time is written as null, because it has no ISO text.
    void time(const char* name, const QDateTime& value)
    {
        m_out.key(name);
        if (value.isValid())
            m_out.string(formatIso8601Utc(value));
        else
            m_out.null();
    }
    // An absent value turns into a default QDateTime, which is invalid, so the overload above
    // writes null for it too.
    void time(const char* name, const std::optional<QDateTime>& value) { time(name, value.value_or(QDateTime())); }

    // For opening and closing objects and arrays, and for values that have no named helper here.
    JsonTextWriter& writer() { return m_out; }

private:
    JsonTextWriter& m_out;
};

// `member` picks the field that holds the recipe id. Rows keep their query order within a group:
// (r1, a), (r2, b), (r1, c) gives r1 the rows a, c and r2 the row b. The list is taken by value so
// its rows can be moved out.
template <typename Row>
QHash<QString, QList<Row>> groupedByRecipe(QList<Row> rows, QString Row::*member)
{
    QHash<QString, QList<Row>> grouped;
    for (Row& row : rows)
        grouped[row.*member].append(std::move(row));
    return grouped;
}

void writeIngredient(BundleOut& out, const Ingredient& row)
{
    out.writer().beginObject();
    out.text("id", row.id);
    out.text("recipeId", row.recipeId);
    out.integer("sortOrder", row.sortOrder);
    out.text("amount", row.amount);
    out.text("unit", row.unit);
    out.text("name", row.name);
    out.text("notes", row.notes);
    out.writer().endObject();
}

// The notes follow the duration: a heading step is a step whose notes mark it so.
void writeStep(BundleOut& out, const Step& row)
{
    out.writer().beginObject();
    out.text("id", row.id);
    out.text("recipeId", row.recipeId);
    out.integer("sortOrder", row.sortOrder);
    out.text("instruction", row.instruction);
    out.integer("durationMinutes", row.durationMinutes);
    out.text("notes", row.notes);
    out.text("imagePath", row.imagePath);
    out.writer().endObject();
}

void writeLink(BundleOut& out, const RecipeLink& row)
{
    out.writer().beginObject();
    out.text("sourceRecipeId", row.sourceRecipeId);
    out.text("ingredientId", row.ingredientId);
    out.text("linkedRecipeId", row.linkedRecipeId);
    // Written through the writer itself, since BundleOut has no helper for real numbers.
    out.writer().key("scale");
    out.writer().real(row.scale);
    out.integer("sortOrder", row.sortOrder);
    out.time("createdAt", row.createdAt);
    out.writer().endObject();
}

void writeCookbook(BundleOut& out, const Cookbook& row)
{
    out.writer().beginObject();
    out.text("id", row.id);
    out.text("name", row.name);
    out.text("description", row.description);
    out.text("imagePath", row.imagePath);
    out.time("createdAt", row.createdAt);
    out.time("updatedAt", row.updatedAt);
    out.writer().endObject();
}

void writeCategory(BundleOut& out, const Category& row)
{
    out.writer().beginObject();
    out.text("id", row.id);
    out.text("name", row.name);
    out.integer("sortOrder", row.sortOrder);
    out.flag("isDefault", row.isDefault);
    out.flag("isHidden", row.isHidden);
    out.time("createdAt", row.createdAt);
    out.writer().endObject();
}

// Custom categories and custom courses share their columns.
template <typename Row>
void writeCustomTaxonomy(BundleOut& out, const Row& row)
{
    out.writer().beginObject();
    out.text("id", row.id);
    out.text("cookbookId", row.cookbookId);
    out.text("name", row.name);
    out.text("emoji", row.emoji);
    out.integer("sortOrder", row.sortOrder);
    out.time("createdAt", row.createdAt);
    out.writer().endObject();
}

void writeTag(BundleOut& out, const Tag& row)
{
    out.writer().beginObject();
    out.text("id", row.id);
    out.text("name", row.name);
    out.text("color", row.color);
    out.text("icon", row.icon);
    out.integer("sortOrder", row.sortOrder);
    out.flag("isBuiltIn", row.isBuiltIn);
    out.time("createdAt", row.createdAt);
    out.writer().endObject();
}

void writeMealPlan(BundleOut& out, const MealPlan& row)
{
    out.writer().beginObject();
    out.text("id", row.id);
    out.time("date", row.date);
    // Goes through the same helper as the date, so it is either full UTC ISO text or null.
    out.time("time", row.time);
    out.text("name", row.name);
    out.text("mealType", row.mealType);
    out.text("customMeal", row.customMeal);
    out.text("recipeId", row.recipeId);
    out.text("notes", row.notes);
    out.flag("alertEnabled", row.alertEnabled);
    out.flag("alertSent", row.alertSent);
    out.time("createdAt", row.createdAt);
    out.time("updatedAt", row.updatedAt);
    out.writer().endObject();
}

void writeShoppingList(BundleOut& out, const ShoppingList& row)
{
    out.writer().beginObject();
    out.text("id", row.id);
    out.text("name", row.name);
    out.text("color", row.color);
    out.flag("isDefault", row.isDefault);
    out.time("createdAt", row.createdAt);
    out.time("updatedAt", row.updatedAt);
    out.writer().endObject();
}

void writeShoppingListItem(BundleOut& out, const ShoppingListItem& row)
{
    out.writer().beginObject();
    out.text("id", row.id);
    out.text("listId", row.listId);
    out.text("name", row.name);
    out.text("quantity", row.quantity);
    out.text("unit", row.unit);
    out.text("shoppingCategoryId", row.shoppingCategoryId);
    out.flag("isChecked", row.isChecked);
    out.flag("isFavorite", row.isFavorite);
    out.integer("useCount", row.useCount);
    out.text("note", row.note);
    out.integer("sortOrder", row.sortOrder);
    out.text("recipeId", row.recipeId);
    out.time("createdAt", row.createdAt);
    out.time("updatedAt", row.updatedAt);
    out.writer().endObject();
}

void writeShoppingCategory(BundleOut& out, const ShoppingCategory& row)
{
    out.writer().beginObject();
    out.text("id", row.id);
    out.text("name", row.name);
    out.text("iconName", row.iconName);
    out.integer("sortOrder", row.sortOrder);
    out.flag("isDefault", row.isDefault);
    out.flag("isHidden", row.isHidden);
    out.time("createdAt", row.createdAt);
    out.writer().endObject();
}

// Every row of one table in table order, each as its object, as the member `name`.
template <typename Row, typename Write>
void writeTable(BundleOut& out, SqliteConnection& connection, const char* name, const char* table, Write write)
{
    // `name` is the JSON member and `table` the SQL table; they differ for names such as
    // "mealPlans" and "meal_plans". The table name is put into the SQL text, as an identifier
    // cannot be bound as a parameter, so pass literals only.
    out.writer().key(name);
    out.writer().beginArray();
    connection.forEachRow(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(table)), {},
        [&, indexes = std::optional<typename Row::Indexes>()](const ResultRow& row) mutable {
            // The column positions are looked up on the first row and reused for the rest. The
            // lambda is mutable because it keeps them between rows. An empty table never gets here
            // and is written as [].
            if (!indexes)
                indexes = Row::indexesIn(*row.columns());
            write(out, Row::fromRow(row, *indexes));
        });
    out.writer().endArray();
}

} // namespace

// canonicalFilePath resolves links and gives an empty text for a folder that does not exist. The
// root is fixed here, so an images folder created later is not noticed by this writer.
TransferBundleWriter::TransferBundleWriter(QString documentsFolder)
    : m_picturesRoot(QFileInfo(QDir(documentsFolder).filePath(QStringLiteral("images"))).canonicalFilePath())
{
}

// Returns the file's bytes as Base64, or nothing when the path is absent, lies outside the
// pictures folder, or names a file that is too large, unreadable or no recognised image. These
// cases are not told apart, and the caller writes null for each of them.
std::optional<QByteArray> TransferBundleWriter::encodePicture(const std::optional<QString>& path) const
{
    // An empty root has to stop here: the prefix test below would otherwise shrink to "/" and
    // accept any absolute path.
    if (!path || path->isEmpty() || m_picturesRoot.isEmpty())
        return std::nullopt;
    const QFileInfo info(*path);
    if (!info.isFile())
        return std::nullopt;
    // Links and ".." are resolved before the folder test, so it judges where the file really lies
    // and not how its path is spelled.
    const QString real = info.canonicalFilePath();
    // The added slash makes the match end at a folder name: with the root /d/images, the file
    // /d/images/a.png passes and /d/images2/a.png does not. The size is checked before reading, so
    // an oversized file is not loaded.
    if (real.isEmpty() || !real.startsWith(m_picturesRoot + QLatin1Char('/')) || QFileInfo(real).size() > kMaxPictureBytes)
        return std::nullopt;
    QFile file(real);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Read one byte past the cap: a file that grew since it was measured is still refused.
    const QByteArray bytes = file.read(kMaxPictureBytes + 1);
    // A size above the cap means the extra byte was there. The type is judged from the content,
    // whatever the file's extension says.
    if (file.error() != QFileDevice::NoError || bytes.size() > kMaxPictureBytes || !sniffImageMime(bytes))
        return std::nullopt;
    // Base64 turns every 3 bytes into 4 characters, so an embedded picture takes about a third
    // more room than its file.
    return bytes.toBase64();
}

// Produces the whole text in memory. The recipes and their four child tables are held as rows
// until the end, so memory grows with the library and its pictures.
QByteArray TransferBundleWriter::envelope(SqliteConnection& connection, const std::optional<TransferSender>& sender) const
{
    const QList<Recipe> recipes = connection.queryRows<Recipe>(QStringLiteral("SELECT * FROM recipes ORDER BY rowid"));
    // One query per child table, grouped afterwards, instead of one query per recipe. The rowid
    // settles the order of rows that share a sort_order, which keeps the output stable.
    const auto ingredients = groupedByRecipe(connection.queryRows<Ingredient>(
        QStringLiteral("SELECT * FROM ingredients ORDER BY sort_order, rowid")), &Ingredient::recipeId);
    const auto steps = groupedByRecipe(connection.queryRows<Step>(
        QStringLiteral("SELECT * FROM steps ORDER BY sort_order, rowid")), &Step::recipeId);
    const auto tags = groupedByRecipe(connection.queryRows<RecipeTag>(
        QStringLiteral("SELECT * FROM recipe_tags ORDER BY rowid")), &RecipeTag::recipeId);
    // Links are grouped under the recipe that contains them, not under the one they point to.
    const auto links = groupedByRecipe(connection.queryRows<RecipeLink>(
        QStringLiteral("SELECT * FROM recipe_links ORDER BY rowid")), &RecipeLink::sourceRecipeId);

    // The figure depends on the number of recipes alone: 200 recipes give 819200, and pictures are
    // not counted in.
    JsonTextWriter writer(qsizetype(recipes.size()) * 4096);
    BundleOut out(writer);
    writer.beginObject();
    writer.key("data");
    writer.beginObject();
    writeTable<Cookbook>(out, connection, "cookbooks", "cookbooks", writeCookbook);

    writer.key("recipes");
    writer.beginArray();
    // No row is filtered out: a recipe with deletedAt set is written as well and carries that
    // time.
    for (const Recipe& recipe : recipes) {
        writer.beginObject();
        out.text("id", recipe.id);
        out.text("cookbookId", recipe.cookbookId);
        out.text("title", recipe.title);
        out.text("description", recipe.description);
        out.text("servings", recipe.servings);
        out.integer("prepTimeMinutes", recipe.prepTimeMinutes);
        out.integer("cookTimeMinutes", recipe.cookTimeMinutes);
        out.text("sourceUrl", recipe.sourceUrl);
        out.text("imagePath", recipe.imagePath);
        out.text("courseId", recipe.courseId);
        out.text("categoryId", recipe.categoryId);
        out.integer("rating", recipe.rating);
        out.text("notes", recipe.notes);
        out.text("nutritionJson", recipe.nutritionJson);
        out.flag("isFavorite", recipe.isFavorite);
        out.flag("isPinned", recipe.isPinned);
        out.time("deletedAt", recipe.deletedAt);
        out.time("lastViewedAt", recipe.lastViewedAt);
        out.time("createdAt", recipe.createdAt);
        out.time("updatedAt", recipe.updatedAt);
        writer.key("imageBase64");
        // imagePath above is written as stored, whether or not the picture could be read, so a
        // recipe can have a path and a null picture.
        if (const std::optional<QByteArray> picture = encodePicture(recipe.imagePath))
            writer.string(QString::fromLatin1(*picture));
        else
            writer.null();
        writer.key("ingredients");
        writer.beginArray();
        // value() gives an empty list for a recipe without rows, so the member is written as []
        // and not left out. Child rows whose recipe id matches no recipe are not reached by this
        // loop and stay out of the bundle.
        for (const Ingredient& row : ingredients.value(recipe.id))
            writeIngredient(out, row);
        writer.endArray();
        writer.key("steps");
        writer.beginArray();
        for (const Step& row : steps.value(recipe.id))
            writeStep(out, row);
        writer.endArray();
        writer.key("recipeTags");
        writer.beginArray();
        for (const RecipeTag& row : tags.value(recipe.id)) {
            writer.beginObject();
            // The enclosing recipe already tells which recipe the tag belongs to, so only the
            // tag's id is needed.
            out.text("tagId", row.tagId);
            writer.endObject();
        }
        writer.endArray();
        writer.key("sourceLinks");
        writer.beginArray();
        for (const RecipeLink& row : links.value(recipe.id))
            writeLink(out, row);
        writer.endArray();
        writer.endObject();
    }
    writer.endArray();

    writeTable<Category>(out, connection, "categories", "categories", writeCategory);
    // writeCustomTaxonomy is a template, so the row type has to be named for it to be passed as a
    // function.
    writeTable<CustomCategory>(out, connection, "customCategories", "custom_categories", writeCustomTaxonomy<CustomCategory>);
    writeTable<CustomCourse>(out, connection, "customCourses", "custom_courses", writeCustomTaxonomy<CustomCourse>);
    writeTable<Tag>(out, connection, "tags", "tags", writeTag);
    writeTable<MealPlan>(out, connection, "mealPlans", "meal_plans", writeMealPlan);
    writeTable<ShoppingList>(out, connection, "shoppingLists", "shopping_lists", writeShoppingList);
    writeTable<ShoppingListItem>(out, connection, "shoppingListItems", "shopping_list_items", writeShoppingListItem);
    writeTable<ShoppingCategory>(out, connection, "shoppingCategories", "shopping_categories", writeShoppingCategory);
    // Closes "data"; what follows are members of the outer object.
    writer.endObject();

    // Without a sender the three keys are left out altogether, not written as null.
    if (sender) {
        out.text("displayName", sender->displayName);
        out.text("email", sender->email);
        out.text("avatarUrl", sender->avatarUrl);
    }
    writer.endObject();
    // Taken only after the outer object is closed, so the text is complete JSON.
    return writer.take();
}

} // namespace quillmere
