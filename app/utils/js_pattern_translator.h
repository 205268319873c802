#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <string>

namespace quillmere {

// Rewrites an ECMAScript pattern (non-Unicode mode with the web-compatibility grammar, or
// Unicode mode with its stricter grammar) into a PCRE2 pattern for the 16-bit library without UTF, where every character is one code unit.
// Every literal is written as \x{...} and every class as explicit ranges, so PCRE2's own escape
// and class rules never come into play; `\s`, `.`, anchors and case folding of non-ASCII letters
// are spelled out. A value type with no state between calls; safe from any thread.
class JsPatternTranslator {
public:
    struct [[nodiscard]] Result {
        std::u16string pcrePattern;
        int groupCount = 0;
        // Index = group number (0 is the whole match); empty text for unnamed groups.
        QList<QString> groupNames;
        // PCRE2's numbering, which has hidden groups besides ours: the PCRE2 group of each of
        // our groups (index = our number, 0 = whole match), and the groups whose start a
        // capture must not precede to count as defined.
        QList<int> pcreGroupOf{0};
        QList<QList<int>> witnessesOf{QList<int>()};
        // Compile with PCRE2_UCP and without PCRE2_CASELESS: case variants are written out,
        // and only backreferences fold case (with Unicode's rules).
        bool unicodeCaseless = false;
        // Empty when the pattern is valid ECMAScript.
        QString error;
    };

    // `unicode`: Unicode mode (the "u" flag), matching by code point over the same UTF-16 units.
    static Result translate(QStringView pattern, bool ignoreCase, bool multiline, bool dotAll,
                            bool unicode = false);
};

} // namespace quillmere
