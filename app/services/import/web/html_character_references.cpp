/*
 * Turns HTML character references such as "&amp;amp;" or "&#8211;" into the characters they stand
 * for. decodeAll walks a string from ampersand to ampersand and hands each position to read, which
 * sends "&#" forms to readNumeric and looks other names up in two constant tables. The result of a
 * read carries a kind, the replacement text and the number of source characters consumed, and
 * decodeAll uses that length to know where to resume. Nothing is kept between calls, and text that
 * does not decode is copied through as written.
 */
#include "services/import/web/html_character_references.h"

#include <algorithm>
#include <iterator>

namespace quillmere {

namespace {

// One table row. The name is stored without its ampersand or semicolon, and both views point at
// string literals, so rows can be constexpr and handed out by pointer without lifetime concerns.
struct NamedReference {
    QStringView name;
    QStringView text;
};

// Names that decode without a semicolon (all of them, as the standard lists them).
constexpr NamedReference kLegacyNames[] = {
    {u"AElig", u"\u00C6"}, {u"AMP", u"\u0026"}, {u"Aacute", u"\u00C1"}, {u"Acirc", u"\u00C2"},
    {u"Agrave", u"\u00C0"}, {u"Aring", u"\u00C5"}, {u"Atilde", u"\u00C3"}, {u"Auml", u"\u00C4"},
    {u"COPY", u"\u00A9"}, {u"Ccedil", u"\u00C7"}, {u"ETH", u"\u00D0"}, {u"Eacute", u"\u00C9"},
    {u"Ecirc", u"\u00CA"}, {u"Egrave", u"\u00C8"}, {u"Euml", u"\u00CB"}, {u"GT", u"\u003E"},
    {u"Iacute", u"\u00CD"}, {u"Icirc", u"\u00CE"}, {u"Igrave", u"\u00CC"}, {u"Iuml", u"\u00CF"},
    {u"LT", u"\u003C"}, {u"Ntilde", u"\u00D1"}, {u"Oacute", u"\u00D3"}, {u"Ocirc", u"\u00D4"},
    {u"Ograve", u"\u00D2"}, {u"Oslash", u"\u00D8"}, {u"Otilde", u"\u00D5"}, {u"Ouml", u"\u00D6"},
    {u"QUOT", u"\u0022"}, {u"REG", u"\u00AE"}, {u"THORN", u"\u00DE"}, {u"Uacute", u"\u00DA"},
    {u"Ucirc", u"\u00DB"}, {u"Ugrave", u"\u00D9"}, {u"Uuml", u"\u00DC"}, {u"Yacute", u"\u00DD"},
    {u"aacute", u"\u00E1"}, {u"acirc", u"\u00E2"}, {u"acute", u"\u00B4"}, {u"aelig", u"\u00E6"},
    {u"agrave", u"\u00E0"}, {u"amp", u"\u0026"}, {u"aring", u"\u00E5"}, {u"atilde", u"\u00E3"},
    {u"auml", u"\u00E4"}, {u"brvbar", u"\u00A6"}, {u"ccedil", u"\u00E7"}, {u"cedil", u"\u00B8"},
    {u"cent", u"\u00A2"}, {u"copy", u"\u00A9"}, {u"curren", u"\u00A4"}, {u"deg", u"\u00B0"},
    {u"divide", u"\u00F7"}, {u"eacute", u"\u00E9"}, {u"ecirc", u"\u00EA"}, {u"egrave", u"\u00E8"},
    {u"eth", u"\u00F0"}, {u"euml", u"\u00EB"}, {u"frac12", u"\u00BD"}, {u"frac14", u"\u00BC"},
    {u"frac34", u"\u00BE"}, {u"gt", u"\u003E"}, {u"iacute", u"\u00ED"}, {u"icirc", u"\u00EE"},
    {u"iexcl", u"\u00A1"}, {u"igrave", u"\u00EC"}, {u"iquest", u"\u00BF"}, {u"iuml", u"\u00EF"},
    {u"laquo", u"\u00AB"}, {u"lt", u"\u003C"}, {u"macr", u"\u00AF"}, {u"micro", u"\u00B5"},
    {u"middot", u"\u00B7"}, {u"nbsp", u"\u00A0"}, {u"not", u"\u00AC"}, {u"ntilde", u"\u00F1"},
    {u"oacute", u"\u00F3"}, {u"ocirc", u"\u00F4"}, {u"ograve", u"\u00F2"}, {u"ordf", u"\u00AA"},
    {u"ordm", u"\u00BA"}, {u"oslash", u"\u00F8"}, {u"otilde", u"\u00F5"}, {u"ouml", u"\u00F6"},
    {u"para", u"\u00B6"}, {u"plusmn", u"\u00B1"}, {u"pound", u"\u00A3"}, {u"quot", u"\u0022"},
    {u"raquo", u"\u00BB"}, {u"reg", u"\u00AE"}, {u"sect", u"\u00A7"}, {u"shy", u"\u00AD"},
    {u"sup1", u"\u00B9"}, {u"sup2", u"\u00B2"}, {u"sup3", u"\u00B3"}, {u"szlig", u"\u00DF"},
    {u"thorn", u"\u00FE"}, {u"times", u"\u00D7"}, {u"uacute", u"\u00FA"}, {u"ucirc", u"\u00FB"},
    {u"ugrave", u"\u00F9"}, {u"uml", u"\u00A8"}, {u"uuml", u"\u00FC"}, {u"yacute", u"\u00FD"},
    {u"yen", u"\u00A5"}, {u"yuml", u"\u00FF"},
};
// Names real pages use, each written with its semicolon.
constexpr NamedReference kNames[] = {
    {u"AElig", u"\u00C6"}, {u"Aacute", u"\u00C1"}, {u"Acirc", u"\u00C2"}, {u"Agrave", u"\u00C0"},
    {u"Aring", u"\u00C5"}, {u"Atilde", u"\u00C3"}, {u"Auml", u"\u00C4"}, {u"Ccedil", u"\u00C7"},
    {u"ETH", u"\u00D0"}, {u"Eacute", u"\u00C9"}, {u"Ecirc", u"\u00CA"}, {u"Egrave", u"\u00C8"},
    {u"Euml", u"\u00CB"}, {u"Hat", u"\u005E"}, {u"Iacute", u"\u00CD"}, {u"Icirc", u"\u00CE"},
    {u"Igrave", u"\u00CC"}, {u"Iuml", u"\u00CF"}, {u"NewLine", u"\u000A"}, {u"Ntilde", u"\u00D1"},
    {u"OElig", u"\u0152"}, {u"Oacute", u"\u00D3"}, {u"Ocirc", u"\u00D4"}, {u"Ograve", u"\u00D2"},
    {u"Oslash", u"\u00D8"}, {u"Otilde", u"\u00D5"}, {u"Ouml", u"\u00D6"}, {u"Prime", u"\u2033"},
    {u"Scaron", u"\u0160"}, {u"THORN", u"\u00DE"}, {u"Tab", u"\u0009"}, {u"Uacute", u"\u00DA"},
    {u"Ucirc", u"\u00DB"}, {u"Ugrave", u"\u00D9"}, {u"Uuml", u"\u00DC"}, {u"Yacute", u"\u00DD"},
    {u"Zcaron", u"\u017D"}, {u"aacute", u"\u00E1"}, {u"acirc", u"\u00E2"}, {u"acute", u"\u00B4"},
    {u"aelig", u"\u00E6"}, {u"agrave", u"\u00E0"}, {u"alpha", u"\u03B1"}, {u"amp", u"\u0026"},
    {u"apos", u"\u0027"}, {u"aring", u"\u00E5"}, {u"ast", u"\u002A"}, {u"atilde", u"\u00E3"},
    {u"auml", u"\u00E4"}, {u"bdquo", u"\u201E"}, {u"beta", u"\u03B2"}, {u"brvbar", u"\u00A6"},
    {u"bsol", u"\u005C"}, {u"bull", u"\u2022"}, {u"ccedil", u"\u00E7"}, {u"cedil", u"\u00B8"},
    {u"cent", u"\u00A2"}, {u"check", u"\u2713"}, {u"colon", u"\u003A"}, {u"comma", u"\u002C"},
    {u"commat", u"\u0040"}, {u"copy", u"\u00A9"}, {u"cross", u"\u2717"}, {u"curren", u"\u00A4"},
    {u"darr", u"\u2193"}, {u"dash", u"\u2010"}, {u"deg", u"\u00B0"}, {u"delta", u"\u03B4"},
    {u"divide", u"\u00F7"}, {u"dollar", u"\u0024"}, {u"eacute", u"\u00E9"}, {u"ecirc", u"\u00EA"},
    {u"egrave", u"\u00E8"}, {u"emsp", u"\u2003"}, {u"ensp", u"\u2002"}, {u"equals", u"\u003D"},
    {u"eth", u"\u00F0"}, {u"euml", u"\u00EB"}, {u"euro", u"\u20AC"}, {u"excl", u"\u0021"},
    {u"frac12", u"\u00BD"}, {u"frac13", u"\u2153"}, {u"frac14", u"\u00BC"},
    {u"frac15", u"\u2155"}, {u"frac16", u"\u2159"}, {u"frac18", u"\u215B"},
    {u"frac23", u"\u2154"}, {u"frac34", u"\u00BE"}, {u"frac38", u"\u215C"},
    {u"frac58", u"\u215D"}, {u"frac78", u"\u215E"}, {u"frasl", u"\u2044"}, {u"gamma", u"\u03B3"},
    {u"grave", u"\u0060"}, {u"gt", u"\u003E"}, {u"half", u"\u00BD"}, {u"harr", u"\u2194"},
    {u"hearts", u"\u2665"}, {u"hellip", u"\u2026"}, {u"hyphen", u"\u2010"},
    {u"iacute", u"\u00ED"}, {u"icirc", u"\u00EE"}, {u"iexcl", u"\u00A1"}, {u"igrave", u"\u00EC"},
    {u"iquest", u"\u00BF"}, {u"iuml", u"\u00EF"}, {u"laquo", u"\u00AB"}, {u"larr", u"\u2190"},
    {u"lcub", u"\u007B"}, {u"ldquo", u"\u201C"}, {u"lowbar", u"\u005F"}, {u"lpar", u"\u0028"},
    {u"lsaquo", u"\u2039"}, {u"lsqb", u"\u005B"}, {u"lsquo", u"\u2018"}, {u"lt", u"\u003C"},
    {u"macr", u"\u00AF"}, {u"mdash", u"\u2014"}, {u"micro", u"\u00B5"}, {u"middot", u"\u00B7"},
    {u"minus", u"\u2212"}, {u"mu", u"\u03BC"}, {u"nbsp", u"\u00A0"}, {u"ndash", u"\u2013"},
    {u"not", u"\u00AC"}, {u"ntilde", u"\u00F1"}, {u"num", u"\u0023"}, {u"oacute", u"\u00F3"},
    {u"ocirc", u"\u00F4"}, {u"oelig", u"\u0153"}, {u"ograve", u"\u00F2"}, {u"ordf", u"\u00AA"},
    {u"ordm", u"\u00BA"}, {u"oslash", u"\u00F8"}, {u"otilde", u"\u00F5"}, {u"ouml", u"\u00F6"},
    {u"para", u"\u00B6"}, {u"percnt", u"\u0025"}, {u"period", u"\u002E"}, {u"pi", u"\u03C0"},
    {u"plus", u"\u002B"}, {u"plusmn", u"\u00B1"}, {u"pound", u"\u00A3"}, {u"prime", u"\u2032"},
    {u"quest", u"\u003F"}, {u"quot", u"\u0022"}, {u"raquo", u"\u00BB"}, {u"rarr", u"\u2192"},
    {u"rcub", u"\u007D"}, {u"rdquo", u"\u201D"}, {u"reg", u"\u00AE"}, {u"rpar", u"\u0029"},
    {u"rsaquo", u"\u203A"}, {u"rsqb", u"\u005D"}, {u"rsquo", u"\u2019"}, {u"sbquo", u"\u201A"},
    {u"scaron", u"\u0161"}, {u"sect", u"\u00A7"}, {u"semi", u"\u003B"}, {u"shy", u"\u00AD"},
    {u"sol", u"\u002F"}, {u"star", u"\u2606"}, {u"starf", u"\u2605"}, {u"sup1", u"\u00B9"},
    {u"sup2", u"\u00B2"}, {u"sup3", u"\u00B3"}, {u"szlig", u"\u00DF"}, {u"thinsp", u"\u2009"},
    {u"thorn", u"\u00FE"}, {u"times", u"\u00D7"}, {u"trade", u"\u2122"}, {u"uacute", u"\u00FA"},
    {u"uarr", u"\u2191"}, {u"ucirc", u"\u00FB"}, {u"ugrave", u"\u00F9"}, {u"uml", u"\u00A8"},
    {u"uuml", u"\u00FC"}, {u"verbar", u"\u007C"}, {u"vert", u"\u007C"}, {u"yacute", u"\u00FD"},
    {u"yen", u"\u00A5"}, {u"yuml", u"\u00FF"}, {u"zcaron", u"\u017E"}, {u"zwj", u"\u200D"},
    {u"zwnj", u"\u200C"},
};

// Numeric references to the C1 controls mean the windows-1252 characters pages meant by them.
constexpr char16_t kWindows1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Limited to ASCII because the names in both tables are made of ASCII letters and digits. An
// accented letter therefore ends a name: in "&ampé" the name read is "amp".
bool isAsciiAlphanumeric(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
}

// Gives the digit's value, so 'c' and 'C' are both 12, or -1 for a character that is not a hex
// digit, which readNumeric takes as the end of the number.
int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Exact, case-sensitive lookup by binary search; returns a pointer into the table, or null when
// the name is not there. The array size is deduced, so the same code serves both tables.
template <std::size_t N>
const NamedReference* find(const NamedReference (&table)[N], QStringView name)
{
    // The search needs the table sorted by code unit, which puts digits before capitals and
    // capitals before small letters: "Zcaron" comes ahead of "aacute". A row added out of order
    // can make itself or its neighbours impossible to find.
    const auto it = std::lower_bound(std::begin(table), std::end(table), name,
                                     [](const NamedReference& entry, QStringView key) {
                                         return entry.name < key;
                                     });
    // lower_bound stops at the first name not less than the key, so a miss usually lands on some
    // other row. Looking up "foo" stops at "frac12", and the equality test is what rejects it.
    return it != std::end(table) && it->name == name ? &*it : nullptr;
}

// Expects source[at] to be the ampersand and source[at + 1] the "#", as read has checked before
// calling. For "&#x41;" at 0, the digits start at 3, the value is 0x41 and the length returned is
// 6.
HtmlCharacterReferences::Reference readNumeric(QStringView source, qsizetype at)
{
    using Reference = HtmlCharacterReferences::Reference;
    qsizetype i = at + 2;
    const bool hex = i < source.size() && (source[i] == u'x' || source[i] == u'X');
    if (hex)
        ++i;
    // Remembered so that a reference without digits, such as "&#;" or "&#x;", can be told from one
    // whose value is zero.
    const qsizetype digitsStart = i;
    char32_t value = 0;
    for (; i < source.size(); ++i) {
        // QChar::isDigit also accepts decimal digits of other scripts, for which subtracting '0'
        // would give nonsense; the test against 128 keeps ASCII digits alone.
        const int digit = hex ? hexValue(source[i]) : (source[i].isDigit() && source[i].unicode() < 128
                                                            ? source[i].unicode() - u'0'
                                                            : -1);
        if (digit < 0)
            break;
        // Capped one past the last code point, so a long run of digits stays out of range instead
        // of wrapping: without the cap "&#4294967361;" would come round to 65 and decode as "A".
        // The largest intermediate, 0x110000 * 16 + 15, still fits in 32 bits.
        value = std::min<char32_t>(value * (hex ? 16 : 10) + char32_t(digit), 0x110000);
    }
    if (i == digitsStart)
        return {};
    // The semicolon is optional but belongs to the reference when present: "&#65" consumes 4
    // characters and "&#65;" consumes 5.
    if (i < source.size() && source[i] == u';')
        ++i;
    // Zero, surrogates and values beyond Unicode have no character to give, so they become U+FFFD.
    // The C1 range is remapped through the table: "&#150;" is 0x96, index 22, which gives the en
    // dash U+2013.
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        value = 0xFFFD;
    else if (value >= 0x80 && value <= 0x9F)
        value = kWindows1252[value - 0x80];
    // Code points above 0xFFFF become two UTF-16 units here, so the text can be longer than one
    // QChar. The length counts source characters, not decoded ones.
    return {Reference::Kind::Decoded, QString::fromUcs4(&value, 1), i - at};
}

} // namespace

// The caller passes the index of an ampersand; that character itself is not checked. The context
// matters just for names written without a semicolon.
HtmlCharacterReferences::Reference HtmlCharacterReferences::read(QStringView source, qsizetype at,
                                                                 Context context)
{
    if (at + 1 >= source.size())
        return {};
    if (source[at + 1] == u'#')
        return readNumeric(source, at);
    // Takes the whole alphanumeric run first, since whether a semicolon follows it decides which
    // lookup applies. "& " and "&;" give an empty run and are not references.
    qsizetype end = at + 1;
    while (end < source.size() && isAsciiAlphanumeric(source[end]))
        ++end;
    if (end == at + 1)
        return {};
    const QStringView name = source.sliced(at + 1, end - at - 1);
    if (end < source.size() && source[end] == u';') {
        // The common table is tried first; the legacy one then catches names that it lacks, such
        // as "AMP". The length includes both the ampersand and the semicolon, so "&amp;" counts 5.
        if (const NamedReference* known = find(kNames, name))
            return {Reference::Kind::Decoded, known->text.toString(), end + 1 - at};
        if (const NamedReference* legacy = find(kLegacyNames, name))
            return {Reference::Kind::Decoded, legacy->text.toString(), end + 1 - at};
        // Reported as a kind of its own with length 0, meaning nothing was consumed; decodeAll
        // leaves such a name as written.
        return {Reference::Kind::UnknownName, {}, 0};
    }
    // Without a semicolon only a legacy name counts, the longest one the name starts with.
    const NamedReference* best = nullptr;
    // A binary search would not do here, because the run may go on past the name: "&notin" has to
    // find "not". Hence the scan of the full table.
    for (const NamedReference& legacy : kLegacyNames)
        if (name.startsWith(legacy.name) && (!best || legacy.name.size() > best->name.size()))
            best = &legacy;
    if (!best)
        return {};
    const qsizetype after = at + 1 + best->name.size();
    // Keeps query strings in attributes intact: in "?a=1&copy=2" the "=" after "copy" stops the
    // decoding, while in text the same characters become "©=2". A name that ends the value, or is
    // followed by other punctuation, still decodes.
    if (context == Context::Attribute && after < source.size()
        && (isAsciiAlphanumeric(source[after]) || source[after] == u'='))
        return {};
    return {Reference::Kind::Decoded, best->text.toString(), after - at};
}

// Returns nullopt when there is no ampersand, so the caller can go on using its own text without a
// copy. A string is returned in the other cases, even if nothing in it decoded.
std::optional<QString> HtmlCharacterReferences::decodeAll(QStringView text, Context context)
{
    qsizetype amp = text.indexOf(u'&');
    if (amp < 0)
        return std::nullopt;
    QString out;
    // Enough for the whole result, as a decoded reference is always shorter than its source: the
    // shortest, like "&lt", take 3 characters and give 1.
    out.reserve(text.size());
    // Start of the source text not yet appended to the output; everything before it has been
    // written, decoded or as it was.
    qsizetype copied = 0;
    while (amp >= 0) {
        const Reference reference = read(text, amp, context);
        if (reference.kind == Reference::Kind::Decoded) {
            out.append(text.sliced(copied, amp - copied));
            out.append(reference.text);
            copied = amp + reference.length;
            // Resumes after the reference, never inside the decoded text, so one level is decoded
            // per call: "&amp;lt;" becomes "&lt;" and not "<".
            amp = text.indexOf(u'&', copied);
        } else {
            // Leaves the copied position alone, so the undecoded ampersand goes out with the next
            // piece appended. Stepping one character on is what keeps the loop moving.
            amp = text.indexOf(u'&', amp + 1);
        }
    }
    out.append(text.sliced(copied));
    return out;
}

} // namespace quillmere
