/*
 * Holds JsonTextWriter, which builds JSON text from a sequence of calls, against writeJson, which
 * writes a finished Json value. Each test feeds the same content to both and compares the texts,
 * so writeJson sets the expected form and no layout is spelled out here. Strings are compared one
 * by one, then containers in the default style, then whole documents in the indented style, which
 * walk turns into writer calls.
 */
#include "utils/json_text_writer.h"

#include "utils/json.h"

#include <gtest/gtest.h>

namespace quillmere {

namespace json_text_writer_test {

// The writer must give what writeJson gives for the same document, byte for byte.
TEST(JsonTextWriter, StringsAreWrittenAsWriteJsonWritesThem)
{
    // A high surrogate without its low half, and below it a low one without its high half. UTF-8
    // has no form for either, so the case checks that both ways of writing treat them alike, in
    // the middle of a text and at its end.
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
    // The calls name only containers, keys and values. The writer has to work out where commas go:
    // none after a key or an opening bracket, one between neighbours, also after a nested
    // container has closed.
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
    // raw places finished JSON text as the value of the key before it. The text has to be in the
    // compact form already, because the comparison below is exact.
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
    // A braced list of pairs that start with a string becomes an object, here {"x":1}. That is why
    // the list ["x",1] further down is made with Json::array.
    object["g"] = Json{{"x", 1}};
    expected.push_back(object);
    expected.push_back(Json::array({"x", 1}));
    expected.push_back(Json::object());
    EXPECT_EQ(out.text(), writeJson(expected));
}

// Writes `value` through the writer's calls, one per value, as a streaming caller would.
void walk(JsonTextWriter& out, const Json& value)
{
    // Calls itself for each member and item between the begin and end calls, so the writer sees
    // the document in reading order, with each key directly before its value.
    if (value.is_object()) {
        out.beginObject();
        for (const auto& member : value.items()) {
            out.key(member.key().c_str());
            walk(out, member.value());
        }
        out.endObject();
    } else if (value.is_array()) {
        out.beginArray();
        for (const Json& item : value)
            walk(out, item);
        out.endArray();
    } else if (value.is_string()) {
        out.string(QString::fromStdString(value.get<std::string>()));
    } else if (value.is_number_integer()) {
        // is_number_integer also holds for unsigned numbers, so whole numbers in the documents
        // walked here must fit in qint64.
        out.integer(value.get<qint64>());
    } else if (value.is_number_float()) {
        out.real(value.get<double>());
    } else if (value.is_boolean()) {
        out.boolean(value.get<bool>());
    } else {
        out.null();
    }
}

TEST(JsonTextWriter, IndentedTextIsWriteJsonsIndentedText)
{
    // Empty containers appear at the top, inside lists and as members. The \n in "x\ny" is a JSON
    // escape: the value holds a line break that must come out escaped and must not start a new
    // line of the layout.
    const QList<Json> cases = {
        Json::object(),
        Json::array(),
        Json(7),
        Json::parse(R"({"a": [], "b": {}, "c": [1, [2, []], {"d": null}], "e": {"f": {"g": "x\ny"}}})"),
        Json::parse(R"([[[]], {"k": 4.0, "t": true}, "é 😀", -1])"),
    };
    for (const Json& document : cases) {
        SCOPED_TRACE(document.dump());
        const QByteArray expected = writeJson(document, JsonStyle::Indented);
        JsonTextWriter walked(0, JsonStyle::Indented);
        walk(walked, document);
        EXPECT_EQ(walked.text().toStdString(), expected.toStdString());

        // A row built as a value and placed two containers deep lines up with its neighbours.
        Json wrapped = Json::object();
        // The 1 in front gives the placed document a neighbour, so the comma before it is checked
        // along with the depth of its inner lines.
        wrapped["rows"] = Json::array({1, document});
        JsonTextWriter placed(0, JsonStyle::Indented);
        placed.beginObject();
        placed.key("rows");
        placed.beginArray();
        placed.integer(1);
        placed.value(document);
        placed.endArray();
        placed.endObject();
        EXPECT_EQ(placed.text().toStdString(), writeJson(wrapped, JsonStyle::Indented).toStdString());
    }
}

} // namespace json_text_writer_test

} // namespace quillmere
