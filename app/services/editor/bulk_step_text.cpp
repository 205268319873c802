/*
 * Writes step rows out as one text and reads an edited text back into rows, giving each block the
 * row it most likely came from. The constructor fixes the rows and their trimmed keys; both parse
 * overloads turn their input into blocks and hand them to match, which compares them with those
 * same keys. There, equal texts in order become anchors, moved texts then claim unused rows, and
 * what is left is paired inside the gaps between anchors. Each pass takes only rows the earlier
 * ones left free, so their order decides who keeps an id.
 */
#include "services/editor/bulk_step_text.h"

#include <vector>

#include "utils/js_string.h"

namespace quillmere {

namespace {

// Past this many cells of the alignment table only equal starts and ends are matched; a paste
// of thousands of blocks must not take seconds per keystroke.
constexpr qsizetype kMaxAlignmentCells = 4'000'000;

QString keyText(const QString& text, bool isHeader)
{
    // The leading letter keeps a heading and a step with the same text apart: "HSauce" and
    // "SSauce" never match.
    return (isHeader ? u'H' : u'S') + text;
}

} // namespace

BulkStepText::BulkStepText(QList<EditableStep> rowsOnEntering) : m_rows(std::move(rowsOnEntering))
{
    // The two lists grow together, so one index serves both: rows "Mix", " ", "Bake" give
    // candidates 0 and 2 with the keys "Mix" and "Bake".
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        QString trimmed = jsTrim(m_rows.at(i).text);
        if (trimmed.isEmpty())
            continue;
        m_candidates.append(i);
        m_keys.append(Block {std::move(trimmed), m_rows.at(i).isHeader});
    }
}

QString BulkStepText::serialize(const QList<EditableStep>& rows)
{
    // Reading back need not give the same rows: a step with a blank line inside comes back as two
    // blocks, and a step beginning with "# " as a heading.
    QStringList blocks;
    blocks.reserve(rows.size());
    for (const EditableStep& row : rows) {
        const QString trimmed = jsTrim(row.text);
        if (!trimmed.isEmpty())
            blocks.append(row.isHeader ? QStringLiteral("# ") + trimmed : trimmed);
    }
    return blocks.join(QStringLiteral("\n\n"));
}

QStringList BulkStepText::splitBlocks(QStringView text)
{
    QStringList blocks;
    qsizetype start = 0;
    // Reads `start` by reference, so each piece must be taken before `start` moves past its
    // separator.
    auto take = [&](qsizetype end) {
        QString block = jsTrim(text.sliced(start, end - start));
        if (!block.isEmpty())
            blocks.append(std::move(block));
    };
    for (auto separator = BulkStepBlocks::nextSeparator(text, 0); separator;
         separator = BulkStepBlocks::nextSeparator(text, separator->lastFeed + 1)) {
        take(separator->firstFeed);
        start = separator->lastFeed + 1;
    }
    take(text.size());
    return blocks;
}

BulkStepText::Counts BulkStepText::countBlocks(QStringView text)
{
    Counts counts;
    for (const QString& block : splitBlocks(text)) {
        if (block.startsWith(QStringLiteral("# ")))
            ++counts.sections;
        else
            ++counts.steps;
    }
    return counts;
}

QList<EditableStep> BulkStepText::parse(QStringView text, qint64 stampMs) const
{
    const QStringList texts = splitBlocks(text);
    std::vector<Block> blocks;
    blocks.reserve(texts.size());
    for (const QString& block : texts)
        blocks.push_back(BulkStepBlocks::readBlock(block));
    return match(std::move(blocks), stampMs, nullptr);
}

QList<EditableStep> BulkStepText::parse(const BulkStepBlocks& blocks, qint64 stampMs)
{
    // The keys never change after construction, so the resize adds null entries on the first parse
    // and keeps the remembered texts afterwards. The blocks are copied into match, but their
    // strings share data with the originals, which lets the pointer comparison there succeed.
    m_equalTexts.resize(std::size_t(m_keys.size()));
    return match(blocks.blocks(), stampMs, &m_equalTexts);
}

QList<EditableStep> BulkStepText::match(
    std::vector<Block> blocks, qint64 stampMs, std::vector<QString>* equalTexts) const
{
    const qsizetype n = qsizetype(blocks.size());
    const qsizetype m = m_keys.size();
    auto same = [&](qsizetype b, qsizetype r) {
        if (blocks[b].isHeader != m_keys[r].isHeader)
            return false;
        const QString& text = blocks[b].text;
        if (!equalTexts)
            return text == m_keys[r].text;
        // The text found equal last time is held here, so the same data is still the same text.
        QString& equal = (*equalTexts)[std::size_t(r)];
        if (!equal.isNull() && equal.constData() == text.constData() && equal.size() == text.size())
            return true;
        if (text != m_keys[r].text)
            return false;
        equal = text;
        return true;
    };

    // Matched pairs (block, candidate), increasing in both: equal start, aligned middle, equal end.
    std::vector<std::pair<qsizetype, qsizetype>> anchors;
    qsizetype prefix = 0;
    while (prefix < n && prefix < m && same(prefix, prefix)) {
        anchors.emplace_back(prefix, prefix);
        ++prefix;
    }
    qsizetype suffix = 0;
    // Bounded by what the prefix left, so no block or row is matched twice: text "a" against rows
    // "a", "a" gives prefix 1 and suffix 0.
    while (suffix < n - prefix && suffix < m - prefix && same(n - 1 - suffix, m - 1 - suffix))
        ++suffix;

    const qsizetype midBlocks = n - prefix - suffix;
    const qsizetype midRows = m - prefix - suffix;
    std::vector<QString> blockKeys(midBlocks);
    std::vector<QString> rowKeys(midRows);
    for (qsizetype i = 0; i < midBlocks; ++i)
        blockKeys[i] = keyText(blocks[prefix + i].text, blocks[prefix + i].isHeader);
    for (qsizetype j = 0; j < midRows; ++j)
        rowKeys[j] = keyText(m_keys[prefix + j].text, m_keys[prefix + j].isHeader);

    // 1999 blocks against 1999 rows just fit, with 2000 * 2000 cells. Beyond the limit the middle
    // gets no anchors but still goes through the two later passes.
    if (midBlocks > 0 && midRows > 0 && (midBlocks + 1) * (midRows + 1) <= kMaxAlignmentCells) {
        QHash<QString, int> tokens;
        auto tokenOf = [&tokens](const QString& key) {
            auto it = tokens.constFind(key);
            return it != tokens.constEnd() ? *it : *tokens.insert(key, int(tokens.size()));
        };
        std::vector<int> a(midBlocks);
        std::vector<int> b(midRows);
        for (qsizetype i = 0; i < midBlocks; ++i)
            a[i] = tokenOf(blockKeys[i]);
        for (qsizetype j = 0; j < midRows; ++j)
            b[j] = tokenOf(rowKeys[j]);
        // lengths[i][j]: the longest common subsequence of a[i..] and b[j..].
        const qsizetype width = midRows + 1;
        // The extra row and column stay zero, so the i + 1 and j + 1 lookups need no bounds check.
        std::vector<int> lengths((midBlocks + 1) * width, 0);
        for (qsizetype i = midBlocks - 1; i >= 0; --i) {
            for (qsizetype j = midRows - 1; j >= 0; --j) {
                lengths[i * width + j] = a[i] == b[j]
                    ? lengths[(i + 1) * width + j + 1] + 1
                    : std::max(lengths[(i + 1) * width + j], lengths[i * width + j + 1]);
            }
        }
        // Blocks P, Q against rows Q, P: both ways on from the start have length 1, the tie skips
        // block P, and Q is anchored to row 0. P is left to the pass for moved blocks, which gives
        // it row 1.
        qsizetype i = 0;
        qsizetype j = 0;
        while (i < midBlocks && j < midRows) {
            if (a[i] == b[j]) {
                anchors.emplace_back(prefix + i, prefix + j);
                ++i;
                ++j;
            } else if (lengths[(i + 1) * width + j] >= lengths[i * width + j + 1]) {
                ++i;
            } else {
                ++j;
            }
        }
    }
    // Counted down so that the pairs are added in ascending order, which the gaps below rely on.
    for (qsizetype k = suffix; k > 0; --k)
        anchors.emplace_back(n - k, m - k);

    std::vector<qsizetype> rowOf(n, -1);
    std::vector<bool> rowUsed(m, false);
    for (const auto& [blockIndex, rowIndex] : anchors) {
        rowOf[blockIndex] = rowIndex;
        rowUsed[rowIndex] = true;
    }

    // A block moved elsewhere still has its text: it takes its own row.
    QHash<QString, QList<qsizetype>> unusedByKey;
    // Rows are listed in ascending order, so blocks with equal texts take them from first to last.
    for (qsizetype j = 0; j < midRows; ++j) {
        if (!rowUsed[prefix + j])
            unusedByKey[rowKeys[j]].append(prefix + j);
    }
    if (!unusedByKey.isEmpty()) {
        for (qsizetype i = 0; i < midBlocks; ++i) {
            if (rowOf[prefix + i] >= 0)
                continue;
            auto found = unusedByKey.find(blockKeys[i]);
            if (found == unusedByKey.end() || found->isEmpty())
                continue;
            const qsizetype rowIndex = found->takeFirst();
            rowOf[prefix + i] = rowIndex;
            rowUsed[rowIndex] = true;
        }
    }

    // Between the same two matched neighbours, the leftovers are edits of each other, in order;
    // a leftover row whose text lives on inside a block of its gap was merged into it.
    std::vector<qsizetype> photoRowOf(n, -1);
    // The outer bounds open a gap before the first anchor and after the last. Moved blocks are no
    // bounds, as their pairs may cross the anchors.
    std::vector<std::pair<qsizetype, qsizetype>> bounds = {{-1, -1}};
    bounds.insert(bounds.end(), anchors.begin(), anchors.end());
    bounds.emplace_back(n, m);
    for (size_t g = 0; g + 1 < bounds.size(); ++g) {
        const auto [blockFrom, rowFrom] = bounds[g];
        const auto [blockTo, rowTo] = bounds[g + 1];
        qsizetype r = rowFrom + 1;
        for (qsizetype bIndex = blockFrom + 1; bIndex < blockTo; ++bIndex) {
            if (rowOf[bIndex] >= 0)
                continue;
            while (r < rowTo && rowUsed[r])
                ++r;
            // More blocks than rows: when one step is split in two, the first half keeps the row
            // and the second becomes a new one.
            if (r >= rowTo)
                break;
            rowOf[bIndex] = r;
            rowUsed[r] = true;
        }
        for (qsizetype rowIndex = rowFrom + 1; rowIndex < rowTo; ++rowIndex) {
            const EditableStep& row = m_rows.at(m_candidates.at(rowIndex));
            if (rowUsed[rowIndex] || !row.imagePath)
                continue;
            // Rows "Mix" and "Bake", the latter with a photo, joined to "Mix\nBake": the block
            // took the first row, contains "Bake" and gets its photo, unless it already has one.
            for (qsizetype bIndex = blockFrom + 1; bIndex < blockTo; ++bIndex) {
                const bool hasPhoto = photoRowOf[bIndex] >= 0
                    || (rowOf[bIndex] >= 0 && m_rows.at(m_candidates.at(rowOf[bIndex])).imagePath);
                if (!blocks[bIndex].isHeader && !hasPhoto && blocks[bIndex].text.contains(m_keys[rowIndex].text)) {
                    photoRowOf[bIndex] = rowIndex;
                    break;
                }
            }
        }
    }

    QList<EditableStep> result;
    result.reserve(n);
    // All new rows of a parse share the stamp, so the block's index keeps their ids apart.
    for (qsizetype i = 0; i < n; ++i) {
        Block& block = blocks[i];
        // Made in place: a row copied in and then moved costs as much again on every keystroke.
        if (rowOf[i] >= 0)
            result.append(m_rows.at(m_candidates.at(rowOf[i])));
        else
            result.append(EditableStep(QStringLiteral("step_%1_%2").arg(stampMs).arg(i), QString()));
        EditableStep& step = result.last();
        if (photoRowOf[i] >= 0)
            step.imagePath = m_rows.at(m_candidates.at(photoRowOf[i])).imagePath;
        step.text = std::move(block.text);
        step.isHeader = block.isHeader;
        // Clears only the copy: m_rows still holds the photo, so taking the "# " off again brings
        // it back at the next parse.
        if (step.isHeader)
            step.imagePath.reset();
    }
    return result;
}

} // namespace quillmere
