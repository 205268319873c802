#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace quillmere {

// HTML character references ("&amp;", "&#39;", "&eacute;"), read by the rules of the HTML
// standard's tokenizer (https://html.spec.whatwg.org/#character-reference-state): numeric
// references with their replacement rules, the legacy names that work without a semicolon,
// and the attribute rule that leaves "&copy=" alone. Only the named references real pages use
// are known; a caller that needs a browser's exact answer is told when a name is not among
// them. Static operations over constant tables: any thread.
class HtmlCharacterReferences {
public:
    enum class Context { Text, Attribute };

    struct Reference {
        enum class Kind {
            NotAReference, // the "&" is plain text
            Decoded,       // `text` replaces `length` code units from the "&"
            UnknownName,   // a name followed by ";" that the table does not hold
        };
        Kind kind = Kind::NotAReference;
        QString text;
        qsizetype length = 0;
    };

    // Reads the reference that starts at `at`, which must point at an "&".
    static Reference read(QStringView source, qsizetype at, Context context);

    // Every reference decoded, unknown names and stray "&" left as written. None when the
    // text holds no reference, so callers keep their own copy.
    static std::optional<QString> decodeAll(QStringView text, Context context = Context::Text);
};

} // namespace quillmere
