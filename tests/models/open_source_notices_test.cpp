// The licence page's data: the document the build generates from the notice files, and the
// app's own compiled-in copy of it.
#include "models/open_source_notices.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

using namespace quillmere;

namespace open_source_notices_test {

// The order of the list must match the document, since entries are checked by position.
TEST(OpenSourceNotices, ReadsTheComponentsInOrderAndRefusesOtherDocuments)
{
    const QByteArray document = R"({"components": [
        {"name": "zlib", "version": "1.2.13", "licence": "Zlib", "notice": "zlib1g 1.2.13\n<b>not markup</b>"},
        {"name": "SQLite", "version": "3.40.1", "licence": "Public domain", "notice": "text"}]})";
    const auto components = parseOpenSourceNotices(document);
    ASSERT_TRUE(components.has_value());
    ASSERT_EQ(components->size(), 2);
    // The backslash-n in the raw string is a JSON escape, which parsing turns into the real line
    // break expected here. The tags stay as plain characters.
    EXPECT_EQ(components->at(0), (OpenSourceComponent{"zlib", "1.2.13", "Zlib", "zlib1g 1.2.13\n<b>not markup</b>"}));
    EXPECT_EQ(components->at(1).name, QStringLiteral("SQLite"));

    // In turn: no text, an array at the root, a components value that is no list, an entry without
    // a name, an entry that is no object, and JSON cut short. One bad entry refuses the whole
    // document.
    for (const char* bad : {"", "[]", "{\"components\": 3}", "{\"components\": [{\"version\": \"1\"}]}", "{\"components\": [7]}", "{"})
        EXPECT_FALSE(parseOpenSourceNotices(QByteArray(bad)).has_value()) << bad;
}

TEST(OpenSourceNotices, TheBundledListNamesEveryComponentWithItsTexts)
{
    const QList<OpenSourceComponent> components = bundledOpenSourceNotices();
    QSet<QString> names;
    for (const OpenSourceComponent& component : components) {
        SCOPED_TRACE(component.name.toStdString());
        EXPECT_FALSE(component.version.isEmpty());
        EXPECT_FALSE(component.licence.isEmpty());
        // Trimming first keeps a notice of mere white space from passing as a text.
        EXPECT_GT(component.notice.trimmed().size(), 100);
        names.insert(component.name);
    }
    // The list may hold more than these names, but a missing or renamed one fails.
    for (const char* expected : {"SQLite", "libzip", "zlib", "gumbo", "ZXing-C++", "libqrencode", "QCoro", "QtKeychain", "PCRE2", "ICU",
             "PocketSphinx", "SphinxBase", "PocketSphinx US English model", "Fraunces", "Cormorant Garamond", "Uncial Antiqua",
             "Material Symbols", "Qt 6 Svg", "Qt 6 Pdf", "Qt 6 Multimedia"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(expected))) << expected;
    // A Debian notice starts with the package and version it was copied from.
    for (const OpenSourceComponent& component : components) {
        // The version is part of the expected text, so this line must change along with the
        // bundled SQLite notice.
        if (component.name == u"SQLite")
            EXPECT_TRUE(component.notice.startsWith(QStringLiteral("libsqlite3-0 3.40.1")));
    }
}

} // namespace open_source_notices_test
