#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace quillmere {

// The command palette's ranking, apart from its widget so that it can be tested and measured on
// its own. Texts and queries are compared folded (lower case, accents folded), so "creme"
// finds "Crème brûlée". Plain functions and values; any thread.

// The query as the palette compares it: trimmed and folded. Empty for a query of blanks.
QString foldPaletteQuery(QStringView typed);

// 100 when the text equals the query, 70 when it starts with it, 50 when a part of it between
// blanks and hyphens starts with it, 30 when it contains it anywhere, else 0. Both sides are
// folded already; the query is matched whole, never word by word.
int paletteMatchScore(QStringView foldedText, QStringView foldedQuery);

// The texts of one command that the palette scores. Empty subtitle or keywords score nothing.
struct PaletteCommandText {
    QString title;
    QString subtitle;
    QString keywords;
};

struct RankedCommand {
    int index = 0;      // into the command list
    int total = 0;      // title + subtitle / 4 + keywords / 3
    int titleScore = 0; // the title alone, which decides whether recipes go first
    bool operator==(const RankedCommand&) const = default;
};

// The commands that match, best total first; equal totals keep the list's order.
QList<RankedCommand> rankPaletteCommands(const QList<PaletteCommandText>& commands, QStringView foldedQuery);

// The library's titles folded once when the palette opens, so that each keystroke only compares.
class RecipeTitleIndex {
public:
    struct Match {
        int index = 0; // into the titles given
        int score = 0;
        bool operator==(const Match&) const = default;
    };

    RecipeTitleIndex() = default;
    explicit RecipeTitleIndex(const QList<QString>& titles);

    int size() const { return int(m_folded.size()); }
    // The best `limit` matches, highest score first; equal scores keep the library's order.
    QList<Match> topMatches(QStringView foldedQuery, int limit = kRecipeRowLimit) const;

    static constexpr int kRecipeRowLimit = 8;

private:
    QList<QString> m_folded;
};

// One row of the palette, before it is given its texts and action.
struct PaletteRowRef {
    enum class Kind { Recent, Command, Recipe, SearchAll };
    Kind kind = Kind::Command;
    int index = 0; // into the recents, the commands or the title index; 0 for the search row
    bool operator==(const PaletteRowRef&) const = default;
};

inline constexpr int kPaletteRecentLimit = 5;

// The palette's rows for a typed query. A blank query lists up to five recents and then every
// command unscored. Otherwise the matching commands and the best recipes, the recipes first when
// no command matched or the best command's title alone scores below a prefix match, and the
// search-all row always last.
QList<PaletteRowRef> arrangePaletteRows(QStringView typedQuery, const QList<PaletteCommandText>& commands,
    int recentCount, const RecipeTitleIndex& recipes);

} // namespace quillmere
