/*
 * Picks a table row for an ingredient name in up to three tries, from strict to loose, and judges
 * separately whether a pick can stand. findMatch asks one shared name index for the lower-cased
 * name, then for the name without cooking modifiers, then for its single words, and stops at the
 * first hit. isLikelyBadLocalMatch compares whole words with plural endings cut and looks at what
 * is left over on each side. findMatch doesn't run that check itself.
 */
#include "services/nutrition/nutrition_database.h"

#include "services/nutrition/food_name_normalizer.h"
#include "services/nutrition/nutrition_name_index.h"
#include "utils/js_regexp.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace quillmere {

namespace {

using Entry = NutritionDatabase::Entry;

const NutritionNameIndex& nameIndex()
{
    // Built on the first call and shared from then on; C++ runs a local static's initialiser once
    // even when threads race. The vector of pointers may go afterwards, because the index keeps
    // views of the table's own characters.
    static const NutritionNameIndex index = [] {
        std::vector<const char16_t*> names;
        for (const Entry& entry : NutritionDatabase::entries())
            names.push_back(entry.name);
        return NutritionNameIndex(names);
    }();
    return index;
}

const Entry* entryAt(qsizetype position)
{
    return position < 0 ? nullptr : &NutritionDatabase::entries()[size_t(position)];
}

std::optional<NutritionDatabase::Match> matchOf(const Entry* entry)
{
    if (!entry)
        return std::nullopt;
    return NutritionDatabase::Match{QString::fromUtf16(entry->name), *entry->row};
}

QStringList wordsOf(QStringView text)
{
    static const JsRegExp whiteSpace(uR"(\s+)");
    return whiteSpace.split(text.toString().toLower().trimmed());
}

QString stemOf(const QString& word)
{
    // Cuts one final "s" or "es", so "tomatoes" and "tomato" get the same stem. The result is for
    // comparing only and need not be a word.
    static const JsRegExp plural(u"e?s$");
    return plural.replaceFirst(word, u"");
}

bool corresponds(const QString& word, const QStringList& others)
{
    const QString stem = stemOf(word);
    for (const QString& other : others) {
        if (stemOf(other) == stem)
            return true;
    }
    return false;
}

bool similar(const QString& w, const QString& t)
{
    if (w.size() < 3)
        return false;
    if (t.contains(w) || w.contains(t))
        return true;
    const qsizetype m = std::min(w.size(), t.size());
    if (m < 4)
        return false;
    // The shorter length times 0.7 as a real, rounded up: 10 letters compare 7, 5 compare 4.
    const auto prefix = qsizetype(std::ceil(double(m) * 0.7));
    return w.left(prefix) == t.left(prefix);
}

} // namespace

std::optional<NutritionDatabase::Match> NutritionDatabase::findMatch(QStringView name)
{
    const QString raw = name.toString().toLower();
    if (const Entry* hit = entryAt(nameIndex().longestInside(raw)))
        return matchOf(hit);
    const QString stripped = stripCookingModifiers(raw);
    if (const Entry* hit = entryAt(nameIndex().longestInside(stripped)))
        return matchOf(hit);
    QStringList words;
    // The length test also drops the empty pieces that repeated spaces leave. With no word left
    // the index answers -1, which becomes no match.
    for (const QString& word : stripped.split(QLatin1Char(' '))) {
        if (word.size() >= 3)
            words.append(word);
    }
    return matchOf(entryAt(nameIndex().longestContainingAny(words)));
}

bool isLikelyBadLocalMatch(QStringView ingredientName, QStringView tableName)
{
    static constexpr std::u16string_view formWords[] = {
        u"oil",    u"sauce", u"juice", u"powder", u"flour", u"milk",  u"cream", u"butter", u"extract", u"syrup",
        u"paste",  u"vinegar", u"broth", u"stock", u"water", u"wine", u"beer",  u"sugar",  u"dried",   u"seed"};
    const auto isFormWord = [](const QString& word) {
        return std::any_of(std::begin(formWords), std::end(formWords), [&](std::u16string_view form) {
            return QStringView(form.data(), qsizetype(form.size())) == word;
        });
    };

    const QStringList q = wordsOf(ingredientName);
    const QStringList k = wordsOf(tableName);
    QStringList extraTable;
    for (const QString& word : k) {
        if (!corresponds(word, q))
            extraTable.append(word);
    }
    // Extra words in the ingredient count only once the table name has an extra of its own: "fresh
    // garlic" keeps the row "garlic" here.
    if (extraTable.isEmpty())
        return false;
    for (const QString& word : extraTable) {
        if (isFormWord(word))
            return true;
    }
    // The other direction: "almond milk" against "almonds raw" leaves "raw" over, and "milk" has
    // no partner in the table name, so the row is refused.
    for (const QString& word : q) {
        if (!corresponds(word, k) && isFormWord(word))
            return true;
    }
    // For "ribeye steak" against "flank steak" the word left is "flank". Its first four letters,
    // "flan", equal neither "ribe" nor "stea", so the row is refused.
    for (const QString& t : extraTable) {
        if (t.size() < 4)
            continue;
        const bool anySimilar = std::any_of(q.cbegin(), q.cend(), [&](const QString& w) { return similar(w, t); });
        if (!anySimilar)
            return true;
    }
    return false;
}

} // namespace quillmere
