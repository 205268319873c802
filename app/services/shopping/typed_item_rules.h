#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace quillmere {

// The text rules of adding one item by typing: what a chosen suggestion keeps of the typed
// amount, the emoji a suggestion row shows and how the typed word is marked in its name.
// Pure; the pattern is compiled once and every function is safe from any thread.
class TypedItemRules {
public:
    // The longest start of the typed text that is an amount, an optional unit word and an
    // optional "of" ("2 cans of toma" -> "2 cans of "); empty without an amount.
    static QString keptPrefix(QStringView typed);
    // What choosing a suggestion adds: the kept amount and the suggestion's name, trimmed.
    static QString chosenText(QStringView typed, QStringView suggestion);
    // The emoji of a suggestion: the first of the name's word rules that holds (an "unless"
    // word makes a rule pass), then the category's, else the cart.
    static QString suggestionEmoji(QStringView name, QStringView category);

    // The part of a suggestion's name to mark: the typed text lower-cased without its amount
    // and unit, as the index searches it.
    static QString highlightQuery(QStringView typed);
    // The name cut around the first occurrence of the query; none when it does not occur.
    struct Highlight {
        QString before;
        QString match;
        QString after;
    };
    static std::optional<Highlight> highlight(const QString& name, const QString& query);
};

} // namespace quillmere
