#pragma once

#include "services/import/web/html_element.h"
#include "services/import/web/html_page_tags.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>

struct GumboInternalOutput;

namespace quillmere {

class CssSelector;

// A whole web page parsed the way a browser parses it (HTML5 tree building, so broken markup
// ends as the same tree a browser shows). The recipe extractors query it with CssSelector.
// Owns the parse tree; the HtmlElement handles it gives out die with it. Built on any thread,
// read-only afterwards.
class HtmlDocument {
public:
    // `html` is the page already decoded to text. Pages whose markup would make parsing run
    // for minutes (many thousands of unclosed nested elements, or of attributes in one tag) are
    // cut short where that starts, so they give the part of the page before it.
    explicit HtmlDocument(QStringView html);
    ~HtmlDocument();
    HtmlDocument(HtmlDocument&&) noexcept;
    HtmlDocument& operator=(HtmlDocument&&) noexcept;
    HtmlDocument(const HtmlDocument&) = delete;
    HtmlDocument& operator=(const HtmlDocument&) = delete;

    // The html element; a parse always has one.
    HtmlElement documentElement() const;
    std::optional<HtmlElement> body() const;
    // The first title element of the HTML namespace (an SVG title does not count).
    std::optional<HtmlElement> title() const;

    std::optional<HtmlElement> querySelector(const CssSelector& selector) const;
    QList<HtmlElement> querySelectorAll(const CssSelector& selector) const;

    // See HtmlPageTags::metaContent.
    std::optional<QString> metaContent(QStringView name) const;
    // The JSON-LD scripts, title, meta and link elements of the tree.
    HtmlPageTags pageTags() const;

    // Whether the page was cut short before parsing (see the constructor).
    bool wasTruncated() const { return m_truncated; }

private:
    struct OutputDeleter {
        void operator()(GumboInternalOutput* output) const;
    };

    QByteArray m_source; // the tree points into it
    std::unique_ptr<GumboInternalOutput, OutputDeleter> m_output;
    bool m_truncated = false;
};

} // namespace quillmere
