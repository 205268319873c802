#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace quillmere {

// Word-set likeness of recipe titles and ingredient lists, for telling duplicate recipes apart
// on import. Words are runs of a-z and 0-9 of at least two characters, lower-cased, without the
// list's ignored words; every other character splits. Static and pure; any thread.
class RecipeSimilarity {
public:
    static double titleSimilarity(const QString& a, const QString& b);
    static double ingredientSimilarity(const QStringList& a, const QStringList& b);

    static QSet<QString> tokens(const QString& text, const QSet<QString>& stopWords);
    // Intersection over union; 0 when both are empty.
    static double jaccard(const QSet<QString>& a, const QSet<QString>& b);

    static QSet<QString> titleTokens(const QString& title);
    static QSet<QString> ingredientTokens(const QStringList& lines);

    static const QSet<QString>& titleStopWords();
    static const QSet<QString>& ingredientStopWords();
};

} // namespace quillmere
