/*
 * Runs whole publications from a real library database to the fake service and checks what was
 * sent, asked, shown and stored. Each case pairs an arrange step, which fills a Library and
 * returns a request, with a check step that reads what the run left behind. Library::run turns the
 * hooks of PublishRun into recorded fields, so a case sets answers such as shown, answer or
 * cancelAtCheck before the run and reads phases, notices or waits afterwards. After every case,
 * all bodies sent are searched for picture paths that belong to this device.
 */
#include "services/community/publish_run.h"

#include "database/app_database.h"
#include "database/cookbook_dao.h"
#include "database/recipe_dao.h"
#include "platform/preference_store.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "services/community/community_service.h"
#include "support/account_harness.h"
#include "support/await_task.h"
#include "support/image_bytes.h"
#include "support/temp_dir.h"
#include "support/test_context.h"

#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>

namespace quillmere {

using test::await;
using test::FakeFault;

namespace publish_run_test {

constexpr qint64 kNowMs = 1'765'800'000'000;
using Phase = PublishProgress::Phase;

// A signed-in app over the fake service with a real library file, and one run's record.
class Library {
public:
    // The context is made after the directory and the account it is built from. The sign-in result
    // is only stored, since a fatal assertion cannot stand in a constructor; the test asserts it
    // before arranging the case.
    Library()
    {
        m_context = test::makeTestContext(m_dir, kNowMs, m_account);
        auto restoring = m_context->auth().restoreFromTransfer(Secret(m_account.fake.mintToken(QStringLiteral("u1"))));
        signedIn = await(std::move(restoring));
    }

    void sql(const QString& statement) { static_cast<void>(await(db().database().customStatement(statement))); }

    // Inserts the row and reads it back, so the request carries the cookbook as the database holds
    // it, with the columns the insert left to their defaults.
    Cookbook cookbook(const QString& id, const QString& name, std::optional<QString> cover = std::nullopt)
    {
        auto row = CookbooksCompanion::insert(id, name);
        row.imagePath = cover;
        static_cast<void>(await(db().cookbookDao().insertCookbook(row)));
        return *await(db().cookbookDao().getCookbookById(id));
    }

    // more may fill further columns before the insert. The cookbook id needs no cookbook row:
    // several cases put a recipe under "cb_other", which is never inserted, to have one outside
    // the published cookbook.
    Recipe recipe(const QString& id, const QString& cookbook, const QString& title,
        const std::function<void(RecipesCompanion&)>& more = {})
    {
        auto row = RecipesCompanion::insert(id, cookbook, title);
        if (more)
            more(row);
        static_cast<void>(await(db().recipeDao().insertRecipe(row)));
        return *await(db().recipeDao().getRecipeById(id));
    }

    // The ingredient's id.
    QString ingredient(const QString& recipeId, int index, const QString& name)
    {
        // The index serves as sort order and as part of the id: index 1 of r_rice gives
        // "r_rice_ing_1", so an index can be used once per recipe.
        const QString id = recipeId + QStringLiteral("_ing_%1").arg(index);
        // The two-argument arg fills %1 and %2 together; each later arg takes the lowest
        // placeholder left, here %3 and then %4. Reordering the calls would put values into the
        // wrong columns.
        sql(QStringLiteral("INSERT INTO ingredients (id, recipe_id, sort_order, amount, unit, name) VALUES ('%1', '%2', %3, '2', 'cups', '%4')")
                .arg(id, recipeId).arg(index).arg(name));
        return id;
    }

    void step(const QString& recipeId, int index, const QString& instruction, const QString& imagePath = {})
    {
        // The quotes belong to the value and not to the statement, so that a step without a
        // picture stores SQL NULL and not the text 'NULL' or an empty path.
        const QString picture = imagePath.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(imagePath);
        sql(QStringLiteral("INSERT INTO steps (id, recipe_id, sort_order, instruction, image_path) VALUES ('%1_step_%2', '%1', %2, '%3', %4)")
                .arg(recipeId).arg(index).arg(instruction, picture));
    }

    // The source recipe needs the ingredient at this id for a link, which is why the cases create
    // the ingredient inside the call and pass its id on. scale says how much of the linked recipe
    // is used, and is sent as it is stored.
    void link(const QString& source, const QString& ingredientId, const QString& linked, double scale = 1.0)
    {
        sql(QStringLiteral("INSERT INTO recipe_links (source_recipe_id, ingredient_id, linked_recipe_id, scale) VALUES ('%1', '%2', '%3', %4)")
                .arg(source, ingredientId, linked).arg(scale));
    }

    void tags(const QString& recipeId, const QStringList& names)
    {
        for (const QString& name : names) {
            // The serial runs across all recipes of the library, so every name gets its own tag
            // row. "g" on one recipe and "G" on another are two rows, and only the run brings them
            // together.
            const QString id = QStringLiteral("tag_") + QString::number(++m_tagSerial);
            sql(QStringLiteral("INSERT INTO tags (id, name, sort_order, is_built_in, created_at) VALUES ('%1', '%2', 0, 0, 0)").arg(id, name));
            sql(QStringLiteral("INSERT INTO recipe_tags (recipe_id, tag_id) VALUES ('%1', '%2')").arg(recipeId, id));
        }
    }

    // A small JPEG on disk; `marker` travels in its bytes.
    QString picture(const QString& name, const QByteArray& marker = {})
    {
        QImage image(6, 6, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        // The marker follows the finished JPEG data, where decoders ignore it, so the file stays a
        // valid picture while the fake can still recognise it by its bytes. The path is kept so
        // that a check can find the file again.
        pictures.append(m_dir.write(name, test::encodedImage(image, "JPEG") + marker));
        return pictures.last();
    }

    PublishRunRequest cookbookRequest(const Cookbook& cookbook)
    {
        PublishRunRequest request;
        request.cookbook = cookbook;
        request.title = cookbook.name;
        request.uploadCancelledText = QStringLiteral("Upload cancelled");
        request.publishingFailedText = QStringLiteral("Publishing failed");
        return request;
    }

    PublishRunRequest recipeRequest(const Recipe& recipe)
    {
        // Starts from an empty cookbook's request to get the same message texts. The cookbook must
        // then be reset, because even an empty one counts as set and the request would name both a
        // cookbook and a recipe.
        PublishRunRequest request = cookbookRequest({});
        request.cookbook.reset();
        request.recipe = recipe;
        request.title = recipe.title;
        return request;
    }

    void run(PublishRunRequest request)
    {
        PublishRunHooks hooks;
        hooks.isShown = [this] { return shown; };
        // Checks are counted only when a cancel is planned. The comparison is "at least", so once
        // pressed the button stays pressed for every later check. The counter is not reset, so a
        // Library is meant for a single run.
        hooks.isCancelled = [this] { return cancelAtCheck > 0 && ++m_cancelChecks >= cancelAtCheck; };
        // A coroutine lambda reads its captures from the closure itself, so the hooks must outlive
        // the task; they do, because they are handed to publish, which lives until the await below
        // is over. The ids come by value and are therefore held in the coroutine's own frame.
        hooks.askSubRecipes = [this](QStringList ids) -> QCoro::Task<std::optional<QStringList>> {
            asked.append(ids);
            co_return answer;
        };
        hooks.enterProgress = [this] { ++progressSteps; };
        hooks.setPublicationTags = [this](QStringList tags) { chosenTags = tags; };
        hooks.stopPublishing = [this] { ++stops; };
        hooks.notify = [this](PublishNotice notice) { notices.append(notice); };
        hooks.setProgress = [this](PublishProgress progress) { phases.append(progress); };
        // Notes the delay and returns at once, so the retry cases check the planned pauses without
        // spending them.
        hooks.wait = [this](int ms) -> QCoro::Task<> {
            waits.append(ms);
            co_return;
        };
        PublishRun publish({db().database(), m_context->images(), m_context->fileExists(), m_context->community()},
            std::move(request), std::move(hooks));
        await(publish.run());
    }

    // Every body that reached the publication routes, in arrival order.
    QList<QJsonObject> sentBodies() const
    {
        // Built anew from the fake's request log at each call. Picture uploads are left out, so an
        // empty list means that no publication was sent even if pictures went up.
        QList<QJsonObject> bodies;
        for (const test::HttpRequest& request : m_account.fake.requests()) {
            if (request.path.startsWith(u"/v1/community") && (request.method == "POST" || request.method == "PUT")
                && request.path != u"/v1/images/community-upload")
                bodies.append(QJsonDocument::fromJson(request.body).object());
        }
        return bodies;
    }
    QJsonObject lastBody() const
    {
        // Gives an empty object when nothing was sent; lookups in it yield empty values, so a
        // check fails with a message and does not read past the end of a list.
        const QList<QJsonObject> bodies = sentBodies();
        return bodies.isEmpty() ? QJsonObject() : bodies.last();
    }
    QJsonArray sentRecipes() const { return lastBody().value(u"recipes").toArray(); }
    // Counts attempts and not successes: one picture that fails twice and then goes up counts
    // three.
    int uploads() const { return m_account.fake.callCount("POST", u"/v1/images/community-upload"); }
    PublishProgress last() const { return phases.isEmpty() ? PublishProgress{} : phases.last(); }

    DatabaseProviders& db() { return m_context->database(); }
    test::FakeServiceServer& fake() { return m_account.fake; }
    AppContext& context() { return *m_context; }

    bool signedIn = false;
    bool shown = true;
    // The cancel button is found pressed at this check of the run (1 for the first); 0 never.
    int cancelAtCheck = 0;
    // An empty list means the question was answered with nothing chosen; no value means it was
    // dismissed, which ends the run. The two must stay apart.
    std::optional<QStringList> answer = QStringList();
    QList<QStringList> asked;
    int progressSteps = 0;
    // Stays without a value unless the run picks the tags itself, so a case can tell derived tags
    // from the user's own.
    std::optional<QStringList> chosenTags;
    int stops = 0;
    QList<PublishNotice> notices;
    QList<PublishProgress> phases;
    QList<int> waits;
    QStringList pictures;

private:
    // Declaration order matters: the context uses the directory and the account, and as the last
    // of the three it is destroyed first, before the server and the files under it go away.
    test::TempDir m_dir;
    test::AccountHarness m_account;
    std::unique_ptr<AppContext> m_context;
    int m_cancelChecks = 0;
    int m_tagSerial = 0;
};

// A value that is no array gives an empty list. Items that are no strings become empty strings and
// are kept, so the size still matches what was sent.
QStringList texts(const QJsonValue& value)
{
    QStringList list;
    for (const QJsonValue& item : value.toArray())
        list.append(item.toString());
    return list;
}

// Every "imagePath" anywhere in a body: null or the two-part server form, never a file here.
void expectNoLocalPath(const QJsonValue& value, const QString& where)
{
    // Walks the whole body and extends where at each level, so a failure names the spot, such as
    // "body.recipes[0].steps[0].imagePath".
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        for (int i = 0; i < array.size(); ++i)
            expectNoLocalPath(array[i], where + QStringLiteral("[%1]").arg(i));
        return;
    }
    if (!value.isObject())
        return;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString at = where + u'.' + it.key();
        // "u1/a.jpg" passes: one slash, not in front, no colon or backslash. "/home/ann/b.jpg"
        // fails on its first slash and a drive path or web address on its colon; a value that is
        // no string fails as well. The check does not stop the walk, so every bad path of a body
        // is reported.
        if (it.key() == u"imagePath" && !it->isNull()) {
            const QString path = it->toString();
            EXPECT_TRUE(it->isString() && !path.startsWith(u'/') && !path.contains(u':') && !path.contains(u'\\')
                && path.count(u'/') == 1 && !path.startsWith(QStringLiteral("http")))
                << at.toStdString() << " = " << path.toStdString();
        }
        expectNoLocalPath(*it, at);
    }
}

// arrange runs before the run and may also add faults to the fake; check runs after it. Both get
// the same Library, which is how a check sees what arrange set up.
struct RunCase {
    const char* name;
    std::function<PublishRunRequest(Library&)> arrange;
    std::function<void(Library&)> check;
};

// Five recipes of one cookbook, the way most cases start.
Cookbook soups(Library& l, std::optional<QString> cover = std::nullopt)
{
    // Makes three recipes whose ids come from the first three letters: r_bor, r_min and r_lee.
    // They are sent by title and not by insertion, so Borscht is index 0, Leek soup 1 and
    // Minestrone 2 in the checks.
    const Cookbook book = l.cookbook(QStringLiteral("cb_soup"), QStringLiteral("Soups"), cover);
    for (const char* title : {"Borscht", "Minestrone", "Leek soup"})
        l.recipe(QStringLiteral("r_") + QString::fromLatin1(title).left(3).toLower(), book.id, QString::fromLatin1(title));
    return book;
}

const QList<RunCase>& runCases()
{
    // Built once and shared. The lambdas capture nothing and keep all state in the Library they
    // are given, so the cases cannot influence each other.
    static const QList<RunCase> cases = {
        {"a sub-recipe shared by two recipes is offered once and appended once",
            [](Library& l) {
                const Cookbook book = l.cookbook(QStringLiteral("cb_a"), QStringLiteral("Mains"));
                l.recipe(QStringLiteral("r_stock"), QStringLiteral("cb_other"), QStringLiteral("Stock"));
                l.recipe(QStringLiteral("r_rice"), book.id, QStringLiteral("Risotto"));
                l.recipe(QStringLiteral("r_stew"), book.id, QStringLiteral("Stew"));
                l.ingredient(QStringLiteral("r_rice"), 0, QStringLiteral("rice"));
                l.link(QStringLiteral("r_rice"), l.ingredient(QStringLiteral("r_rice"), 1, QStringLiteral("stock")), QStringLiteral("r_stock"), 0.5);
                l.link(QStringLiteral("r_stew"), l.ingredient(QStringLiteral("r_stew"), 0, QStringLiteral("stock")), QStringLiteral("r_stock"), 2.0);
                // The answer names the cookbook's own recipes along with the stock; all three are
                // sent.
                l.answer = QStringList{QStringLiteral("r_rice"), QStringLiteral("r_stew"), QStringLiteral("r_stock")};
                return l.cookbookRequest(book);
            },
            [](Library& l) {
                ASSERT_EQ(l.asked.size(), 1);
                // The question carries the ids of the recipes about to be published, not those of
                // the linked ones, and it is asked once although two recipes link to the stock.
                EXPECT_EQ(l.asked[0], (QStringList{QStringLiteral("r_rice"), QStringLiteral("r_stew")}));
                const QJsonArray recipes = l.sentRecipes();
                ASSERT_EQ(recipes.size(), 3);
                EXPECT_EQ(recipes[2].toObject().value(u"title").toString(), "Stock");
                const QJsonArray rice = recipes[0].toObject().value(u"recipeLinks").toArray();
                ASSERT_EQ(rice.size(), 1);
                // Indexes replace database ids. Risotto is recipe 0 and Stew 1, and the appended
                // Stock is 2. In the risotto, rice is ingredient 0 and stock 1, hence 1 and 2 here
                // with the stored scale of 0.5.
                EXPECT_EQ(rice[0].toObject(), (QJsonObject{{"ingredientIndex", 1}, {"linkedRecipeIndex", 2}, {"scale", 0.5}}));
                const QJsonArray stew = recipes[1].toObject().value(u"recipeLinks").toArray();
                ASSERT_EQ(stew.size(), 1);
                EXPECT_EQ(stew[0].toObject(), (QJsonObject{{"ingredientIndex", 0}, {"linkedRecipeIndex", 2}, {"scale", 2.0}}));
                EXPECT_FALSE(recipes[2].toObject().contains(u"recipeLinks"));
                EXPECT_FALSE(recipes[0].toObject().contains(u"id"));
            }},
        {"a sub-recipe not chosen leaves no link",
            [](Library& l) {
                const Cookbook book = l.cookbook(QStringLiteral("cb_a"), QStringLiteral("Mains"));
                l.recipe(QStringLiteral("r_stock"), QStringLiteral("cb_other"), QStringLiteral("Stock"));
                l.recipe(QStringLiteral("r_stew"), book.id, QStringLiteral("Stew"));
                l.link(QStringLiteral("r_stew"), l.ingredient(QStringLiteral("r_stew"), 0, QStringLiteral("stock")), QStringLiteral("r_stock"));
                // r_stock is missing from the answer, so a link to it would have no recipe index
                // to point at. The link goes, but the ingredient itself stays in the stew.
                l.answer = QStringList{QStringLiteral("r_stew")};
                return l.cookbookRequest(book);
            },
            [](Library& l) {
                const QJsonArray recipes = l.sentRecipes();
                ASSERT_EQ(recipes.size(), 1);
                EXPECT_FALSE(recipes[0].toObject().contains(u"recipeLinks"));
                EXPECT_EQ(recipes[0].toObject().value(u"ingredients").toArray().size(), 1);
            }},
        {"a dismissed question sends nothing and leaves the progress as it was",
            [](Library& l) {
                const Cookbook book = l.cookbook(QStringLiteral("cb_a"), QStringLiteral("Mains"));
                l.recipe(QStringLiteral("r_stock"), QStringLiteral("cb_other"), QStringLiteral("Stock"));
                l.recipe(QStringLiteral("r_stew"), book.id, QStringLiteral("Stew"));
                l.link(QStringLiteral("r_stew"), l.ingredient(QStringLiteral("r_stew"), 0, QStringLiteral("stock")), QStringLiteral("r_stock"));
                l.answer = std::nullopt;
                return l.cookbookRequest(book);
            },
            [](Library& l) {
                EXPECT_EQ(l.asked.size(), 1);
                // The question comes before the first progress report, so dismissing it leaves
                // nothing to undo.
                EXPECT_TRUE(l.phases.isEmpty()) << "no run shows as under way";
                EXPECT_EQ(l.progressSteps, 0);
                EXPECT_TRUE(l.sentBodies().isEmpty());
            }},
        {"a closed wizard is not asked and takes no sub-recipe",
            [](Library& l) {
                const Cookbook book = l.cookbook(QStringLiteral("cb_a"), QStringLiteral("Mains"));
                l.recipe(QStringLiteral("r_stock"), QStringLiteral("cb_other"), QStringLiteral("Stock"));
                l.recipe(QStringLiteral("r_stew"), book.id, QStringLiteral("Stew"));
                l.link(QStringLiteral("r_stew"), l.ingredient(QStringLiteral("r_stew"), 0, QStringLiteral("stock")), QStringLiteral("r_stock"));
                // With nobody to ask, the run goes on without the linked recipe and still ends in
                // done. Only the question and the notices depend on the wizard being shown.
                l.shown = false;
                return l.cookbookRequest(book);
            },
            [](Library& l) {
                EXPECT_TRUE(l.asked.isEmpty());
                EXPECT_EQ(l.sentRecipes().size(), 1);
                EXPECT_EQ(l.last().phase, Phase::done);
                EXPECT_TRUE(l.notices.isEmpty()) << "toasts only while the wizard is shown";
            }},
        {"a single recipe takes no sub-recipe and is published as a recipe",
            [](Library& l) {
                l.cookbook(QStringLiteral("cb_a"), QStringLiteral("Mains"));
                // The stock is in the same cookbook this time, yet it is not sent: a single recipe
                // goes alone, and its link is dropped.
                l.recipe(QStringLiteral("r_stock"), QStringLiteral("cb_a"), QStringLiteral("Stock"));
                const Recipe stew = l.recipe(QStringLiteral("r_stew"), QStringLiteral("cb_a"), QStringLiteral("Stew"),
                    [](RecipesCompanion& r) { r.description = std::optional<QString>(QStringLiteral("Slow")); });
                l.link(QStringLiteral("r_stew"), l.ingredient(QStringLiteral("r_stew"), 0, QStringLiteral("stock")), QStringLiteral("r_stock"));
                return l.recipeRequest(stew);
            },
            [](Library& l) {
                EXPECT_TRUE(l.asked.isEmpty());
                const QJsonObject body = l.lastBody();
                EXPECT_EQ(body.value(u"kind").toString(), "recipe");
                EXPECT_EQ(body.value(u"recipes").toArray().size(), 1);
                EXPECT_FALSE(body.value(u"recipes").toArray()[0].toObject().contains(u"recipeLinks"));
                // A missing id turns into an empty text, so the lookup is made in either case and
                // the assertion below reports the failure before anything is dereferenced.
                const auto source = CommunityService::lookupPublishSource(l.context().preferences(), l.last().publicationId.value_or(QString()));
                ASSERT_TRUE(source);
                EXPECT_EQ(*source, (CommunityPublishSource{QStringLiteral("recipe"), QStringLiteral("r_stew")}));
            }},
        {"recipe objects carry every key in order and default tags from course then category",
            [](Library& l) {
                const Cookbook book = l.cookbook(QStringLiteral("cb_a"), QStringLiteral("Days"));
                l.recipe(QStringLiteral("r_1"), book.id, QStringLiteral("A breakfast"), [](RecipesCompanion& r) {
                    r.courseId = std::optional<QString>(QStringLiteral("breakfast"));
                    r.servings = std::optional<QString>(QStringLiteral("2-3"));
                    r.prepTimeMinutes = std::optional<qint64>(5);
                });
                l.recipe(QStringLiteral("r_2"), book.id, QStringLiteral("B odd course"), [](RecipesCompanion& r) {
                    r.courseId = std::optional<QString>(QStringLiteral("my_course"));
                });
                l.recipe(QStringLiteral("r_3"), book.id, QStringLiteral("C same ids"), [](RecipesCompanion& r) {
                    r.courseId = std::optional<QString>(QStringLiteral("Brunch"));
                    r.categoryId = std::optional<QString>(QStringLiteral("Brunch"));
                });
                l.recipe(QStringLiteral("r_4"), book.id, QStringLiteral("D own tags"), [](RecipesCompanion& r) {
                    r.courseId = std::optional<QString>(QStringLiteral("breakfast"));
                });
                l.tags(QStringLiteral("r_4"), {QStringLiteral("Quick")});
                l.step(QStringLiteral("r_1"), 0, QStringLiteral("Whisk"));
                return l.cookbookRequest(book);
            },
            [](Library& l) {
                const QJsonArray recipes = l.sentRecipes();
                ASSERT_EQ(recipes.size(), 4);
                // A recipe without tags gets one from its course: "breakfast" gives a tag and
                // "my_course" gives none. "Brunch" as both course and category gives a single
                // lower-case "brunch". The recipe with its own tag keeps "Quick" as written and
                // gets no "breakfast" beside it.
                EXPECT_EQ(texts(recipes[0].toObject().value(u"tags")), QStringList{QStringLiteral("breakfast")});
                EXPECT_TRUE(texts(recipes[1].toObject().value(u"tags")).isEmpty());
                EXPECT_EQ(texts(recipes[2].toObject().value(u"tags")), QStringList{QStringLiteral("brunch")});
                EXPECT_EQ(texts(recipes[3].toObject().value(u"tags")), QStringList{QStringLiteral("Quick")});
                // Compared as raw bytes because QJsonObject sorts its keys, so a parsed body could
                // not show the order that was sent. The text also fixes that unset fields are sent
                // as null and empty lists as [].
                const QByteArray sent = l.fake().requests().last().body;
                EXPECT_NE(sent.indexOf(R"({"title":"A breakfast","description":null,"servings":"2-3","prepTimeMinutes":5,)"
                                       R"("cookTimeMinutes":null,"sourceUrl":null,"imagePath":null,"categoryId":null,)"
                                       R"("courseId":"breakfast","rating":null,"notes":null,"nutritionJson":null,"ingredients":[],)"
                                       R"("steps":[{"sortOrder":0,"instruction":"Whisk","durationMinutes":null,"notes":null,"imagePath":null}],)"
                                       R"("tags":["breakfast"]})"),
                    -1) << sent.toStdString();
            }},
        {"seven recipe tags are sent as five after the count saw all seven",
            [](Library& l) {
                const Cookbook book = l.cookbook(QStringLiteral("cb_a"), QStringLiteral("Tags"));
                l.recipe(QStringLiteral("r_1"), book.id, QStringLiteral("Many"));
                l.recipe(QStringLiteral("r_2"), book.id, QStringLiteral("Two"));
                // Counted without regard to case, f and g occur twice and the other letters once.
                // If the lists were cut to five before counting, the first recipe would lose f and
                // g, every letter would count once, and the two would not lead.
                l.tags(QStringLiteral("r_1"), {"a", "b", "c", "d", "e", "f", "g"});
                l.tags(QStringLiteral("r_2"), {"G", "F"});
                return l.cookbookRequest(book);
            },
            [](Library& l) {
                const QJsonArray recipes = l.sentRecipes();
                EXPECT_EQ(texts(recipes[0].toObject().value(u"tags")).size(), 5);
                // g and f counted twice, with the sixth and seventh tags that the cut dropped.
                EXPECT_EQ(l.lastBody().value(u"tags").toString(), "f,g,a,b,c");
                ASSERT_TRUE(l.chosenTags);
                // The hook gets the same five tags, in the same order, as the text that was sent.
                EXPECT_EQ(*l.chosenTags, (QStringList{"f", "g", "a", "b", "c"}));
            }},
        {"Soup, soup and Stew give soup then stew",
            [](Library& l) {
                const Cookbook book = l.cookbook(QStringLiteral("cb_a"), QStringLiteral("Pots"));
                l.recipe(QStringLiteral("r_1"), book.id, QStringLiteral("One"));
                l.recipe(QStringLiteral("r_2"), book.id, QStringLiteral("Three"));
                l.recipe(QStringLiteral("r_3"), book.id, QStringLiteral("Two"));
                // By title, One comes first, so "stew" is met before any soup. "Soup" and "soup "
                // become the same tag once lower-cased and trimmed, and their count of 2 against 1
                // puts soup in front.
                l.tags(QStringLiteral("r_1"), {QStringLiteral("Stew")});
                l.tags(QStringLiteral("r_2"), {QStringLiteral("Soup")});
                l.tags(QStringLiteral("r_3"), {QStringLiteral("soup ")});
                return l.cookbookRequest(book);
            },
            [](Library& l) { EXPECT_EQ(l.lastBody().value(u"tags").toString(), "soup,stew"); }},
        {"six chosen publication tags send the first five",
            [](Library& l) {
                PublishRunRequest request = l.cookbookRequest(soups(l));
                // Tags given in the request are used in their own order and not derived from the
                // recipes. The sixth is cut off without an error.
                request.tags = {"one", "two", "three", "four", "five", "six"};
                return request;
            },
            [](Library& l) {
                EXPECT_EQ(l.lastBody().value(u"tags").toString(), "one,two,three,four,five");
                EXPECT_FALSE(l.chosenTags) << "chosen tags are the user's";
            }},
        {"an upload that fails twice goes up on the third try after 2 s and 4 s",
            [](Library& l) {
                const Cookbook book = soups(l);
                const QString photo = l.picture(QStringLiteral("borscht.jpg"));
                l.sql(QStringLiteral("UPDATE recipes SET image_path = '%1' WHERE id = 'r_bor'").arg(photo));
                // The number selects the call: the first upload gets the 500 and the second the
                // 503. The third has no fault and succeeds.
                l.fake().addFault("POST", QStringLiteral("/v1/images/community-upload"), 1, FakeFault{500, R"({"error":"busy"})"});
                l.fake().addFault("POST", QStringLiteral("/v1/images/community-upload"), 2, FakeFault{503, {}});
                return l.cookbookRequest(book);
            },
            [](Library& l) {
                // One pause follows each failed try, the second twice as long as the first. The
                // picture then counts once as done and not at all as failed, since only its final
                // outcome is counted.
                EXPECT_EQ(l.waits, (QList<int>{2000, 4000}));
                EXPECT_EQ(l.uploads(), 3);
                const PublishProgress done = l.last();
                EXPECT_EQ(done.phase, Phase::done);
                EXPECT_EQ(done.done, 1);
                EXPECT_EQ(done.failed, 0);
                const QJsonObject body = l.lastBody();
                EXPECT_EQ(body.value(u"imageCount").toInt(), 1);
                EXPECT_GT(body.value(u"totalImageBytes").toInteger(), 0);
                EXPECT_TRUE(body.value(u"recipes").toArray()[0].toObject().value(u"imagePath").toString().startsWith(u"u1/"));
            }},
        {"a refused picture, a missing file and a web address are skipped and counted",
            [](Library& l) {
                const Cookbook book = soups(l);
                l.fake().shares().refuseCommunityUploadsContaining("NOT-FOR-PUBLIC");
                // The fake refuses any upload that contains this marker, so each of the three
                // tries for this picture fails, where the previous case recovers.
                const QString refused = l.picture(QStringLiteral("refused.jpg"), "NOT-FOR-PUBLIC");
                const QString good = l.picture(QStringLiteral("good.jpg"));
                l.sql(QStringLiteral("UPDATE recipes SET image_path = '%1' WHERE id = 'r_bor'").arg(refused));
                l.sql(QStringLiteral("UPDATE recipes SET image_path = 'https://pictures.example/leek.jpg' WHERE id = 'r_lee'"));
                l.sql(QStringLiteral("UPDATE recipes SET image_path = '%1' WHERE id = 'r_min'").arg(good));
                l.step(QStringLiteral("r_min"), 0, QStringLiteral("Chop"), QStringLiteral("/nowhere/gone.jpg"));
                return l.cookbookRequest(book);
            },
            [](Library& l) {
                // The refused one three times, the good one once; the web address never.
                EXPECT_EQ(l.uploads(), 4);
                // Only the refused picture is retried. There is no pause after its third try, and
                // the missing file costs neither an upload nor a pause.
                EXPECT_EQ(l.waits, (QList<int>{2000, 4000}));
                const PublishProgress done = l.last();
                EXPECT_EQ(done.phase, Phase::done);
                EXPECT_EQ(done.done, 1);
                // The refused picture and the missing file count as failed. The web address is in
                // neither figure: it is sent as null and is not part of the total of 3.
                EXPECT_EQ(done.failed, 2);
                const QJsonArray recipes = l.sentRecipes();
                EXPECT_TRUE(recipes[0].toObject().value(u"imagePath").isNull());
                EXPECT_TRUE(recipes[1].toObject().value(u"imagePath").isNull());
                EXPECT_TRUE(recipes[2].toObject().value(u"imagePath").toString().startsWith(u"u1/"));
                EXPECT_TRUE(recipes[2].toObject().value(u"steps").toArray()[0].toObject().value(u"imagePath").isNull());
                QList<PublishProgress> uploading;
                for (const PublishProgress& p : l.phases) {
                    if (p.phase == Phase::uploading)
                        uploading.append(p);
                }
                // The first number counts pictures handled, failed ones included, and the last one
                // the failures. It ends at 3 of 3 with 2 failed, which is the single success
                // reported in done.
                EXPECT_EQ(uploading, (QList<PublishProgress>{PublishProgress::uploading(0, 3, 0), PublishProgress::uploading(1, 3, 1),
                                         PublishProgress::uploading(2, 3, 2), PublishProgress::uploading(3, 3, 2)}));
            }},
        {"images off: no uploading phase, no counts, every picture path null and no cover",
            [](Library& l) {
                const Cookbook book = soups(l, l.picture(QStringLiteral("cover.jpg")));
                // This path already has the server form and would be kept with images on; with
                // images off it is sent as null like the others.
                l.sql(QStringLiteral("UPDATE recipes SET image_path = 'u1/kept.jpg' WHERE id = 'r_bor'"));
                l.step(QStringLiteral("r_bor"), 0, QStringLiteral("Boil"), l.picture(QStringLiteral("step.jpg")));
                PublishRunRequest request = l.cookbookRequest(book);
                request.includeImages = false;
                return request;
            },
            [](Library& l) {
                EXPECT_EQ(l.uploads(), 0);
                for (const PublishProgress& p : l.phases)
                    EXPECT_NE(p.phase, Phase::uploading);
                const QJsonObject body = l.lastBody();
                // The cover key is left out altogether, while recipes and steps keep their
                // imagePath key with null.
                EXPECT_FALSE(body.contains(u"imagePath"));
                EXPECT_EQ(body.value(u"imageCount").toInt(), 0);
                EXPECT_EQ(body.value(u"totalImageBytes").toInt(), 0);
                const QJsonArray recipes = body.value(u"recipes").toArray();
                EXPECT_TRUE(recipes[0].toObject().value(u"imagePath").isNull());
                EXPECT_TRUE(recipes[0].toObject().value(u"steps").toArray()[0].toObject().value(u"imagePath").isNull());
            }},
        {"a step picture already on the server is kept and not counted",
            [](Library& l) {
                const Cookbook book = soups(l);
                // A two-part path is taken as being on the server already, even under another
                // user's id, and goes into the body unchanged.
                l.step(QStringLiteral("r_bor"), 0, QStringLiteral("Boil"), QStringLiteral("u9/step.jpg"));
                return l.cookbookRequest(book);
            },
            [](Library& l) {
                EXPECT_EQ(l.uploads(), 0);
                // The uploading phase is reported even with nothing to upload, as 0 of 0. Index 1
                // is the report right after preparing.
                EXPECT_EQ(l.phases.at(1), PublishProgress::uploading(0, 0, 0));
                const QJsonObject body = l.lastBody();
                EXPECT_EQ(body.value(u"imageCount").toInt(), 0);
                EXPECT_EQ(body.value(u"recipes").toArray()[0].toObject().value(u"steps").toArray()[0].toObject().value(u"imagePath").toString(),
                    "u9/step.jpg");
            }},
        {"a cover that is also a recipe's picture goes up once",
            [](Library& l) {
                const QString photo = l.picture(QStringLiteral("shared.jpg"));
                const Cookbook book = soups(l, photo);
                // Cover and recipe name the same file, so both must receive the path of one
                // upload. Minestrone is index 2 in the body.
                l.sql(QStringLiteral("UPDATE recipes SET image_path = '%1' WHERE id = 'r_min'").arg(photo));
                return l.cookbookRequest(book);
            },
            [](Library& l) {
                EXPECT_EQ(l.uploads(), 1);
                const QJsonObject body = l.lastBody();
                const QString cover = body.value(u"imagePath").toString();
                EXPECT_TRUE(cover.startsWith(u"u1/"));
                EXPECT_EQ(body.value(u"recipes").toArray()[2].toObject().value(u"imagePath").toString(), cover);
                EXPECT_EQ(body.value(u"imageCount").toInt(), 1);
                ASSERT_EQ(l.pictures.size(), 1);
                // The bytes of the shared file are counted once, and they equal the size on disk.
                EXPECT_EQ(body.value(u"totalImageBytes").toInteger(), QFileInfo(l.pictures[0]).size());
            }},
        {"a 201 under review ends done with the warning and records the source",
            [](Library& l) { return l.cookbookRequest(soups(l)); },
            [](Library& l) {
                const PublishProgress done = l.last();
                EXPECT_EQ(done.phase, Phase::done);
                // The id comes from the server's answer. It is needed below as the key under which
                // the cookbook's kind and id were stored.
                ASSERT_TRUE(done.publicationId);
                EXPECT_EQ(l.notices, QList<PublishNotice>{PublishNotice::underReview});
                const auto source = CommunityService::lookupPublishSource(l.context().preferences(), *done.publicationId);
                EXPECT_EQ(source, (CommunityPublishSource{QStringLiteral("cookbook"), QStringLiteral("cb_soup")}));
                QList<Phase> order;
                for (const PublishProgress& p : l.phases)
                    order.append(p.phase);
                EXPECT_EQ(order, (QList<Phase>{Phase::preparing, Phase::uploading, Phase::publishing, Phase::done}));
                // Without a description the key is left out of the body and not sent as null.
                EXPECT_EQ(l.lastBody().value(u"description").isUndefined(), true);
            }},
        {"a 400 with an error text ends in that text",
            [](Library& l) {
                l.fake().addFault("POST", QStringLiteral("/v1/community"), 1, FakeFault{400, R"({"error":"Title is too long"})"});
                return l.cookbookRequest(soups(l));
            },
            [](Library& l) {
                EXPECT_EQ(l.last(), PublishProgress::error(QStringLiteral("Title is too long")));
                // The source is stored only once a publication exists, so after a refusal the
                // preference has never been written.
                EXPECT_FALSE(l.context().preferences().readString(QLatin1String(CommunityService::kPublishSourcesKey)).value);
            }},
        {"a 500 whose body is no JSON ends in Request failed",
            [](Library& l) {
                l.fake().addFault("POST", QStringLiteral("/v1/community"), 1, FakeFault{500, "<html>oops</html>"});
                return l.cookbookRequest(soups(l));
            },
            [](Library& l) { EXPECT_EQ(l.last(), PublishProgress::error(QStringLiteral("Request failed"))); }},
        {"a republish replaces the recipes and leaves the sources as they were",
            [](Library& l) {
                const Cookbook book = soups(l);
                test::FakePublication mine;
                // The slash in the id shows that it is sent as one encoded segment, "pub%2F9". The
                // owner must be the signed-in user, or the fake refuses the republish.
                mine.id = QStringLiteral("pub/9");
                mine.ownerId = QStringLiteral("u1");
                mine.title = QStringLiteral("Old soups");
                l.fake().community().add(mine);
                // The stored source names cb_old while the run publishes cb_soup, so an overwrite
                // would show at once.
                const QString before = QStringLiteral(R"({"pub/9":{"kind":"cookbook","sourceId":"cb_old"}})");
                static_cast<void>(l.context().preferences().write(
                    PreferenceChange::set(QLatin1String(CommunityService::kPublishSourcesKey), before)));
                PublishRunRequest request = l.cookbookRequest(book);
                request.republishId = QStringLiteral("pub/9");
                return request;
            },
            [](Library& l) {
                EXPECT_EQ(l.last(), PublishProgress::finished(0, 0, QStringLiteral("pub/9")));
                EXPECT_EQ(l.notices, QList<PublishNotice>{PublishNotice::republished});
                const test::HttpRequest sent = l.fake().requests().last();
                EXPECT_EQ(sent.method, "PUT");
                EXPECT_EQ(sent.path, u"/v1/community/pub%2F9/recipes");
                // The body begins with the recipes: no title, kind or tags go along, and the sent
                // object closes right after the two picture figures.
                EXPECT_TRUE(sent.body.startsWith(R"({"recipes":[{"title":"Borscht")")) << sent.body.toStdString();
                EXPECT_TRUE(sent.body.endsWith(R"("imageCount":0,"totalImageBytes":0})"));
                EXPECT_EQ(l.fake().community().publication(QStringLiteral("pub/9"))->recipes.size(), 3);
                EXPECT_EQ(*l.context().preferences().readString(QLatin1String(CommunityService::kPublishSourcesKey)).value,
                    R"({"pub/9":{"kind":"cookbook","sourceId":"cb_old"}})");
            }},
        {"a republish of someone else's publication fails",
            [](Library& l) {
                test::FakePublication theirs;
                theirs.id = QStringLiteral("pub_theirs");
                theirs.ownerId = QStringLiteral("u2");
                l.fake().community().add(theirs);
                PublishRunRequest request = l.cookbookRequest(soups(l));
                // The publication exists but belongs to u2. The run ends with the request's own
                // fallback text, and the recipes at the service stay empty.
                request.republishId = QStringLiteral("pub_theirs");
                return request;
            },
            [](Library& l) {
                EXPECT_EQ(l.last(), PublishProgress::error(QStringLiteral("Publishing failed")));
                EXPECT_TRUE(l.fake().community().publication(QStringLiteral("pub_theirs"))->recipes.isEmpty());
            }},
        {"cancel pressed while the last picture uploads sends nothing",
            [](Library& l) {
                const Cookbook book = soups(l, l.picture(QStringLiteral("cover.jpg")));
                l.sql(QStringLiteral("UPDATE recipes SET image_path = '%1' WHERE id = 'r_bor'").arg(l.picture(QStringLiteral("b.jpg"))));
                // Checked before each of the two uploads, then after the last.
                l.cancelAtCheck = 3;
                return l.cookbookRequest(book);
            },
            [](Library& l) {
                // Both pictures have gone up by then, but the check after the last one still stops
                // the run before the publication is sent. A check only in front of each upload
                // would miss this press.
                EXPECT_EQ(l.uploads(), 2);
                EXPECT_EQ(l.last(), PublishProgress::error(QStringLiteral("Upload cancelled")));
                EXPECT_EQ(l.stops, 1);
                EXPECT_TRUE(l.sentBodies().isEmpty());
            }},
        {"an upload answered with a path of this device ends in error and sends nothing",
            [](Library& l) {
                const Cookbook book = soups(l);
                l.sql(QStringLiteral("UPDATE recipes SET image_path = '%1' WHERE id = 'r_bor'").arg(l.picture(QStringLiteral("b.jpg"))));
                // The upload looks successful, with status 200 and a path. The path itself has to
                // be checked before it enters a body, or a file name of this device would be
                // published.
                l.fake().addFault("POST", QStringLiteral("/v1/images/community-upload"), 0,
                    FakeFault{200, R"({"path":"/home/ann/b.jpg","url":"/v1/images/x"})"});
                return l.cookbookRequest(book);
            },
            [](Library& l) {
                EXPECT_EQ(l.last(), PublishProgress::error(QStringLiteral("Publishing failed")));
                EXPECT_TRUE(l.sentBodies().isEmpty());
            }},
        {"a blank title does nothing",
            [](Library& l) {
                PublishRunRequest request = l.cookbookRequest(soups(l));
                // Spaces alone count as no title. The run returns before its first phase, so it
                // ends without even an error.
                request.title = QStringLiteral("   ");
                return request;
            },
            [](Library& l) {
                EXPECT_TRUE(l.phases.isEmpty());
                EXPECT_EQ(l.progressSteps, 0);
                EXPECT_TRUE(l.sentBodies().isEmpty());
            }},
    };
    return cases;
}

TEST(PublishRun, FollowsEachCaseAgainstTheFakeAndNeverSendsALocalPicturePath)
{
    for (const RunCase& c : runCases()) {
        SCOPED_TRACE(c.name);
        // A new library, account and server for every case keeps faults, call counts and
        // preferences from leaking into the next one.
        Library library;
        ASSERT_TRUE(library.signedIn);
        PublishRunRequest request = c.arrange(library);
        library.run(std::move(request));
        // A fatal assertion inside check returns only from that lambda, so the path search below
        // and the remaining cases still run.
        c.check(library);
        for (const QJsonObject& body : library.sentBodies())
            expectNoLocalPath(body, QStringLiteral("body"));
    }
}

} // namespace publish_run_test

} // namespace quillmere
