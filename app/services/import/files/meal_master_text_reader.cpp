/*
 * Reads a Meal-Master archive in one walk over its lines. Header and closing lines cut the text,
 * and each stretch between cuts goes to readMmBlock, which feeds its lines in order to an MmBlock.
 * That state remembers whether ingredients or directions are being read and which item each column
 * added last, so the order of lines matters. The collected direction lines are finally merged into
 * paragraphs. The helpers pass views into the caller's text, which has to stay alive throughout;
 * what is kept is copied into strings.
 */
#include "services/import/files/meal_master_text_reader.h"

#include "utils/js_regexp.h"
#include "utils/js_string.h"

#include <optional>

namespace quillmere {

namespace {

QStringView mmTrimmed(QStringView text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isJsWhiteSpace(text[start].unicode()))
        ++start;
    while (end > start && isJsWhiteSpace(text[end - 1].unicode()))
        --end;
    return text.sliced(start, end - start);
}

QStringView mmTrimmedEnd(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && isJsWhiteSpace(text[end - 1].unicode()))
        --end;
    return text.first(end);
}

qsizetype mmLeadingDashes(QStringView text)
{
    qsizetype n = 0;
    while (n < text.size() && text[n] == u'-')
        ++n;
    return n;
}

// Header and End both cut the archive in the same way; parse asks only whether a line is Content.
enum class MmLine { Content, Header, End };

// Only a header that names the program (or another exporter) and a bare closing line cut the
// archive; both start at the left margin.
MmLine classifyMmLine(QStringView line)
{
    // Trimmed at the end alone, so that an indented marker stays content.
    const QStringView r = mmTrimmedEnd(line);
    if (r.size() < 5)
        return MmLine::Content;
    const bool marker = r.first(5).compare(u"MMMMM", Qt::CaseInsensitive) == 0;
    const qsizetype dashes = mmLeadingDashes(r);
    if (!marker && dashes < 5)
        return MmLine::Content;
    // A bare "MMMMM" or a line of nothing but five or more dashes closes a recipe.
    // "MMMMM-----SAUCE-----" passes this test and the ones below and stays content, to be read as
    // a section.
    if ((marker && r.size() == 5) || dashes == r.size())
        return MmLine::End;
    if (r.contains(u"Meal-Master", Qt::CaseInsensitive))
        return MmLine::Header;
    if (!marker && mmTrimmed(r.sliced(dashes)).startsWith(u"Exported from", Qt::CaseInsensitive))
        return MmLine::Header;
    return MmLine::Content;
}

// "MMMMM-----SAUCE-----" and "-----SAUCE-----": the name between the dashes; nothing for any
// other line.
std::optional<QString> mmSectionName(QStringView t)
{
    QStringView rest;
    if (t.startsWith(u"MMMMM"))
        rest = t.sliced(5);
    else if (mmLeadingDashes(t) >= 5)
        rest = t;
    else
        return std::nullopt;
    // "MMMMM-----SAUCE-----" has lost its marker here; the leading dashes go, then the trailing
    // ones, leaving "SAUCE". An indented bare marker gives an empty name, which still counts as a
    // section line.
    rest = mmTrimmed(rest.sliced(mmLeadingDashes(rest)));
    qsizetype end = rest.size();
    while (end > 0 && rest[end - 1] == u'-')
        --end;
    return mmTrimmed(rest.first(end)).toString();
}

QString mmAfterColon(QStringView r)
{
    // Callers have already matched a label ending in a colon, so the first colon is the label's
    // and later ones stay in the value.
    return mmTrimmed(r.sliced(r.indexOf(u':') + 1)).toString();
}

bool mmHasDigit(QStringView text)
{
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9')
            return true;
    }
    return false;
}

qsizetype mmLeadingBlanks(QStringView text)
{
    qsizetype n = 0;
    while (n < text.size() && isJsWhiteSpace(text[n].unicode()) && text[n] != u'\n')
        ++n;
    return n;
}

bool mmIsLowerLetter(QChar c)
{
    // The second half rules out digits, punctuation and letters without case, which lower-casing
    // leaves unchanged too.
    return c.toLower() == c && c.toUpper() != c;
}

// The reading state of one block. Both columns append to the one ingredients list, and a section
// line brings the state back from directions to ingredients.
struct MmBlock {
    std::optional<QString> title;
    std::optional<QString> categories;
    std::optional<QString> servings;
    QStringList ingredients;
    QStringList directions;
    bool inDirections = false;
    // The last item of each column since the last section, for "-" continuations.
    qsizetype lastLeft = -1;
    // Indexes into ingredients, -1 for none. Items are appended and not removed, so an index stays
    // right while the list grows.
    qsizetype lastRight = -1;

    // A right column that opens with a continuation belongs to an item above the section: it
    // is kept as written rather than glued to the wrong line. Elsewhere one with nothing above
    // it is dropped.
    void addPiece(qsizetype& last, QStringView piece, bool keepOrphan)
    {
        if (piece.isEmpty())
            return;
        // "-chopped" below "1 onion" makes "1 onion chopped": the dashes go and one blank joins
        // the parts.
        if (piece.startsWith(u'-') && (last >= 0 || !keepOrphan)) {
            if (last >= 0)
                ingredients[last] += u' ' + mmTrimmed(piece.sliced(mmLeadingDashes(piece))).toString();
            return;
        }
        ingredients << piece.toString();
        // last is the caller's column index, so a later continuation in the same column finds this
        // item.
        last = ingredients.size() - 1;
    }

    void readIngredient(QStringView r, QStringView t)
    {
        // Two columns: the right one starts at position 41 and holds an amount or continues
        // the item above it.
        if (r.size() > 42) {
            // Positions count from the left margin, hence r and not the trimmed t. With "1 c
            // Flour" on the left and "2 Eggs" from position 41, the row adds two items, left
            // before right.
            const QStringView right = mmTrimmed(r.sliced(41));
            // Without a digit or a leading dash, the text past position 41 is taken as the rest of
            // one long item and the line is kept whole.
            if (mmHasDigit(r.sliced(41)) || right.startsWith(u'-')) {
                addPiece(lastLeft, mmTrimmed(r.first(41)), false);
                addPiece(lastRight, right, true);
                return;
            }
        }
        addPiece(lastLeft, t, false);
    }

    void read(QStringView line)
    {
        const QStringView r = mmTrimmedEnd(line);
        const QStringView t = mmTrimmed(line);
        // The labels are looked for before the state is considered; a repeated one replaces the
        // earlier value.
        if (t.startsWith(u"title:", Qt::CaseInsensitive)) {
            title = mmAfterColon(r);
            return;
        }
        if (t.startsWith(u"categories:", Qt::CaseInsensitive)) {
            categories = mmAfterColon(r);
            return;
        }
        if (t.startsWith(u"yield:", Qt::CaseInsensitive) || t.startsWith(u"servings:", Qt::CaseInsensitive)) {
            servings = mmAfterColon(r);
            return;
        }
        // Asked before the directions test, as a section line after a blank line would otherwise
        // be filed as a direction.
        if (const std::optional<QString> name = mmSectionName(t)) {
            // More ingredients follow a section line, also after a blank line.
            if (!name->isEmpty())
                ingredients << QStringLiteral("\u2014 ") + *name + QStringLiteral(" \u2014");
            inDirections = false;
            lastLeft = lastRight = -1;
            return;
        }
        if (t.isEmpty()) {
            // A blank line between the labels and the first ingredient does not start the
            // directions; one after an ingredient does.
            if (!inDirections && !ingredients.isEmpty())
                inDirections = true;
            return;
        }
        if (inDirections) {
            // Lines of three characters or fewer are dropped from the directions.
            if (t.size() > 3)
                directions << t.toString();
            return;
        }
        // A continuation sits under the item it continues, at whatever indentation.
        if (t.startsWith(u'-')) {
            readIngredient(r, t);
            return;
        }
        const qsizetype blanks = mmLeadingBlanks(r);
        // An amount may be indented by up to seven blanks, as in " 1 c Flour".
        const bool amountFirst = blanks <= 7 && blanks < r.size() && r[blanks] >= u'0' && r[blanks] <= u'9';
        // From seven blanks on, an item needs no amount: "       Salt" is an ingredient. "Mix
        // well" at the margin meets neither test, so it becomes a direction and ends the
        // ingredients.
        if (amountFirst || (blanks >= 7 && t.size() > 2)) {
            readIngredient(r, t);
            return;
        }
        directions << t.toString();
        inDirections = true;
    }
};

std::optional<ImportedRecipe> readMmBlock(QStringView block)
{
    block = mmTrimmed(block);
    // Blank or very short stretches between a closing line and the next header end here without a
    // record.
    if (block.size() < 20)
        return std::nullopt;
    MmBlock state;
    for (QStringView line : block.tokenize(u'\n'))
        state.read(line);
    if (!state.title || (state.ingredients.isEmpty() && state.directions.isEmpty()))
        return std::nullopt;
    ImportedRecipe recipe(*state.title, state.ingredients, MealMasterTextReader::mergeInstructions(state.directions));
    recipe.servings = state.servings;
    // Without a categories line the tags stay unset; with an empty one they are an empty list.
    if (state.categories) {
        QStringList tags;
        for (QStringView piece : QStringView(*state.categories).tokenize(u',')) {
            const QStringView tag = mmTrimmed(piece);
            if (!tag.isEmpty())
                tags << tag.toString();
        }
        recipe.tags = tags;
    }
    recipe.sourceApp = QStringLiteral("mealmaster");
    return recipe;
}

} // namespace

bool MealMasterTextReader::looksLikeMealMaster(QStringView text)
{
    static const JsRegExp titleThenCategories(u"Title:\\s*.+\\nCategories:", JsRegExp::IgnoreCase);
    return text.contains(u"MMMMM") || text.contains(u"---------- Recipe via Meal-Master") || titleThenCategories.test(text);
}

QList<ImportedRecipe> MealMasterTextReader::parse(QStringView text)
{
    QList<ImportedRecipe> recipes;
    qsizetype blockStart = 0;
    qsizetype pos = 0;
    // Reads blockStart by reference, so it must run before blockStart moves past the cut.
    const auto flush = [&](qsizetype end) {
        if (std::optional<ImportedRecipe> recipe = readMmBlock(text.sliced(blockStart, end - blockStart)))
            recipes << std::move(*recipe);
    };
    // The bound includes the end of the text, where an empty last line is read as content; pos
    // then moves beyond it and the loop ends.
    while (pos <= text.size()) {
        qsizetype end = text.indexOf(u'\n', pos);
        if (end < 0)
            end = text.size();
        if (classifyMmLine(text.sliced(pos, end - pos)) != MmLine::Content) {
            flush(pos);
            // A cut on a last line without a newline would put the start one past the end, which
            // the later slice does not allow.
            blockStart = std::min(end + 1, text.size());
        }
        pos = end + 1;
    }
    // A last recipe without a closing line is still read.
    if (blockStart < text.size())
        flush(text.size());
    return recipes;
}

QStringList MealMasterTextReader::mergeInstructions(const QStringList& lines)
{
    QStringList paragraphs;
    if (lines.isEmpty())
        return paragraphs;
    QString current = lines.first();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // "Mix flour and" followed by "water." becomes one paragraph; "Bake." followed by "then
        // cool" stays two, because the full stop closes the first.
        const bool open = !current.endsWith(u'.') && !current.endsWith(u'!') && !current.endsWith(u'?');
        if (open && !line.isEmpty() && mmIsLowerLetter(line[0])) {
            current += u' ' + line;
            continue;
        }
        if (!current.isEmpty())
            paragraphs << current;
        current = line;
    }
    // The loop stores a paragraph when the next one begins, so the last is still waiting here.
    if (!current.isEmpty())
        paragraphs << current;
    return paragraphs;
}

} // namespace quillmere
