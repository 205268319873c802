/*
 * Keeps the separators of a text, a flag for each piece between them and the blocks cut from those
 * pieces, and repairs all three after an edit. A reset reads the whole text; a change scans from a
 * restart point before the edit until the walk meets an old separator again, cuts that stretch
 * into temporary lists and splices them in. The lists and the stored size describe one and the
 * same text, so a change that does not fit that size ends in a reset.
 */
#include "services/editor/bulk_step_blocks.h"

#include <algorithm>

#include "utils/js_string.h"

namespace quillmere {

template<typename Stop>
void BulkStepBlocks::scan(QStringView text, qsizetype from, std::vector<Separator>& found, Stop stop)
{
    // After a separator the walk goes on from its last line feed, whatever came before.
    for (auto separator = nextSeparator(text, from); separator; separator = nextSeparator(text, separator->lastFeed + 1)) {
        // Stored before `stop` is asked, so the accepted separator is the last one found and
        // closes the last piece cut from it.
        found.push_back(*separator);
        if (stop(found.back()))
            return;
    }
}

BulkStepBlocks::Block BulkStepBlocks::readBlock(const QString& trimmed)
{
    // Trimming has already taken the space off a lone "# ", so that block is a step with the text
    // "#".
    if (trimmed.startsWith(QStringLiteral("# ")))
        return Block {jsTrim(QStringView(trimmed).sliced(2)), true};
    return Block {trimmed, false};
}

void BulkStepBlocks::reset(QStringView text)
{
    m_separators.clear();
    m_pieceHasBlock.clear();
    m_blocks.clear();
    m_size = text.size();
    scan(text, 0, m_separators, [](const Separator&) { return false; });
    cutPieces(text, 0, m_separators, true, m_pieceHasBlock, m_blocks);
}

void BulkStepBlocks::cutPieces(QStringView text, qsizetype start, const std::vector<Separator>& separators, bool toEnd,
    std::vector<bool>& pieceHasBlock, std::vector<Block>& blocks)
{
    const std::size_t pieces = toEnd ? separators.size() + 1 : separators.size();
    for (std::size_t piece = 0; piece < pieces; ++piece) {
        const qsizetype end = piece < separators.size() ? separators[piece].firstFeed : text.size();
        const QString trimmed = jsTrim(text.sliced(start, end - start));
        pieceHasBlock.push_back(!trimmed.isEmpty());
        if (!trimmed.isEmpty())
            blocks.push_back(readBlock(trimmed));
        if (piece < separators.size())
            start = separators[piece].lastFeed + 1;
    }
}

void BulkStepBlocks::change(QStringView text, qsizetype position, qsizetype removed, qsizetype added)
{
    if (position < 0 || removed < 0 || added < 0 || position + removed > m_size
        || text.size() != m_size - removed + added) {
        reset(text);
        return;
    }
    const qsizetype delta = added - removed;
    const qsizetype editedEnd = position + added;

    // Cutting again starts after the last separator that, with the character ending its white
    // space, lies before the edit: up to there the walk reads what it read before.
    const auto restart = std::partition_point(m_separators.begin(), m_separators.end(),
        [position](const Separator& s) { return s.runEnd < position; });
    // A run ending exactly at the edit is read again: a line feed typed at 3 in "a\n\nb" moves
    // that separator's last feed from 2 to 3.
    const std::size_t firstPiece = std::size_t(restart - m_separators.begin());
    const qsizetype from = firstPiece == 0 ? 0 : m_separators[firstPiece - 1].lastFeed + 1;

    // It stops at a separator after the edit whose last line feed was one of the old text's: from
    // there on both walks read the same characters in the same state.
    std::vector<Separator> found;
    std::size_t old = firstPiece;
    bool synced = false;
    scan(text, from, found, [&](const Separator& s) {
        if (s.lastFeed < editedEnd)
            return false;
        while (old < m_separators.size() && m_separators[old].lastFeed + delta < s.lastFeed)
            ++old;
        // An x typed at 4 in "a\n\nb\n\nc" restarts the walk at 3, which finds a last feed at 6
        // and meets the old one at 5 + 1: only the middle piece is cut again.
        synced = old < m_separators.size() && m_separators[old].lastFeed + delta == s.lastFeed;
        return synced;
    });

    // Old separators [firstPiece, lastSeparator) and pieces [firstPiece, lastPiece) are replaced.
    const std::size_t lastSeparator = synced ? old + 1 : m_separators.size();
    const std::size_t lastPiece = synced ? old + 1 : m_separators.size() + 1;
    // Pieces of white space have no block, so places in m_blocks are counted from the flags: with
    // false, true, true and first piece 2, the replaced blocks start at 1. This needs the old
    // flags, before the splice below.
    const std::size_t blockAt = std::size_t(
        std::count(m_pieceHasBlock.begin(), m_pieceHasBlock.begin() + std::ptrdiff_t(firstPiece), true));
    const std::size_t oldBlocks = std::size_t(std::count(m_pieceHasBlock.begin() + std::ptrdiff_t(firstPiece),
        m_pieceHasBlock.begin() + std::ptrdiff_t(lastPiece), true));

    std::vector<bool> pieceHasBlock;
    std::vector<Block> blocks;
    // Once synced, the last found separator closes the last new piece and the old piece after it
    // stays; otherwise the last piece runs to the end of the text.
    cutPieces(text, from, found, !synced, pieceHasBlock, blocks);

    // Shifted while lastSeparator still counts in the old list, before the splice moves the kept
    // ones.
    for (std::size_t i = lastSeparator; i < m_separators.size(); ++i) {
        m_separators[i].firstFeed += delta;
        m_separators[i].lastFeed += delta;
        m_separators[i].runEnd += delta;
    }
    const auto separatorsFrom = m_separators.begin() + std::ptrdiff_t(firstPiece);
    m_separators.insert(m_separators.erase(separatorsFrom, m_separators.begin() + std::ptrdiff_t(lastSeparator)),
        found.begin(), found.end());
    const auto piecesFrom = m_pieceHasBlock.begin() + std::ptrdiff_t(firstPiece);
    m_pieceHasBlock.insert(m_pieceHasBlock.erase(piecesFrom, m_pieceHasBlock.begin() + std::ptrdiff_t(lastPiece)),
        pieceHasBlock.begin(), pieceHasBlock.end());
    const auto blocksFrom = m_blocks.begin() + std::ptrdiff_t(blockAt);
    m_blocks.insert(m_blocks.erase(blocksFrom, blocksFrom + std::ptrdiff_t(oldBlocks)),
        std::make_move_iterator(blocks.begin()), std::make_move_iterator(blocks.end()));
    m_size = text.size();
}

} // namespace quillmere
