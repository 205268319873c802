/*
 * Scores and orders what the command palette lists for a typed query. arrangePaletteRows folds the
 * query once, has commands ranked by a weighted sum over three texts and recipe titles by a single
 * score, then joins the two lists. Both rankings rest on paletteMatchScore, which expects text and
 * query already folded. Results are indexes into the caller's lists, so they hold only while those
 * lists keep their order.
 */
#include "services/palette/palette_ranking.h"

#include "utils/accent_folding.h"

#include <algorithm>
#include <array>

namespace quillmere {

namespace {

bool separatesParts(QChar c)
{
    return c.isSpace() || c == u'-';
}

int scoreOrZero(const QString& foldedText, QStringView foldedQuery)
{
    return foldedText.isEmpty() ? 0 : paletteMatchScore(foldedText, foldedQuery);
}

} // namespace

QString foldPaletteQuery(QStringView typed)
{
    return foldAccents(typed.trimmed());
}

int paletteMatchScore(QStringView foldedText, QStringView foldedQuery)
{
    // An empty query would otherwise count as a prefix of every text and score 70.
    if (foldedQuery.isEmpty())
        return 0;
    if (foldedText.startsWith(foldedQuery))
        return foldedText.size() == foldedQuery.size() ? 100 : 70;
    // Position 0 was ruled out by the prefix test. Starting at 1 also guarantees a character
    // before each hit, which the loop below reads.
    qsizetype at = foldedText.indexOf(foldedQuery, 1);
    if (at < 0)
        return 0;
    // A part never holds a separator, so a query with one can only be contained.
    if (std::none_of(foldedQuery.begin(), foldedQuery.end(), separatesParts)) {
        // Later hits matter too: "cake" in "pancake cake" is found at 3, after an "n", then at 8,
        // after a blank, which gives 50 instead of 30.
        for (; at >= 0; at = foldedText.indexOf(foldedQuery, at + 1)) {
            if (separatesParts(foldedText[at - 1]))
                return 50;
        }
    }
    return 30;
}

QList<RankedCommand> rankPaletteCommands(const QList<PaletteCommandText>& commands, QStringView foldedQuery)
{
    QList<RankedCommand> ranked;
    for (int i = 0; i < commands.size(); ++i) {
        const PaletteCommandText& command = commands[i];
        const int title = scoreOrZero(foldAccents(command.title), foldedQuery);
        // Integer division drops the remainder: no title match, a subtitle at 50 and keywords at
        // 100 give 0 + 12 + 33 = 45.
        const int total = title + scoreOrZero(foldAccents(command.subtitle), foldedQuery) / 4
            + scoreOrZero(foldAccents(command.keywords), foldedQuery) / 3;
        if (total > 0)
            ranked.append({i, total, title});
    }
    std::stable_sort(ranked.begin(), ranked.end(),
        [](const RankedCommand& a, const RankedCommand& b) { return a.total > b.total; });
    return ranked;
}

RecipeTitleIndex::RecipeTitleIndex(const QList<QString>& titles)
{
    m_folded.reserve(titles.size());
    for (const QString& title : titles)
        m_folded.append(foldAccents(title));
}

QList<RecipeTitleIndex::Match> RecipeTitleIndex::topMatches(QStringView foldedQuery, int limit) const
{
    // Four possible scores: one bucket each, filled in library order, is a stable sort that
    // stops collecting a score once it alone could fill the list.
    constexpr std::array<int, 4> kScores{100, 70, 50, 30};
    std::array<QList<int>, 4> buckets;
    if (foldedQuery.isEmpty() || limit <= 0)
        return {};
    for (int i = 0; i < m_folded.size(); ++i) {
        const int score = paletteMatchScore(m_folded[i], foldedQuery);
        if (score == 0)
            continue;
        // The search always succeeds, since a score other than 0 is one of the four listed. A new
        // score in paletteMatchScore needs an entry in kScores, or this index runs past the
        // buckets.
        const auto bucket = std::find(kScores.begin(), kScores.end(), score) - kScores.begin();
        if (buckets[bucket].size() < limit)
            buckets[bucket].append(i);
    }
    QList<Match> matches;
    // Buckets are emptied from the highest score down: with a limit of 8, three titles at 100 and
    // six at 70 give those three and the first five of the six.
    for (std::size_t b = 0; b < buckets.size() && matches.size() < limit; ++b) {
        for (int index : buckets[b]) {
            if (matches.size() == limit)
                break;
            matches.append({index, kScores[b]});
        }
    }
    return matches;
}

QList<PaletteRowRef> arrangePaletteRows(QStringView typedQuery, const QList<PaletteCommandText>& commands,
    int recentCount, const RecipeTitleIndex& recipes)
{
    using Kind = PaletteRowRef::Kind;
    QList<PaletteRowRef> rows;
    const QString query = foldPaletteQuery(typedQuery);
    if (query.isEmpty()) {
        for (int i = 0; i < std::min(recentCount, kPaletteRecentLimit); ++i)
            rows.append({Kind::Recent, i});
        for (int i = 0; i < commands.size(); ++i)
            rows.append({Kind::Command, i});
        return rows;
    }
    const QList<RankedCommand> ranked = rankPaletteCommands(commands, query);
    const QList<RecipeTitleIndex::Match> matches = recipes.topMatches(query);
    QList<PaletteRowRef> commandRows;
    for (const RankedCommand& command : ranked)
        commandRows.append({Kind::Command, command.index});
    QList<PaletteRowRef> recipeRows;
    for (const RecipeTitleIndex::Match& match : matches)
        recipeRows.append({Kind::Recipe, match.index});
    // A command that leads only through its subtitle or keywords does not keep recipes below it.
    const bool recipesFirst = !matches.isEmpty() && (ranked.isEmpty() || ranked.first().titleScore < 70);
    // The test looks at the command with the best total, not the best title. A title at 50 with a
    // subtitle at 100 totals 75 and leads a bare title at 70, so recipes go first, as 50 is below
    // 70.
    rows = recipesFirst ? recipeRows + commandRows : commandRows + recipeRows;
    // Added without regard to the matches, so a query that finds nothing still gives one row.
    rows.append({Kind::SearchAll, 0});
    return rows;
}

} // namespace quillmere
