#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "services/editor/bulk_step_blocks.h"
#include "services/editor/editable_step.h"

namespace quillmere {

// The step list as one plain text (the instructions editor's text mode): steps apart by a blank
// line, a heading written "# Title". Made with the rows as they were on entering the text mode;
// every change of the text is parsed against those rows, so that a block keeps the id, photo and
// stored row of the row it came from: unchanged texts are matched first (in order, as the
// longest common subsequence), then moved blocks by equal text, then the edited blocks between
// the same matched neighbours in order. A block merged from two rows keeps the first row's id
// and the first photo; headings carry no photo; a block with no row gets "step_<ms>_<i>".
// Plain value, UI thread.
class BulkStepText {
public:
    explicit BulkStepText(QList<EditableStep> rowsOnEntering);

    // Each row's trimmed text, "# " before a heading's, blank rows left out, joined by "\n\n".
    static QString serialize(const QList<EditableStep>& rows);
    // The text cut wherever a line feed, any white space and another line feed follow each
    // other, each block trimmed, empty blocks dropped.
    static QStringList splitBlocks(QStringView text);

    struct Counts {
        qsizetype steps = 0;
        qsizetype sections = 0;
    };
    // Blocks beginning with "# " are sections, the rest steps.
    static Counts countBlocks(QStringView text);

    // The rows the text stands for; `stampMs` is read from the clock once per parse.
    QList<EditableStep> parse(QStringView text, qint64 stampMs) const;
    // The same for a text whose blocks were kept in step with its edits. Remembers the texts
    // found equal to a row's, so that blocks kept since the last parse compare in no time.
    QList<EditableStep> parse(const BulkStepBlocks& blocks, qint64 stampMs);

private:
    using Block = BulkStepBlocks::Block;
    // `equalTexts`, when given, holds per row a text found equal to the row's.
    QList<EditableStep> match(std::vector<Block> blocks, qint64 stampMs, std::vector<QString>* equalTexts) const;

    QList<EditableStep> m_rows;
    // Indexes into m_rows of the rows with text, the only ones a block can come from.
    QList<qsizetype> m_candidates;
    QList<Block> m_keys;
    std::vector<QString> m_equalTexts;
};

} // namespace quillmere
