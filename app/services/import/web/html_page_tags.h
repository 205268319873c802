#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>
#include <utility>

namespace quillmere {

// The attributes of one element as the tokenizer leaves them: names lower-cased, values with
// character references decoded, in source order, a repeated name kept only the first time.
struct HtmlTagAttributes {
    QList<std::pair<QString, QString>> list;

    std::optional<QString> value(QStringView name) const;
    bool operator==(const HtmlTagAttributes&) const = default;
};

// The few parts of a page that the recipe import reads before it needs the whole tree: the
// JSON-LD scripts, the title and the meta and link elements. Made by HtmlTagScanner in one pass
// over the text, or by HtmlDocument from its tree; both give the same value for a page. A
// plain value, any thread.
struct HtmlPageTags {
    // The text of every script whose "type" holds "ld+json", in document order.
    QList<QString> jsonLdScripts;
    // The text of the first title element of the HTML namespace; none without one.
    std::optional<QString> title;
    QList<HtmlTagAttributes> metas;
    QList<HtmlTagAttributes> links;

    // The "content" of the first meta element whose "property" is `name`, when not empty; else
    // that of the first meta element whose "name" is `name`, when not empty; else none.
    std::optional<QString> metaContent(QStringView name) const;
    // The "content" of the first meta element whose `key` attribute is `name` (none when there
    // is no such element or it has no "content").
    std::optional<QString> firstMetaContent(QStringView key, QStringView name) const;

    bool operator==(const HtmlPageTags&) const = default;
};

} // namespace quillmere
