#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <optional>
#include <vector>

struct GumboInternalNode;

namespace quillmere {

// A compiled CSS selector for the subset the recipe extractors use: type and universal
// selectors, `.class`, `#id`, `[attr]`, `[attr="whole value"]`, `[attr*="part"]`, compounds of
// these, the descendant and child (">") combinators and comma-separated lists. Anything else is refused at parse
// time with a readable error rather than silently matching the wrong elements.
// An immutable value; matching is const and may run on several threads at once.
struct CssSelectorParseResult;

class CssSelector {
public:
    static CssSelectorParseResult parse(QStringView text);
    // For selectors written in the code: a typo there is a programming error, reported loudly in
    // debug builds; in release the selector matches nothing.
    static CssSelector literal(QStringView text);

    QString text() const { return m_text; }

    // Elements below `scope` (not `scope` itself) that match, in document order; ancestors above
    // `scope` still count for the combinators, as in the DOM. At most `limit` results.
    std::vector<const GumboInternalNode*> select(const GumboInternalNode* scope,
                                                 std::size_t limit) const;

    struct AttributeTest {
        enum class Op { Exists, Equals, Contains };
        QByteArray name;
        Op op = Op::Exists;
        QByteArray value;
    };
    struct Compound {
        QByteArray type; // empty for any element
        int tag = -1;    // the parser's tag number for `type`, -1 when it has none
        std::vector<QByteArray> classes;
        std::vector<QByteArray> ids;
        std::vector<AttributeTest> attributes;
        // Joined to the compound before it by ">" rather than by white space.
        bool childOfPrevious = false;
    };
    // Compounds from the outermost ancestor to the subject, at most kMaxCompounds of them.
    using Complex = std::vector<Compound>;
    static constexpr std::size_t kMaxCompounds = 32;

private:
    CssSelector() = default;

    QString m_text;
    std::vector<Complex> m_alternatives;
};

struct [[nodiscard]] CssSelectorParseResult {
    std::optional<CssSelector> selector;
    QString error; // empty when the selector parsed
};

} // namespace quillmere
