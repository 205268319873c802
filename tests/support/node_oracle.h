#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

namespace quillmere::test {

// Runs a script under node as an outside reference for ECMAScript behaviour (regular
// expressions, number texts). The script reads the JSON text of `input` from the constant
// `input` and returns its answer as the value of the expression `output`, which is printed as
// JSON. None when node is not installed; a script error fails the calling test with node's text.
std::optional<QJsonValue> runNodeOracle(const QString& script, const QJsonValue& input);

// Whether node can be started here; tests that need it skip with a clear message otherwise.
bool nodeAvailable();

} // namespace quillmere::test
