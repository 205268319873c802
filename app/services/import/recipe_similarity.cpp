/*
 * Scores how alike two titles or two ingredient lists are, from 0 for no shared word to 1 for the
 * same words. Each side is cut into a set of words by tokens, with the stop list for its kind, and
 * jaccard then compares the two sets. Because they are sets, word order and repeats do not count.
 */
#include "services/import/recipe_similarity.h"

namespace quillmere {

namespace {

QSet<QString> wordSet(std::initializer_list<const char*> words)
{
    QSet<QString> out;
    for (const char* word : words)
        out.insert(QString::fromLatin1(word));
    return out;
}

} // namespace

const QSet<QString>& RecipeSimilarity::titleStopWords()
{
    // Built on the first call and kept for the rest of the run; C++ lets one thread build it while
    // others wait.
    static const QSet<QString> words = wordSet({"recipe", "recipes", "easy", "quick", "simple", "best", "classic",
        "homemade", "the", "a", "an", "and", "or", "with", "of", "for", "in"});
    return words;
}

const QSet<QString>& RecipeSimilarity::ingredientStopWords()
{
    // Numbers are not ignored: "200 g chopped onions" leaves "200" and "onions".
    static const QSet<QString> words = wordSet({"g", "kg", "mg", "ml", "l", "oz", "lb", "lbs", "cup", "cups", "tbsp",
        "tsp", "tablespoon", "tablespoons", "teaspoon", "teaspoons", "pinch", "dash", "clove", "cloves", "piece",
        "pieces", "small", "medium", "large", "whole", "half", "quarter", "fresh", "dried", "frozen", "canned",
        "cooked", "raw", "sliced", "diced", "chopped", "minced", "grated", "shredded", "crushed", "ground", "peeled",
        "seeded", "softened", "melted", "optional", "taste", "needed", "plus", "extra", "more", "the", "a", "an", "of",
        "and", "or", "with", "to", "in"});
    return words;
}

QSet<QString> RecipeSimilarity::tokens(const QString& text, const QSet<QString>& stopWords)
{
    QSet<QString> out;
    QString word;
    const auto flush = [&] {
        if (word.size() >= 2 && !stopWords.contains(word))
            out.insert(word);
        word.clear();
    };
    // Anything but a-z and 0-9 splits, white space and accented letters alike.
    for (const QChar c : text.toLower()) {
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            word.append(c);
        else
            flush();
    }
    // A word that ends with the text has no separator after it to flush it.
    flush();
    return out;
}

double RecipeSimilarity::jaccard(const QSet<QString>& a, const QSet<QString>& b)
{
    // Two empty sets would otherwise divide 0 by 0.
    if (a.isEmpty() && b.isEmpty())
        return 0.0;
    const QSet<QString>& small = a.size() <= b.size() ? a : b;
    const QSet<QString>& large = a.size() <= b.size() ? b : a;
    qsizetype shared = 0;
    for (const QString& word : small)
        shared += large.contains(word) ? 1 : 0;
    // The union counts shared words once: "Easy Apple Pie" and "Apple Tart" become {apple, pie}
    // and {apple, tart}, so 1 / (2 + 2 - 1), about 0.33.
    return double(shared) / double(a.size() + b.size() - shared);
}

QSet<QString> RecipeSimilarity::titleTokens(const QString& title)
{
    return tokens(title, titleStopWords());
}

QSet<QString> RecipeSimilarity::ingredientTokens(const QStringList& lines)
{
    QSet<QString> out;
    for (const QString& line : lines)
        out.unite(tokens(line, ingredientStopWords()));
    return out;
}

double RecipeSimilarity::titleSimilarity(const QString& a, const QString& b)
{
    return jaccard(titleTokens(a), titleTokens(b));
}

double RecipeSimilarity::ingredientSimilarity(const QStringList& a, const QStringList& b)
{
    return jaccard(ingredientTokens(a), ingredientTokens(b));
}

} // namespace quillmere
