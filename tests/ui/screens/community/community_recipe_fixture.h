/*
 * Gives the community recipe tests a fake publication, sample recipes and direct SQL access to the
 * library. SetUp fills the fake service after the base class has set itself up; a test then opens
 * a link, so that the page reads p1 from the fake, or hands over a recipe made by
 * recipeFrom(soupJson()). Tests about cooked marks sign Ann in with a separate call. Those that
 * change the cookbooks with run wait on cookbooksLoaded before they open a picker.
 */
#pragma once

#include "../../account_shell_fixture.h"

#include "database/app_database.h"
#include "providers/cookbook_providers.h"
#include "providers/database_providers.h"
#include "services/community/community_records.h"
#include "services/account/auth_service.h"
#include "support/await_task.h"
#include "support/image_bytes.h"
#include "theme/theme_context.h"
#include "ui/screens/community/community_save_picker.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>

namespace quillmere::test {

// The community pages over the shell and the fake service, on a real library file: publication
// "p1" holds three recipes (the first with a picture, headings and step pictures), and Ann is
// signed in so her "cooked" marks count.
class CommunityRecipeTest : public AccountShellTest {
protected:
    void SetUp() override
    {
        AccountShellTest::SetUp();
        FakePublication publication;
        publication.id = QStringLiteral("p1");
        publication.ownerId = QStringLiteral("u2");
        publication.title = QStringLiteral("Autumn soups");
        // The soup sits at index 0 and has every section filled; r2 and r3 carry just an id and a
        // title, so they also show that the other fields may be missing.
        publication.recipes = QJsonArray{soupJson(), QJsonObject{{"id", "r2"}, {"title", "Rye loaf"}},
            QJsonObject{{"id", "r3"}, {"title", "Jam"}}};
        m_account.fake.community().add(publication);
        // The two paths must match the imagePath values in soupJson, or the pages would find no
        // picture for the recipe and its second step.
        m_account.fake.community().putPicture(QStringLiteral("p1"), QStringLiteral("soup.jpg"), photo(QColor(190, 90, 40)));
        m_account.fake.community().putPicture(QStringLiteral("p1"), QStringLiteral("steps/stir.jpg"), photo(QColor(90, 140, 60)));
    }

    // Call this before opening a recipe page, since the page asks for the cooked mark as it opens.
    // A failed ASSERT leaves this helper but not the calling test.
    void signInAnn()
    {
        auto restoring = m_context->auth().restoreFromTransfer(Secret(m_account.fake.mintToken(QStringLiteral("u1"))));
        ASSERT_TRUE(await(std::move(restoring)));
    }

    // A row whose notes read "__header__" is a heading. The six ingredient rows hold two of them,
    // which leaves 4 ingredients; the five step rows hold two, which leaves 3 steps.
    static QJsonObject soupJson()
    {
        return QJsonDocument::fromJson(R"({"id":"r1","title":"Roasted tomato soup","description":"Sweet tomatoes, roasted slowly and blended smooth.",
          "servings":"4","prepTimeMinutes":20,"cookTimeMinutes":70,"rating":3,"imagePath":"soup.jpg","cookCount":4,
          "notes":"Keeps three days in the fridge.","sourceUrl":"https://example.org/soup",
          "ingredients":[{"sortOrder":0,"name":"For the soup","notes":"__header__"},{"sortOrder":1,"amount":"1","unit":"kg","name":"tomatoes"},
            {"sortOrder":2,"amount":"2","name":"onions","notes":"halved"},{"sortOrder":3,"unit":"g","name":"salt"},
            {"sortOrder":4,"name":"To serve","notes":"__header__"},{"sortOrder":5,"name":"basil"}],
          "steps":[{"sortOrder":0,"instruction":"Roast","notes":"__header__"},{"sortOrder":1,"instruction":"Roast the tomatoes and onions until soft.","durationMinutes":45},
            {"sortOrder":2,"instruction":"Stir in the salt.","durationMinutes":0,"imagePath":"steps/stir.jpg"},
            {"sortOrder":3,"instruction":"Finish","notes":"__header__"},{"sortOrder":4,"instruction":"Blend and serve with basil."}]})")
            .object();
    }

    // Goes through JSON text because the record reader takes the app's own Json type, not Qt's. A
    // recipe that can't be read fails the test and comes back empty, as ASSERT can't be used in a
    // function that returns a value.
    static CommunityRecipe recipeFrom(const QJsonObject& json)
    {
        CommunityRead<CommunityRecipe> read = CommunityRecipe::fromJson(Json::parse(QJsonDocument(json).toJson().toStdString()));
        EXPECT_TRUE(read.record) << read.error.toStdString();
        return read.record.value_or(CommunityRecipe{});
    }

    static QByteArray photo(QColor colour)
    {
        QImage image(640, 420, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, 640, 420);
        gradient.setColorAt(0, colour.lighter(140));
        gradient.setColorAt(1, colour.darker(160));
        painter.fillRect(image.rect(), gradient);
        painter.setBrush(QColor(250, 240, 220));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPoint(320, 220), 150, 130);
        // The painter must let go of the image before it is encoded.
        painter.end();
        return encodedImage(image, "JPEG");
    }

    // Callers name in `tables` the tables their statement writes.
    void run(const QString& sql, QSet<QString> tables = {})
    {
        await(m_context->database().database().customStatement(sql, {}, std::move(tables)));
    }

    // Each row's values as text joined by "|" (NULL as "null").
    QStringList rows(const QString& sql)
    {
        QStringList out;
        for (const ResultRow& row : await(m_context->database().database().customSelect(sql))) {
            QStringList values;
            for (qsizetype i = 0; i < row.size(); ++i)
                values << sqlValueText(row.at(int(i)));
            out << values.join(u'|');
        }
        return out;
    }

    // Waits until the list the pickers read holds `count` cookbooks.
    bool cookbooksLoaded(qsizetype count)
    {
        // The list is filled from the database some time after a write, so a count read straight
        // after run could still be the old one.
        return waitUntil([this, count] { return currentCookbooks(*m_context).size() == count; });
    }
};

} // namespace quillmere::test
