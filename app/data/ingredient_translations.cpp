#include "data/ingredient_translations.h"

#include "data/ingredient_translation_tables.h"

#include <QHash>
#include <QList>

namespace quillmere {
namespace {

// Where a known name may sit inside a longer text for it to count.
enum class WordRule {
    wholeWord, // spaced languages: bounded by non-letters on both sides
    compoundHead, // German, Dutch: a whole word, or the end of a compound word
    wordStart, // Korean: the start of a word; particles follow without a space
    anywhere, // Japanese, Chinese: no spaces between words
};

// Shorter heads ("ei", "öl", "ui") end too many unrelated compounds ("Kartoffelbrei").
constexpr qsizetype kMinCompoundHead = 3;

struct Language {
    WordRule rule = WordRule::wholeWord;
    QList<std::pair<QString, QString>> pairs;
    QHash<QString, QString> exact;
};

Language buildLanguage(std::span<const TranslationPair> pairs, WordRule rule)
{
    Language language;
    language.rule = rule;
    language.pairs.reserve(qsizetype(pairs.size()));
    for (const auto& pair : pairs) {
        const QString name = QString::fromUtf16(pair.name);
        const QString english = QString::fromUtf16(pair.english);
        language.pairs.append({name, english});
        // The first entry of a name is the one that counts.
        if (!language.exact.contains(name))
            language.exact.insert(name, english);
    }
    return language;
}

const Language* languageFor(const QString& code)
{
    static const QHash<QString, Language> languages{
        {QStringLiteral("de"), buildLanguage(germanIngredientNames(), WordRule::compoundHead)},
        {QStringLiteral("es"), buildLanguage(spanishIngredientNames(), WordRule::wholeWord)},
        {QStringLiteral("fr"), buildLanguage(frenchIngredientNames(), WordRule::wholeWord)},
        {QStringLiteral("it"), buildLanguage(italianIngredientNames(), WordRule::wholeWord)},
        {QStringLiteral("pt"), buildLanguage(portugueseIngredientNames(), WordRule::wholeWord)},
        {QStringLiteral("nl"), buildLanguage(dutchIngredientNames(), WordRule::compoundHead)},
        {QStringLiteral("pl"), buildLanguage(polishIngredientNames(), WordRule::wholeWord)},
        {QStringLiteral("ru"), buildLanguage(russianIngredientNames(), WordRule::wholeWord)},
        {QStringLiteral("ja"), buildLanguage(japaneseIngredientNames(), WordRule::anywhere)},
        {QStringLiteral("ko"), buildLanguage(koreanIngredientNames(), WordRule::wordStart)},
        {QStringLiteral("zh"), buildLanguage(chineseIngredientNames(), WordRule::anywhere)},
    };
    const auto found = languages.constFind(code);
    return found == languages.cend() ? nullptr : &*found;
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c.isMark();
}

bool occursAsAllowed(const QString& text, const QString& name, WordRule rule)
{
    for (qsizetype at = text.indexOf(name); at >= 0; at = text.indexOf(name, at + 1)) {
        const qsizetype end = at + name.size();
        const bool startsWord = at == 0 || !isWordChar(text.at(at - 1));
        const bool endsWord = end == text.size() || !isWordChar(text.at(end));
        switch (rule) {
        case WordRule::anywhere:
            return true;
        case WordRule::wordStart:
            if (startsWord)
                return true;
            break;
        case WordRule::wholeWord:
            if (startsWord && endsWord)
                return true;
            break;
        case WordRule::compoundHead:
            if (endsWord && (startsWord || name.size() >= kMinCompoundHead))
                return true;
            break;
        }
    }
    return false;
}

} // namespace

QString translateIngredientToEnglish(const QString& name, const QString& languageCode)
{
    if (languageCode == u"en")
        return name;
    const Language* language = languageFor(languageCode);
    if (!language)
        return name;
    const QString key = name.toLower().trimmed();
    if (const auto found = language->exact.constFind(key); found != language->exact.cend())
        return *found;

    // Longest known name wins, so "醤油" beats "油" and "huile d'olive" beats "huile"; among
    // names of equal length the first in the list.
    const std::pair<QString, QString>* best = nullptr;
    for (const auto& pair : language->pairs) {
        if (best && pair.first.size() <= best->first.size())
            continue;
        if (occursAsAllowed(key, pair.first, language->rule))
            best = &pair;
    }
    return best ? best->second : name;
}

} // namespace quillmere
