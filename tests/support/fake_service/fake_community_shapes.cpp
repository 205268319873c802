/*
 * Builds recipes and publications as the JSON and structs that the fake community store keeps, and
 * fills a store with two sets of them. The link shapes hold recipes that point at each other by
 * position in their publication, while the pictured cookbook adds covers, step pictures and a few
 * links. Both sets go through the same two builders, which check nothing, so that out-of-range
 * links can be made on purpose.
 */
#include "support/fake_service/fake_community_shapes.h"

namespace quillmere::test::fake_community_shapes {

QJsonObject recipe(const QString& id, const QString& title, const QStringList& ingredients,
    const QList<QPair<int, int>>& links, int steps)
{
    QJsonArray rows;
    for (qsizetype i = 0; i < ingredients.size(); ++i)
        rows.append(QJsonObject{{QStringLiteral("sortOrder"), int(i)}, {QStringLiteral("name"), ingredients.at(i)},
            {QStringLiteral("amount"), QStringLiteral("1")}, {QStringLiteral("unit"), QStringLiteral("cup")}});
    QJsonArray stepRows;
    for (int i = 0; i < steps; ++i)
        stepRows.append(QJsonObject{{QStringLiteral("sortOrder"), i}, {QStringLiteral("instruction"), QStringLiteral("Step %1").arg(i + 1)}});
    // Indices are copied as given: the first is a position in this recipe's `ingredients`, the
    // second a position in the recipe array of the publication that will hold it, which isn't
    // known here.
    QJsonArray linkRows;
    for (const auto& link : links)
        linkRows.append(QJsonObject{{QStringLiteral("ingredientIndex"), link.first}, {QStringLiteral("linkedRecipeIndex"), link.second},
            {QStringLiteral("scale"), 1.0}});
    return QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("title"), title}, {QStringLiteral("ingredients"), rows},
        {QStringLiteral("steps"), stepRows}, {QStringLiteral("recipeLinks"), linkRows}, {QStringLiteral("tags"), QJsonArray()}};
}

FakePublication publication(const QString& id, const QString& ownerId, const QString& title, const QJsonArray& recipes)
{
    FakePublication p;
    p.id = id;
    p.ownerId = ownerId;
    p.title = title;
    p.recipes = recipes;
    // One fixed time for every publication built here: sorted by time they tie, and the store's
    // stable sort then keeps the order in which they were added.
    p.createdAtMs = 1'765'000'000'000;
    return p;
}

void addLinkShapes(FakeCommunityStore& store, const QString& ownerId)
{
    // A link hangs on an ingredient, so a recipe with one link needs one name, and the top of the
    // diamond needs two to link from separate ingredients.
    const QStringList one{QStringLiteral("base")};
    const QStringList two{QStringLiteral("base"), QStringLiteral("extra")};
    const auto add = [&](const char* id, const char* title, QJsonArray recipes) {
        store.add(publication(QString::fromLatin1(id), ownerId, QString::fromLatin1(title), recipes));
    };
    // {0, 1} on A ties its ingredient 0 to recipe 1, which is B; {0, 2} on B leads on to C, which
    // ends the chain.
    add("shape_chain", "Chain", {recipe("c_a", "A", one, {{0, 1}}), recipe("c_b", "B", one, {{0, 2}}), recipe("c_c", "C", one)});
    // B points back to recipe 0, so code that follows links without remembering where it has been
    // would never finish.
    add("shape_cycle", "Cycle", {recipe("y_a", "A", one, {{0, 1}}), recipe("y_b", "B", one, {{0, 0}})});
    add("shape_self", "Self", {recipe("s_a", "A", one, {{0, 0}}), recipe("s_b", "B", one)});
    // D is reached twice from A, through B and through C, yet there is no cycle: a visited check
    // that treats any second meeting as a loop would be wrong here.
    add("shape_diamond", "Diamond", {recipe("d_a", "A", two, {{0, 1}, {1, 2}}), recipe("d_b", "B", one, {{0, 3}}),
                                        recipe("d_c", "C", one, {{0, 3}}), recipe("d_d", "D", one)});
    // With two recipes the valid targets are 0 and 1, so 7 lies past the end and -1 before the
    // start.
    add("shape_range", "Range", {recipe("r_a", "A", one, {{0, 7}, {0, -1}}), recipe("r_b", "B", one)});
    add("shape_two_parents", "Two parents", {recipe("t_a", "A", one, {{0, 2}}), recipe("t_b", "B", one, {{0, 2}}),
                                                recipe("t_c", "C", one)});
}

QStringList addPicturedCookbook(FakeCommunityStore& store, const QString& ownerId, const QByteArray& jpeg)
{
    const QString id = QStringLiteral("pictured");
    QJsonArray recipes;
    for (int i = 0; i < 5; ++i) {
        QList<QPair<int, int>> links;
        if (i == 0)
            links = {{0, 2}};
        if (i == 1)
            links = {{5, 3}}; // names no ingredient: dropped when written
        if (i == 2)
            links = {{1, 4}};
        QJsonObject r = recipe(QStringLiteral("pic_%1").arg(i), QStringLiteral("Recipe %1").arg(i),
            {QStringLiteral("flour"), QStringLiteral("water")}, links, 2);
        r.insert(QStringLiteral("imagePath"), QStringLiteral("cover%1.jpg").arg(i));
        // QJsonArray and QJsonObject are values, so the picture goes into a copy of the first
        // step, which is then put back into the array, and the array back into the recipe. Leaving
        // out either step back would lose the path.
        QJsonArray steps = r.value(QStringLiteral("steps")).toArray();
        QJsonObject first = steps.at(0).toObject();
        first.insert(QStringLiteral("imagePath"), QStringLiteral("steps/s%1.jpg").arg(i));
        steps.replace(0, first);
        r.insert(QStringLiteral("steps"), steps);
        r.insert(QStringLiteral("prepTimeMinutes"), 10 + i);
        r.insert(QStringLiteral("servings"), QStringLiteral("4"));
        if (i == 0)
            r.insert(QStringLiteral("tags"), QJsonArray{QStringLiteral("vegan")});
        recipes.append(r);
    }
    FakePublication p = publication(id, ownerId, QStringLiteral("Pictured kitchen"), recipes);
    p.imagePath = QStringLiteral("cover0.jpg");
    p.description = QStringLiteral("Five recipes with their pictures.");
    p.tags = QStringLiteral("vegan,weeknight");
    // Fixed figures, not counted from the pictures below: 3 × 1,048,576 + 524,288 = 3,670,016
    // bytes, which is 3.5 MiB.
    p.imageCount = 3;
    p.totalImageBytes = 3 * 1048576 + 524288;
    store.add(p);
    QStringList served;
    for (int i = 0; i < 5; ++i) {
        // Recipe 3 keeps its two paths in the JSON but gets no bytes, so asking for them answers
        // 404. The other four give 4 × 2 = 8 served paths.
        if (i == 3)
            continue;
        for (const QString& path : {QStringLiteral("cover%1.jpg").arg(i), QStringLiteral("steps/s%1.jpg").arg(i)}) {
            store.putPicture(id, path, jpeg);
            served.append(path);
        }
    }
    return served;
}

} // namespace quillmere::test::fake_community_shapes
