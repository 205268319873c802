#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace quillmere {

// The order recipes are pushed in: a linked sub-recipe before the recipes that use it, so the
// server can resolve every link as it stores them. Works on ids and (source, linked) pairs only.
// Pure; any thread.
class RecipePushOrder {
public:
    // Places recipes in passes over the unplaced ones, each placed once all of its links among
    // `ids` are; links to recipes not in `ids` are ignored, and recipes in a cycle (or linking
    // themselves) follow all others in their given order. No recursion, so a long chain of
    // sub-recipes cannot exhaust the stack.
    static QStringList sorted(const QStringList& ids, const QList<std::pair<QString, QString>>& links);
};

} // namespace quillmere
