#include "utils/json_text_writer.h"

#include "utils/json.h"

#include <gtest/gtest.h>

namespace quillmere {

namespace json_text_writer_test {

// The writer must give what writeJson gives for the same document, byte for byte.
TEST(JsonTextWriter, StringsAreWrittenAsWriteJsonWritesThem)
{
    const QString loneHigh = QString(QChar(0xD83D)) + QStringLiteral("x");
    const QString loneLowAtEnd = QStringLiteral("x") + QChar(0xDE00);
    const QList<QString> cases = {
        QString(),
        QStringLiteral("plain"),
        QStringLiteral("quote \" and backslash \\"),
        QStringLiteral("\b\f\n\r\t"),
        QString(QChar(0x01)) + QChar(0x1F) + QChar(0x7F),
        QStringLiteral("café naïve ß"),
        QStringLiteral("€ ∑ 漢字"),
        QStringLiteral("😀 emoji 🍲"),
        loneHigh,
        loneLowAtEnd,
        QStringLiteral("/slash </script>"),
    };
    for (const QString& text : cases) {
        SCOPED_TRACE(text.toStdString());
        JsonTextWriter out;
        out.string(text);
        EXPECT_EQ(out.text(), writeJson(toJson(text)));
    }
}

TEST(JsonTextWriter, ContainersPlaceTheirCommasAndNumbersKeepTheirForm)
{
    JsonTextWriter out;
    out.beginArray();
    out.beginObject();
    out.key("a");
    out.integer(-42);
    out.key("b");
    out.real(4.0);
    out.key("c");
    out.real(0.1);
    out.key("d");
    out.null();
    out.key("e");
    out.boolean(false);
    out.key("f");
    out.beginArray();
    out.endArray();
    out.key("g");
    out.raw("{\"x\":1}");
    out.endObject();
    out.beginArray();
    out.string(QStringLiteral("x"));
    out.integer(1);
    out.endArray();
    out.beginObject();
    out.endObject();
    out.endArray();

    Json expected = Json::array();
    Json object = Json::object();
    object["a"] = -42;
    object["b"] = 4.0;
    object["c"] = 0.1;
    object["d"] = nullptr;
    object["e"] = false;
    object["f"] = Json::array();
    object["g"] = Json{{"x", 1}};
    expected.push_back(object);
    expected.push_back(Json::array({"x", 1}));
    expected.push_back(Json::object());
    EXPECT_EQ(out.text(), writeJson(expected));
}

} // namespace json_text_writer_test

} // namespace quillmere
