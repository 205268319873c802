/*
 * Derives a recipe title from a social-media caption by trying three readings in turn, the most
 * specific first. Each reading cuts a candidate out of the text, trims it and passes it through
 * one shared length check, so a candidate of unfit length counts as no match and the next reading
 * gets its turn. The cleaning of platform names and tags is public, and here only the long-caption
 * reading uses it.
 */
#include "services/import/text/social_titles.h"

#include "utils/js_regexp.h"
#include "utils/js_string.h"

namespace quillmere {

namespace {

constexpr qsizetype kMinSocialTitle = 4;
constexpr qsizetype kMaxTitle = 149;

// Only a long caption is worth searching for a lead-in before its first section label.
constexpr qsizetype kLongCaption = 150;

// Both bounds are inclusive. Callers pass the finished candidate, since trimming or cutting
// afterwards could leave it too short.
std::optional<QString> accepted(const QString& candidate)
{
    if (candidate.size() >= kMinSocialTitle && candidate.size() <= kMaxTitle)
        return candidate;
    return std::nullopt;
}

// One opening quote at the start and one closing quote at the end, straight or curly.
QString withoutSurroundingQuotes(QStringView text)
{
    static const JsRegExp quotes(uR"(^["""\u201C]|["""\u201D]$)");
    return jsTrim(quotes.replaceAll(text, u""));
}

std::optional<QString> instagramQuote(QStringView text)
{
    static const JsRegExp quote(
        uR"((?:^|\b)\w[\w.]*\s+on\s+Instagram:\s*["""\u201C]([^"""\u201D]+)["""\u201D])",
        JsRegExp::IgnoreCase);
    static const JsRegExp emojiTail(u"[\\u{1F000}-\\u{1FFFF}].*", JsRegExp::Unicode);
    const auto m = quote.exec(text);
    if (!m)
        return std::nullopt;
    // Cuts from the first such emoji to the end of its line: "Lemon tart 🍋 so good" gives "Lemon
    // tart". A one-line quote that opens with one becomes empty and is refused.
    return accepted(jsTrim(emojiTail.replaceFirst(jsTrim(m->captured(1)), u"")));
}

std::optional<QString> accountPrefix(QStringView text)
{
    static const JsRegExp prefix(
        uR"(^(?:@\w[\w.]*|[\w.][\w.]*\s+on\s+(?:Instagram|TikTok|Pinterest))\s*[:\-–]\s*["""\u201C]?(.+))",
        JsRegExp::IgnoreCase);
    static const JsRegExp titleEnd(
        u"[.!?]\\s|[\\u{1F000}-\\u{1FFFF}]|(?:Dough|Ingredients|Instructions|Directions|Recipe|Save this|Makes?\\s+\\d)",
        JsRegExp::IgnoreCase | JsRegExp::Unicode);
    const auto m = prefix.exec(text);
    if (!m)
        return std::nullopt;
    QString candidate = m->captured(1);
    // In "@chef: Lemon tart. Ingredients" the full stop at index 10 ends the title, leaving "Lemon
    // tart".
    if (const auto end = titleEnd.exec(candidate))
        candidate.truncate(end->index());
    return accepted(withoutSurroundingQuotes(jsTrim(candidate)));
}

std::optional<QString> longCaptionLeadIn(QStringView text)
{
    static const JsRegExp sectionLabel(
        u"(?:Dough|Batter|Filling|Sauce|Frosting|Glaze|Topping|Ingredients|Instructions|Directions|Recipe|Method|Steps)\\s*:",
        JsRegExp::IgnoreCase);
    static const JsRegExp leadInEnd(
        u"[\\u{1F000}-\\u{1FFFF}]|[.!?]\\s|Save this|They.re\\s|And so\\s|So easy|So good|Makes?\\s+\\d",
        JsRegExp::IgnoreCase | JsRegExp::Unicode);
    if (text.size() <= kLongCaption)
        return std::nullopt;
    const auto label = sectionLabel.exec(text);
    if (!label || label->index() <= 10)
        return std::nullopt;
    QString candidate = jsTrim(text.first(label->index()));
    // An end mark within the first four units is ignored, so an opening emoji doesn't empty the
    // candidate. Only the first match is looked at, so the candidate then stays whole.
    if (const auto end = leadInEnd.exec(candidate); end && end->index() > 3)
        candidate = jsTrim(QStringView(candidate).first(end->index()));
    // Cleaning goes first because a trailing hashtag would hide the closing quote from the end
    // anchor.
    return accepted(withoutSurroundingQuotes(SocialTitles::cleanSocialTitle(candidate)));
}

} // namespace

std::optional<QString> SocialTitles::extractSocialTitle(QStringView text)
{
    if (auto title = instagramQuote(text))
        return title;
    if (auto title = accountPrefix(text))
        return title;
    return longCaptionLeadIn(text);
}

QString SocialTitles::cleanSocialTitle(QStringView text)
{
    static const JsRegExp trailingPlatform(u"\\s*[|–—]\\s*(Instagram|TikTok|Pinterest|YouTube).*$",
                                           JsRegExp::IgnoreCase);
    static const JsRegExp onPlatform(u"\\s*on\\s+(Instagram|TikTok|Pinterest).*$", JsRegExp::IgnoreCase);
    static const JsRegExp leadingPlatform(u"^(Instagram|TikTok|Pinterest)\\s*[|–—:]\\s*",
                                          JsRegExp::IgnoreCase);
    static const JsRegExp hashtag(u"#\\w+");
    static const JsRegExp mention(u"@\\w+");
    static const JsRegExp whiteSpace(u"\\s+");
    QString title = trailingPlatform.replaceAll(text, u"");
    for (const JsRegExp* pattern : {&onPlatform, &leadingPlatform, &hashtag, &mention})
        title = pattern->replaceAll(title, u"");
    // Folding comes last because removals leave gaps: "Lemon #easy tart" has two spaces by now.
    // The result may be empty.
    return jsTrim(whiteSpace.replaceAll(title, u" "));
}

} // namespace quillmere
