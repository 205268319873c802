#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace quillmere {

// How the XML-like readers find elements without an XML parser: what `<name\b[^>]*>(.*?)</name>`
// finds first, by plain forward searches, so the scan stays linear in the text whatever it holds
// (a pattern with a lazy group takes quadratic time on unclosed tags). Pure functions.
class ElementScan {
public:
    struct Span {
        qsizetype start = -1; // of the content
        qsizetype end = -1; // of the content; the closing tag follows
        qsizetype after = -1; // past the closing tag
    };

    // The first opening tag from `from` whose content has a closing tag after it, up to the
    // nearest closing tag. With a `prefix` ("fdx:"), either tag may carry it. When the first
    // opening tag has no closing one, no later one can, so the search ends there.
    static std::optional<Span> find(QStringView haystack, QStringView name, qsizetype from = 0, QStringView prefix = {});
    // ASCII letters lowered only, so every offset stays the same.
    static QString asciiLower(QStringView text);
};

} // namespace quillmere
