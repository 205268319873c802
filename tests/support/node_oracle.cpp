/*
 * Sends one JSON value to a node child process on stdin and reads one JSON value back from its
 * stdout. The value travels inside a one-element array each way, so both ends take element 0. A
 * missing node gives an empty result quietly, while each later failure also adds a test failure
 * with its reason.
 */
#include "support/node_oracle.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

namespace quillmere::test {

bool nodeAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty();
}

std::optional<QJsonValue> runNodeOracle(const QString& script, const QJsonValue& input)
{
    if (!nodeAvailable())
        return std::nullopt;

    // Wrapped in an array so any JSON value, a bare string included, survives the trip.
    const QByteArray inputJson = QJsonDocument(QJsonArray {input}).toJson(QJsonDocument::Compact);
    // The script is placed after the parse inside the 'end' handler, so it runs once all of stdin
    // has arrived and answers by assigning `output`.
    const QString program = QStringLiteral(
        "let data = '';\n"
        "process.stdin.setEncoding('utf8');\n"
        "process.stdin.on('data', chunk => { data += chunk; });\n"
        "process.stdin.on('end', () => {\n"
        "  const input = JSON.parse(data)[0];\n"
        "  let output;\n"
        "%1\n"
        "  process.stdout.write(JSON.stringify([output === undefined ? null : output]));\n"
        "});\n")
                                .arg(script);

    QProcess node;
    node.start(QStringLiteral("node"), {QStringLiteral("-e"), program});
    if (!node.waitForStarted(10'000)) {
        ADD_FAILURE() << "node did not start";
        return std::nullopt;
    }
    node.write(inputJson);
    // Closing stdin is what makes node's 'end' event fire; left open, the script would never run
    // and the wait below would reach its limit.
    node.closeWriteChannel();
    if (!node.waitForFinished(60'000)) {
        node.kill();
        ADD_FAILURE() << "node did not finish";
        return std::nullopt;
    }
    const QByteArray out = node.readAllStandardOutput();
    if (node.exitCode() != 0) {
        ADD_FAILURE() << "node failed: " << node.readAllStandardError().toStdString();
        return std::nullopt;
    }
    QJsonParseError error;
    const QJsonDocument answer = QJsonDocument::fromJson(out, &error);
    if (error.error != QJsonParseError::NoError || !answer.isArray()) {
        ADD_FAILURE() << "node printed no JSON: " << out.toStdString();
        return std::nullopt;
    }
    return answer.array().at(0);
}

} // namespace quillmere::test
