/*
 * Fills a community store with a predictable feed in which ids, titles, tags and times follow from
 * running numbers. Publications are built in a local list first, then recipes are dealt out to
 * them, and only then is each one moved into the store. Pictures, if the seed supplies them, go in
 * along the way under the publication's id.
 */
#include "support/fake_service/fake_community_feed_seed.h"

#include <QJsonArray>
#include <QJsonObject>

namespace quillmere::test {

namespace {

const QStringList kTags = {QStringLiteral("vegan"), QStringLiteral("soups"), QStringLiteral("baking"),
    QStringLiteral("quick-meals"), QStringLiteral("budget")};

} // namespace

void seedCommunityFeed(FakeCommunityStore& store, const CommunityFeedSeed& seed)
{
    // At least one publication is made even for zero, because the recipes below need one to go
    // into.
    const int count = std::max(1, seed.publications);
    QList<FakePublication> publications(count);
    for (int p = 0; p < count; ++p) {
        FakePublication& publication = publications[p];
        publication.id = QStringLiteral("seed_pub_%1").arg(p);
        publication.ownerId = QStringLiteral("u2");
        // Every fifth is a single recipe: of ten publications, numbers 4 and 9.
        publication.kind = p % 5 == 4 ? QStringLiteral("recipe") : QStringLiteral("cookbook");
        publication.title = QStringLiteral("%1 %2").arg(publication.kind == u"recipe" ? QStringLiteral("Single") : QStringLiteral("Cookbook")).arg(p);
        publication.tags = kTags[p % kTags.size()];
        // Each is a minute older than the one before, so number 0 is the newest and no two share a
        // time.
        publication.createdAtMs = seed.newestMs - qint64(p) * 60'000;
        if (seed.picture) {
            publication.imagePath = QStringLiteral("cover.jpg");
            // The offset keeps cover numbers apart from recipe pictures, which count from 0, for
            // up to 100,000 recipes.
            store.putPicture(publication.id, QStringLiteral("cover.jpg"), seed.picture(100'000 + p));
        }
    }
    // Every single-recipe publication holds one recipe; the rest go round the cookbooks.
    QList<int> cookbooks;
    for (int p = 0; p < count; ++p) {
        if (publications[p].kind == u"cookbook")
            cookbooks.append(p);
    }
    int next = 0;
    for (int r = 0; r < seed.recipes; ++r) {
        int p = -1;
        // `next` keeps its place between recipes, so the publications are searched only once in
        // total.
        for (; next < count && p < 0; ++next) {
            if (publications[next].kind == u"recipe" && publications[next].recipes.isEmpty())
                p = next;
        }
        // With five publications, recipe 0 goes to number 4, the single one; recipe 1 then goes to
        // cookbook 1 % 4 = 1, and recipe 4 to cookbook 0.
        if (p < 0)
            p = cookbooks.isEmpty() ? 0 : cookbooks[r % cookbooks.size()];
        QJsonObject recipe{{QStringLiteral("id"), QStringLiteral("seed_recipe_%1").arg(r)},
            {QStringLiteral("title"), QStringLiteral("Recipe %1").arg(r)},
            {QStringLiteral("prepTimeMinutes"), 5 + r % 40}, {QStringLiteral("servings"), QString::number(2 + r % 4)},
            {QStringLiteral("ingredients"), QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("salt")}}}},
            {QStringLiteral("steps"), QJsonArray{}}};
        if (seed.picture) {
            const QString path = QStringLiteral("r%1.jpg").arg(r);
            recipe.insert(QStringLiteral("imagePath"), path);
            store.putPicture(publications[p].id, path, seed.picture(r));
        }
        publications[p].recipes.append(recipe);
    }
    for (FakePublication& publication : publications)
        store.add(std::move(publication));
}

} // namespace quillmere::test
