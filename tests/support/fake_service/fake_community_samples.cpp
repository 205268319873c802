/*
 * Builds two publications from inline JSON, adds them to the server's community store, then
 * registers their pictures under the publication ids and the relative paths that the JSON names.
 * Pictures are read from disk; one that can't be opened is passed over, so seeding goes through
 * with an empty folder too. Both creation times are counted back from a single reading of the
 * clock. The returned line is for the person running the app by hand.
 */
#include "support/fake_service/fake_community_samples.h"

#include "support/fake_service/fake_service_server.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace quillmere::test {

namespace {

// Parse errors are not reported: text that is no JSON object gives an empty object, so a slip in a
// literal below shows up as a recipe without id or title, not as a failure here.
QJsonObject parsed(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// `path` has to equal an imagePath in the publication's JSON, because the store looks a picture up
// by publication id, "/" and that path. When the file can't be opened nothing is stored, and the
// fake answers 404 for the path.
void putPicture(FakeServiceServer& server, const QString& publicationId, const QString& path, const QString& file)
{
    QFile source(file);
    if (source.open(QIODevice::ReadOnly))
        server.community().putPicture(publicationId, path, source.readAll());
}

} // namespace

QStringList seedCommunityRecipes(FakeServiceServer& server, const QString& picturesFolder)
{
    // Read once, so the two publications stay exactly two days apart however long the seeding
    // takes.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const QDir pictures(picturesFolder);

    FakePublication dinners;
    dinners.id = QStringLiteral("p_dinners");
    dinners.ownerId = QStringLiteral("u2");
    dinners.title = QStringLiteral("Weeknight dinners");
    dinners.description = QStringLiteral("Quick dinners for busy evenings.");
    dinners.imagePath = QStringLiteral("cover.png");
    dinners.tags = QStringLiteral("dinner,quick");
    // Three days back, 3 × 24 × 3600 × 1000 = 259,200,000 ms. Carbonara is one day old, so the
    // feed's newest-first order lists it ahead of this one.
    dinners.createdAtMs = now - 3LL * 24 * 3600 * 1000;
    // A row whose notes are "__header__" is a heading and shares the sortOrder numbering with the
    // real rows. The recipes differ on purpose in what they leave out: the salt has a unit but no
    // amount, the tortillas an amount but no unit, and the dough neither a cook time nor a
    // picture.
    dinners.recipes = QJsonArray{
        parsed(R"j({"id":"cr_butter_chicken","title":"Butter chicken (mild)","description":"Tender chicken in a creamy tomato sauce.",
          "servings":"4","prepTimeMinutes":20,"cookTimeMinutes":40,"rating":4,"imagePath":"butter_chicken.png","cookCount":12,
          "notes":"Tastes even better the next day.","sourceUrl":"https://example.org/butter-chicken",
          "ingredients":[{"sortOrder":0,"name":"For the marinade","notes":"__header__"},
            {"sortOrder":1,"amount":"600","unit":"g","name":"chicken thighs","notes":"cut into pieces"},
            {"sortOrder":2,"amount":"150","unit":"ml","name":"yoghurt"},{"sortOrder":3,"amount":"2","unit":"tsp","name":"garam masala"},
            {"sortOrder":4,"name":"For the sauce","notes":"__header__"},{"sortOrder":5,"amount":"50","unit":"g","name":"butter"},
            {"sortOrder":6,"amount":"400","unit":"g","name":"tomatoes","notes":"crushed"},{"sortOrder":7,"amount":"100","unit":"ml","name":"cream"},
            {"sortOrder":8,"unit":"pinch","name":"salt"}],
          "steps":[{"sortOrder":0,"instruction":"Marinate","notes":"__header__"},
            {"sortOrder":1,"instruction":"Mix the chicken with the yoghurt and garam masala and leave it for at least an hour.","durationMinutes":60},
            {"sortOrder":2,"instruction":"Cook","notes":"__header__"},
            {"sortOrder":3,"instruction":"Brown the chicken in the butter.","durationMinutes":8,"imagePath":"steps/brown.png"},
            {"sortOrder":4,"instruction":"Add the tomatoes and simmer, then stir in the cream.","durationMinutes":25}]})j"),
        parsed(R"j({"id":"cr_tacos","title":"Street tacos","servings":"4-6","prepTimeMinutes":15,"cookTimeMinutes":10,"imagePath":"tacos.png",
          "ingredients":[{"sortOrder":0,"amount":"8","name":"corn tortillas"},{"sortOrder":1,"amount":"500","unit":"g","name":"beef"}],
          "steps":[{"sortOrder":0,"instruction":"Sear the beef."},{"sortOrder":1,"instruction":"Fill the tortillas."}]})j"),
        parsed(R"j({"id":"cr_pizza_dough","title":"Pizza dough","servings":"2","prepTimeMinutes":90,
          "ingredients":[{"sortOrder":0,"amount":"500","unit":"g","name":"flour"},{"sortOrder":1,"amount":"325","unit":"ml","name":"water"}],
          "steps":[{"sortOrder":0,"instruction":"Knead for ten minutes and let it rise."}]})j"),
    };
    server.community().add(dinners);
    // The served path and the file on disk need not share a name: the cover and the browning step
    // borrow the pictures of other dishes.
    putPicture(server, dinners.id, QStringLiteral("cover.png"), pictures.filePath(QStringLiteral("lomo_saltado.png")));
    putPicture(server, dinners.id, QStringLiteral("butter_chicken.png"), pictures.filePath(QStringLiteral("butter_chicken.png")));
    putPicture(server, dinners.id, QStringLiteral("steps/brown.png"), pictures.filePath(QStringLiteral("korean_beef_bowls.png")));
    putPicture(server, dinners.id, QStringLiteral("tacos.png"), pictures.filePath(QStringLiteral("street_tacos.png")));

    FakePublication carbonara;
    carbonara.id = QStringLiteral("p_carbonara");
    carbonara.ownerId = QStringLiteral("u1");
    carbonara.title = QStringLiteral("Carbonara");
    carbonara.kind = QStringLiteral("recipe");
    carbonara.createdAtMs = now - 24LL * 3600 * 1000;
    carbonara.recipes = QJsonArray{parsed(R"j({"id":"cr_carbonara","title":"Carbonara","servings":"2","prepTimeMinutes":10,
      "cookTimeMinutes":15,"imagePath":"carbonara.png",
      "ingredients":[{"sortOrder":0,"amount":"200","unit":"g","name":"spaghetti"},{"sortOrder":1,"amount":"2","name":"eggs"},
        {"sortOrder":2,"amount":"80","unit":"g","name":"pecorino"}],
      "steps":[{"sortOrder":0,"instruction":"Cook the pasta."},{"sortOrder":1,"instruction":"Toss with the eggs and cheese off the heat."}]})j")};
    server.community().add(carbonara);
    putPicture(server, carbonara.id, QStringLiteral("carbonara.png"), pictures.filePath(QStringLiteral("carbonara.png")));

    // Ids and recipe counts are written out by hand here, so a change to the publications above
    // needs the same change in this text.
    return {QStringLiteral("Seeded: community publications \"Weeknight dinners\" (p_dinners, three recipes) and \"Carbonara\" "
                           "(p_carbonara, a single recipe); open /community/p_dinners/recipe/0")};
}

} // namespace quillmere::test
