#include "services/ingredients/ingredient_names.h"

#include "utils/js_regexp.h"
#include "utils/js_string.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace quillmere {

namespace {

// Removed wherever they stand as whole words, in this order.
constexpr std::array<std::u16string_view, 29> kDescriptors = {u"fresh", u"freshly", u"dried",
    u"frozen", u"canned", u"chopped", u"diced", u"minced", u"sliced", u"shredded", u"grated",
    u"crushed", u"ground", u"whole", u"raw", u"cooked", u"boneless", u"skinless", u"organic",
    u"large", u"medium", u"small", u"extra", u"virgin", u"unsalted", u"salted", u"low-fat",
    u"fat-free", u"reduced-fat"};

// Count and container words in English, Spanish and German. They are only removed from names of
// more than one word, and never when nothing would be left ("cloves" alone stays).
constexpr std::array<std::u16string_view, 31> kCountWords = {u"cloves?", u"heads?", u"stalks?",
    u"bunche?s?", u"sprigs?", u"leaves?", u"slices?", u"pieces?", u"cans?", u"jars?",
    u"bottles?", u"packages?", u"pkgs?", u"bags?", u"boxes?", u"cups?", u"handfuls?",
    u"dientes?", u"cabezas?", u"manojos?", u"latas?", u"paquetes?", u"rebanadas?", u"piezas?",
    u"zehen?", u"köpfe?", u"bund", u"dosen?", u"packungen?", u"scheiben?", u"stück"};

struct Patterns {
    std::vector<JsRegExp> descriptors;
    std::vector<JsRegExp> countWords;
    JsRegExp trailingComma{u",\\s*$"};
    JsRegExp leadingComma{u"^\\s*,"};
    JsRegExp doubleComma{u",\\s*,"};
    JsRegExp whiteSpace{u"\\s+"};
    JsRegExp parenthesised{u"\\([^)]*\\)"};
};

const Patterns& patterns()
{
    static const Patterns built = [] {
        Patterns p;
        for (std::u16string_view word : kDescriptors)
            p.descriptors.emplace_back(QStringLiteral("\\b") + JsRegExp::escape(QStringView(word)) + QStringLiteral("\\b"));
        for (std::u16string_view word : kCountWords)
            p.countWords.emplace_back(QStringLiteral("\\b") + QStringView(word).toString() + QStringLiteral("\\b"), JsRegExp::IgnoreCase);
        return p;
    }();
    return built;
}

QString collapsed(const Patterns& p, QStringView text)
{
    return jsTrim(p.whiteSpace.replaceAll(text, u" "));
}

// Whether a piece of a name before a comma holds nothing but descriptors ("boneless").
bool onlyDescriptors(QStringView piece)
{
    bool any = false;
    for (QStringView word : piece.split(u' ', Qt::SkipEmptyParts)) {
        if (std::find(kDescriptors.begin(), kDescriptors.end(), word.toString().toLower().toStdU16String())
            == kDescriptors.end())
            return false;
        any = true;
    }
    return any || piece.trimmed().isEmpty();
}

// The name with every parenthesised part removed, nested ones too; an unclosed one runs to the end.
QString withoutParentheses(QStringView name)
{
    QString out;
    out.reserve(name.size());
    int depth = 0;
    for (QChar c : name) {
        if (c == u'(') {
            ++depth;
        } else if (c == u')' && depth > 0) {
            --depth;
            out += u' ';
        } else if (depth == 0) {
            out += c;
        }
    }
    return out;
}

} // namespace

QString baseIngredientName(QStringView name)
{
    const Patterns& p = patterns();
    const QString plain = collapsed(p, withoutParentheses(name));
    qsizetype cut = plain.size();
    qsizetype pieceStart = 0;
    for (qsizetype comma = plain.indexOf(u','); comma >= 0; comma = plain.indexOf(u',', comma + 1)) {
        if (!onlyDescriptors(QStringView(plain).sliced(pieceStart, comma - pieceStart))) {
            cut = comma;
            break;
        }
        pieceStart = comma + 1;
    }
    QString base = jsTrim(QStringView(plain).first(cut));
    while (base.startsWith(u',') || base.endsWith(u','))
        base = jsTrim(base.startsWith(u',') ? QStringView(base).mid(1) : QStringView(base).chopped(1));
    return base.isEmpty() ? jsTrim(name) : base;
}

QString normalizeIngredientName(QStringView name)
{
    const Patterns& p = patterns();
    QString text = jsTrim(name.toString().toLower());

    for (const JsRegExp& descriptor : p.descriptors)
        text = jsTrim(descriptor.replaceAll(text, u""));

    // Commas left behind by removed words: merge the runs first, so that "onion, chopped, diced"
    // ends as "onion" and not "onion,".
    text = jsTrim(p.doubleComma.replaceAll(text, u","));
    text = jsTrim(p.trailingComma.replaceFirst(text, u""));
    text = jsTrim(p.leadingComma.replaceFirst(text, u""));

    if (text.contains(u' ')) {
        for (const JsRegExp& countWord : p.countWords) {
            QString without = collapsed(p, countWord.replaceAll(text, u""));
            if (!without.isEmpty())
                text = std::move(without);
        }
    }

    text = collapsed(p, text);
    // After the collapse on purpose: "salt (to taste) pepper" keeps both of its spaces.
    return jsTrim(p.parenthesised.replaceAll(text, u""));
}

QString boundedIngredientName(const QString& name)
{
    constexpr qsizetype limit = 200;
    if (name.size() <= limit)
        return name;
    return leftUtf16Units(name, limit - 3) + QChar(u'\u2026');
}

} // namespace quillmere
