// Runs the fake of the service's server by hand, so the app can sign in and send feedback
// without the real service: quillmere_fake_service --port 8787, then start the app with
// QUILLMERE_API_BASE_URL and QUILLMERE_GOOGLE_AUTHORIZE_URL pointing at it (see README.md).

#include "support/fake_service/fake_community_samples.h"
#include "support/fake_service/fake_community_feed_seed.h"
#include "support/fake_service/fake_community_shapes.h"
#include "support/fake_service/fake_service_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTextStream>

namespace {

// u1 (Ann) owns the family "Home" with u2 (Ben), has shared a cookbook with Ben and holds a
// collaborative shopping list, both in her synced library; gives the lines that tell the codes.
QStringList seedSocial(quillmere::test::FakeServiceServer& server)
{
    using namespace quillmere::test;
    const FakeFamilyStore::Person ann = server.person(QStringLiteral("u1"));
    const FakeFamilyStore::Person ben = server.person(QStringLiteral("u2"));
    const QString invite = server.families().addFamily(QStringLiteral("Home"), ann, {ben});
    // The same owner object goes into both shares and the calls that record them, so Ann appears
    // with one name and picture throughout.
    const QJsonObject owner{{QStringLiteral("id"), ann.id}, {QStringLiteral("name"), ann.name},
        {QStringLiteral("avatarUrl"), ann.avatarUrl}};

    FakeShare cookbook;
    cookbook.resourceType = QStringLiteral("cookbook");
    cookbook.resourceId = QStringLiteral("cb_family_dinners");
    cookbook.kind = QStringLiteral("collab");
    cookbook.permission = QStringLiteral("edit");
    cookbook.ownerId = ann.id;
    cookbook.sharedBy = owner;
    cookbook.cookbookName = QStringLiteral("Family dinners");
    // The stew is written twice: here as the share's content, and below as a row of Ann's library.
    // Both use the id recipe_sunday_stew, so a change to one copy belongs in the other as well.
    cookbook.cookbookRecipes = QJsonArray{QJsonObject{{"id", "recipe_sunday_stew"}, {"title", "Sunday stew"}, {"servings", "4"},
        {"ingredients", QJsonArray{QJsonObject{{"sortOrder", 0}, {"amount", "500"}, {"unit", "g"}, {"name", "beef"}}}},
        {"steps", QJsonArray{QJsonObject{{"sortOrder", 0}, {"instruction", "Brown the beef, then simmer for two hours."}}}}}};
    const QString cookbookCode = server.shares().add(cookbook);
    // Only the cookbook is recorded as shared with Ben; the list gets no such call, which is why
    // the printed lines name u2 for the cookbook alone.
    server.families().recordShare(cookbook.resourceType, cookbook.resourceId, QStringLiteral("edit"), owner, ben);

    FakeShare list;
    list.resourceType = QStringLiteral("shopping_list");
    list.resourceId = QStringLiteral("list_weekly_shop");
    list.kind = QStringLiteral("collab");
    list.permission = QStringLiteral("full");
    list.ownerId = ann.id;
    list.sharedBy = owner;
    // The item ids must match those the loop further down builds for the synced rows,
    // item_weekly_0 for Milk and item_weekly_1 for Bread.
    list.snapshot = QJsonObject{{QStringLiteral("name"), QStringLiteral("Weekly shop")},
        {QStringLiteral("color"), QStringLiteral("#4caf50")},
        {QStringLiteral("items"), QJsonArray{QJsonObject{{"id", "item_weekly_0"}, {"name", "Milk"}, {"sortOrder", 0}},
            QJsonObject{{"id", "item_weekly_1"}, {"name", "Bread"}, {"sortOrder", 1}}}}};
    const QString listCode = server.shares().add(list);
    server.families().addPeopleShares(owner, cookbook.resourceType, cookbook.resourceId);
    server.families().addPeopleShares(owner, list.resourceType, list.resourceId);

    // Ann's synced library holds both, so her devices pull them and Ben's joins bring them in.
    const QString stamp = QDateTime::currentDateTimeUtc().addSecs(-60).toString(Qt::ISODateWithMs);
    server.putSyncRow(ann.id, QStringLiteral("cookbooks"), QJsonObject{{"id", cookbook.resourceId},
        {"name", cookbook.cookbookName}, {"createdAt", stamp}, {"updatedAt", stamp}});
    // Unlike the copy in the share, the row names its cookbook, and its ingredient and step carry
    // ids of their own and point back to the recipe.
    server.putSyncRow(ann.id, QStringLiteral("recipes"), QJsonObject{{"id", "recipe_sunday_stew"},
        {"cookbookId", cookbook.resourceId}, {"title", "Sunday stew"}, {"servings", "4"}, {"createdAt", stamp},
        {"updatedAt", stamp}, {"ingredients", QJsonArray{QJsonObject{{"id", "recipe_sunday_stew_ing_0"},
            {"recipeId", "recipe_sunday_stew"}, {"sortOrder", 0}, {"amount", "500"}, {"unit", "g"}, {"name", "beef"}}}},
        {"steps", QJsonArray{QJsonObject{{"id", "recipe_sunday_stew_step_0"}, {"recipeId", "recipe_sunday_stew"},
            {"sortOrder", 0}, {"instruction", "Brown the beef, then simmer for two hours."}}}}});
    server.putSyncRow(ann.id, QStringLiteral("shoppingLists"), QJsonObject{{"id", list.resourceId},
        {"name", "Weekly shop"}, {"color", "#4caf50"}, {"createdAt", stamp}, {"updatedAt", stamp}});
    int order = 0;
    // The counter gives both the id and the sort order, so the names must stay in the same order
    // as in the list's snapshot above.
    for (const char* name : {"Milk", "Bread"}) {
        server.putSyncRow(ann.id, QStringLiteral("shoppingListItems"), QJsonObject{
            {"id", QStringLiteral("item_weekly_%1").arg(order)}, {"listId", list.resourceId}, {"name", name},
            {"sortOrder", order}, {"createdAt", stamp}, {"updatedAt", stamp}});
        ++order;
    }
    // Only the codes are filled in. The names of the people are fixed text and have to be edited
    // by hand when the shares above change.
    return {QStringLiteral("Seeded: family \"Home\" (u1 with u2), invite code ") + invite,
        QStringLiteral("  cookbook \"Family dinners\" shared with u2, Cleo, dan@example.org and one unnamed person, "
                       "collaboration link code ") + cookbookCode,
        QStringLiteral("  list \"Weekly shop\" shared with Cleo, dan@example.org and one unnamed person, collaboration link code ")
            + listCode};
}

} // namespace

// Reads the options, starts the server, fills it with the chosen samples, prints how to reach it
// and then runs the event loop. Returns 2 for a bad port or seed name and 1 when the port cannot
// be opened.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillmere_fake_service"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A fake of the Quillmere service on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("The port to listen on (0: any free one)."),
                                        QStringLiteral("N"), QStringLiteral("8787"));
    parser.addOption(portOption);
    const QCommandLineOption tokenOption(QStringLiteral("mint-token"),
        QStringLiteral("Prints a live token of this user, for scripts and benchmarks that skip the sign-in."),
        QStringLiteral("USER"));
    parser.addOption(tokenOption);
    const QCommandLineOption seedOption(QStringLiteral("seed"),
        QStringLiteral("Starts with this state: \"social\" gives u1 a family with u2, a cookbook shared with u2 and a "
                       "collaborative list; \"community-feed\" gives the community 1,000 recipes in 300 publications, "
                       "one publication waiting for review, and u1 and admin following two creators."),
        QStringLiteral("NAME"));
    parser.addOption(seedOption);
    const QCommandLineOption sampleOption(QStringLiteral("sample-community"),
        QStringLiteral("Starts with two publications of Ann's (42 downloads), 12 followers and 5 followed."));
    parser.addOption(sampleOption);
    const QCommandLineOption recipesOption(QStringLiteral("sample-recipes"),
        QStringLiteral("Starts with two community publications whose recipes have pictures (PNG files read from DIR, "
                       "e.g. assets/images/default_recipes)."),
        QStringLiteral("DIR"));
    parser.addOption(recipesOption);
    const QCommandLineOption shapesOption(QStringLiteral("sample-publications"),
        QStringLiteral("Adds Ben's \"pictured\" cookbook (five recipes, their pictures from FILE, some missing) and the "
                       "publications whose recipe links form a chain, a cycle, a diamond and more (shape_chain, ...)."),
        QStringLiteral("FILE"));
    parser.addOption(shapesOption);
    const QCommandLineOption moderationOption(QStringLiteral("sample-moderation"),
        QStringLiteral("Starts with eight entries in each moderation queue, for the admin user."));
    parser.addOption(moderationOption);
    // Has to follow every addOption call, because process() ends the program with an error on an
    // option it does not know. It also answers --help and exits by itself.
    parser.process(application);

    bool ok = false;
    const uint port = parser.value(portOption).toUInt(&ok);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // toUInt clears ok for text and negative numbers. The upper limit must be tested before the
    // cast below, which would quietly turn 70000 into 4464.
    if (!ok || port > 65535) {
        err << "Not a port: " << parser.value(portOption) << Qt::endl;
        return 2;
    }
    quillmere::test::FakeServiceServer server{static_cast<quint16>(port)};
    if (!server.isListening()) {
        err << "Could not listen on 127.0.0.1:" << port << Qt::endl;
        return 1;
    }
    QStringList seeded;
    // Takes one name; if the option is repeated, the last one counts. The sample options below are
    // tested separately, so they can be added to either seed or used without one.
    if (parser.isSet(seedOption)) {
        if (parser.value(seedOption) == u"community-feed") {
            // The time passed on is one hour ago, in milliseconds.
            quillmere::test::seedCommunityFeed(server.community(), {1000, 300, QDateTime::currentMSecsSinceEpoch() - 3'600'000, {}});
            quillmere::test::FakePublication waiting;
            waiting.ownerId = QStringLiteral("u2");
            waiting.title = QStringLiteral("Waiting for review");
            waiting.status = QStringLiteral("pending_review");
            server.community().add(waiting);
            for (const char* follower : {"u1", "admin"}) {
                server.community().follow(QString::fromLatin1(follower), QStringLiteral("u2"));
                server.community().follow(QString::fromLatin1(follower), QStringLiteral("u1"));
            }
        } else if (parser.value(seedOption) == u"social") {
            seeded = seedSocial(server);
        } else {
            // The name is checked only once the server is listening, so a port that cannot be
            // opened is reported first.
            err << "Unknown seed: " << parser.value(seedOption) << Qt::endl;
            return 2;
        }
    }
    if (parser.isSet(sampleOption)) {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        quillmere::test::FakePublication soups;
        soups.ownerId = QStringLiteral("u1");
        soups.title = QStringLiteral("Autumn soups");
        soups.tags = QStringLiteral("soup,autumn");
        // Two days in milliseconds, 172,800,000. The LL keeps the product in 64 bits; in plain int
        // it would overflow from 25 days on.
        soups.createdAtMs = now - 2LL * 24 * 3600 * 1000;
        // Together with the 2 of the second publication this makes the 42 downloads that the
        // option's help text promises.
        soups.baseDownloads = 40;
        soups.recipes = QJsonArray{QJsonObject{{"id", "r1"}, {"title", "Roasted tomato soup"}, {"servings", "4"}}};
        // Copied after the owner and the time are set, so both publications share them. A field
        // set on the first one carries over unless it is overwritten here.
        quillmere::test::FakePublication bakes = soups;
        bakes.title = QStringLiteral("Weekend bakes");
        bakes.tags = QStringLiteral("baking");
        bakes.baseDownloads = 2;
        bakes.recipes = QJsonArray{QJsonObject{{"id", "r2"}, {"title", "Rye loaf"}}};
        server.community().add(soups);
        server.community().add(bakes);
        // Sets the two numbers directly, with no follower accounts created here. They repeat the
        // help text's 12 and 5.
        server.setFollowCounts(QStringLiteral("u1"), 12, 5);
    }
    // The returned lines are appended, so they print after those of the social seed.
    if (parser.isSet(recipesOption))
        seeded += quillmere::test::seedCommunityRecipes(server, parser.value(recipesOption));
    if (parser.isSet(shapesOption)) {
        QFile picture(parser.value(shapesOption));
        // A file that cannot be opened does not stop the start: the cookbook is then added with
        // empty picture bytes.
        const QByteArray bytes = picture.open(QIODevice::ReadOnly) ? picture.readAll() : QByteArray();
        namespace shapes = quillmere::test::fake_community_shapes;
        shapes::addPicturedCookbook(server.community(), QStringLiteral("u2"), bytes);
        shapes::addLinkShapes(server.community(), QStringLiteral("u2"));
    }
    if (parser.isSet(moderationOption))
        server.moderation().seed(8, QDateTime::currentMSecsSinceEpoch());
    // Asked of the server rather than built from the option, which is 0 when any free port will
    // do.
    const QString base = server.baseUrl().toString();
    // Qt::endl flushes as well as ending the line, so a script reading through a pipe sees the
    // text while the service keeps running.
    out << "Fake service listening on " << base << Qt::endl
        << "  QUILLMERE_API_BASE_URL=" << base << Qt::endl
        << "  QUILLMERE_GOOGLE_AUTHORIZE_URL=" << server.authorizeUrl().toString() << Qt::endl
        << "Google sign-in signs in as u1 (Ann), Apple as u2 (Ben). Ctrl+C stops it." << Qt::endl;
    for (const QString& line : seeded)
        out << line << Qt::endl;
    out << "POST " << base << "/fake/google-user {\"userId\": \"u2\"} picks who the next Google sign-in is." << Qt::endl
        << "POST " << base << "/fake/invite-preview {\"face\": \"full\"} plays a family join face for any code (real, full, "
        << "alreadyMember, otherFamily, invalidCode, unsupported)." << Qt::endl
        << "POST " << base << "/fake/people-shares {\"userId\": \"u1\", \"resourceType\": \"cookbook\", \"resourceId\": \"...\"} "
        << "shares that resource with three people." << Qt::endl;
    // Printed last, on a line of its own that starts with the word token, so a script can pick it
    // out of the rest.
    if (parser.isSet(tokenOption))
        out << "token " << server.mintToken(parser.value(tokenOption)) << Qt::endl;
    // Blocks while the service runs. The server is a local of main(), so it lives exactly as long
    // as this call needs it.
    return application.exec();
}
