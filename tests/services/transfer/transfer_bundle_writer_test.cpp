#include <gtest/gtest.h>

#include "database/app_database.h"
#include "services/transfer/transfer_bundle_writer.h"
#include "support/await_task.h"
#include "support/data_paths.h"
#include "support/transfer_test_library.h"
#include "utils/json.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace quillmere;
using test::TransferTestLibrary;

namespace transfer_bundle_writer_test {

QByteArray envelopeOf(TransferTestLibrary& library, std::optional<TransferSender> sender = std::nullopt)
{
    const TransferBundleWriter writer(library.documents());
    return test::await(library.db().run(
        [writer, sender](SqliteConnection& connection) { return writer.envelope(connection, sender); }));
}

Json recipeOf(const QByteArray& envelope, const QString& id)
{
    const JsonParseResult parsed = parseJson(envelope);
    for (const Json& recipe : parsed.value["data"]["recipes"])
        if (jsonString(recipe, "id") == id)
            return recipe;
    return nullptr;
}

// A missing golden is written, so a new one is made by deleting it and looking at what the run
// left. The documents folder shows as "@DOCS".
void expectGolden(const QByteArray& text, const char* name)
{
    const QString path = test::testDataDir() + QStringLiteral("/services/transfer/data/") + QLatin1String(name);
    if (!QFileInfo::exists(path)) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
        FAIL() << "wrote the missing golden " << path.toStdString();
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(text.toStdString(), in.readAll().toStdString());
}

// Every table's rows in key order, times in UTC, the trashed recipe with its trash time and the
// deleted cookbook without it, headings kept, links with a fraction in their scale, the cover
// inline and the path that is no picture as null; signed out, "data" is the envelope's only member.
TEST(TransferBundleWriter, WritesTheWholeLibraryAsTheGoldenBundle)
{
    TransferTestLibrary library;
    const QByteArray envelope = envelopeOf(library);
    const JsonParseResult parsed = parseJson(envelope);
    ASSERT_TRUE(parsed.ok()) << parsed.error.toStdString();
    QByteArray text = writeJson(parsed.value, JsonStyle::Indented);
    text.replace(library.documents().toUtf8(), "@DOCS");
    expectGolden(text + '\n', "bundle.golden.json");
}

TEST(TransferBundleWriter, SendsTheSendersProfileAfterTheBundleWhenSignedIn)
{
    TransferTestLibrary library;
    const JsonParseResult parsed = parseJson(envelopeOf(library, TransferSender{QStringLiteral("Ann"),
        QStringLiteral("ann@example.org"), std::nullopt}));
    QStringList keys;
    for (const auto& [key, value] : parsed.value.items())
        keys.append(QString::fromStdString(key));
    EXPECT_EQ(keys, (QStringList{"data", "displayName", "email", "avatarUrl"}));
    EXPECT_TRUE(parsed.value["avatarUrl"].is_null());
}

// A cover goes inline only as a regular picture file of at most 5 MiB inside images/; otherwise
// the recipe goes without it and keeps its path.
TEST(TransferBundleWriter, EmbedsOnlyPicturesInsideImagesUpToFiveMebibytes)
{
    struct Case {
        const char* name;
        const char* relative; // written under the documents folder; empty for none
        QByteArray bytes;
        bool embedded;
    };
    const QByteArray text("just words, no picture at all");
    const Case cases[] = {
        {"exactly five mebibytes", "images/big.png", TransferTestLibrary::png(5'242'880), true},
        {"one byte more", "images/big.png", TransferTestLibrary::png(5'242'881), false},
        {"no picture inside images", "images/words.png", text, false},
        {"a picture outside images", "elsewhere/cover.png", TransferTestLibrary::png(64), false},
        {"no file", "", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TransferTestLibrary library;
        const QString path = *c.relative ? library.writeFile(QLatin1String(c.relative), c.bytes)
                                         : QDir(library.documents()).filePath(QStringLiteral("images/none.png"));
        library.raw().exec(QStringLiteral("UPDATE recipes SET image_path = '%1' WHERE id = 'r02'").arg(path));
        const Json recipe = recipeOf(envelopeOf(library), QStringLiteral("r02"));
        EXPECT_EQ(jsonString(recipe, "imagePath"), path);
        if (c.embedded)
            EXPECT_EQ(QByteArray::fromBase64(QByteArray::fromStdString(recipe["imageBase64"].get<std::string>())), c.bytes);
        else
            EXPECT_TRUE(recipe["imageBase64"].is_null());
    }
}

TEST(TransferBundleWriter, RefusesALinkFromImagesToAPictureOutside)
{
    TransferTestLibrary library;
    const QString outside = library.writeFile(QStringLiteral("private/key.png"), TransferTestLibrary::png(64));
    const QString link = QDir(library.documents()).filePath(QStringLiteral("images/link.png"));
    ASSERT_TRUE(QFile::link(outside, link));
    library.raw().exec(QStringLiteral("UPDATE recipes SET image_path = '%1' WHERE id = 'r02'").arg(link));
    EXPECT_TRUE(recipeOf(envelopeOf(library), QStringLiteral("r02"))["imageBase64"].is_null());
}

} // namespace transfer_bundle_writer_test
