#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

#include "utils/js_string.h"

namespace quillmere {

// The blocks of the text mode's text, cut as BulkStepText::splitBlocks cuts them, kept in step
// with the edits of that text: an edit cuts again only from the last separator before it to the
// first separator after it that the text had before, and keeps the other blocks as they were, so
// a keystroke in a long text reads a few hundred characters instead of all of them. Owned by the
// text mode's box; UI thread.
class BulkStepBlocks {
public:
    struct Block {
        QString text;
        bool isHeader = false;
    };

    BulkStepBlocks() = default;
    explicit BulkStepBlocks(QStringView text) { reset(text); }

    void reset(QStringView text);
    // `text` is the whole text after `removed` characters at `position` were replaced by `added`
    // ones (QTextDocument::contentsChange, counted in the plain text).
    void change(QStringView text, qsizetype position, qsizetype removed, qsizetype added);

    // The trimmed, non-empty blocks in order, "# " read off the headings.
    const std::vector<Block>& blocks() const { return m_blocks; }

    // A trimmed block as a heading ("# Title") or a step.
    static Block readBlock(const QString& trimmed);

    // A match of \n\s*\n: from its first line feed to its last one, and where the white space
    // after it ends (the next block's first character, or the end of the text).
    struct Separator {
        qsizetype firstFeed = 0;
        qsizetype lastFeed = 0;
        qsizetype runEnd = 0;
    };
    // The first separator of `text` whose first line feed is at or after `from`. Inline: it
    // is the inner loop of every split.
    static std::optional<Separator> nextSeparator(QStringView text, qsizetype from);

private:

    // Separators of `text` from `from` on, where a block starts; stops after the first one
    // `stop` accepts, or at the end of the text.
    template<typename Stop>
    static void scan(QStringView text, qsizetype from, std::vector<Separator>& found, Stop stop);
    // Cuts the pieces between `separators` from `start` on, the last one running to the end of
    // the text when `toEnd`, appending whether each holds a block and its block.
    static void cutPieces(QStringView text, qsizetype start, const std::vector<Separator>& separators, bool toEnd,
        std::vector<bool>& pieceHasBlock, std::vector<Block>& blocks);

    // What lies between the separators: one more piece than separators.
    std::vector<Separator> m_separators;
    // Whether each piece holds a block (only white space does not).
    std::vector<bool> m_pieceHasBlock;
    std::vector<Block> m_blocks;
    qsizetype m_size = 0;
};

inline std::optional<BulkStepBlocks::Separator> BulkStepBlocks::nextSeparator(QStringView text, qsizetype from)
{
    qsizetype at = from;
    const qsizetype size = text.size();
    while (at < size) {
        if (text[at] != u'\n') {
            ++at;
            continue;
        }
        qsizetype lastFeed = -1;
        qsizetype run = at + 1;
        while (run < size && isJsWhiteSpace(text[run].unicode())) {
            if (text[run] == u'\n')
                lastFeed = run;
            ++run;
        }
        if (lastFeed >= 0)
            return Separator {at, lastFeed, run};
        at = run;
    }
    return std::nullopt;
}

} // namespace quillmere
