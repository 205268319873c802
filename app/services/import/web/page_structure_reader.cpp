#include "services/import/web/page_structure_reader.h"

#include "services/import/web/ancestor_lookup.h"
#include "services/import/web/css_selector.h"
#include "services/import/web/html_document.h"
#include "services/import/web/html_text_cleaner.h"
#include "services/import/web/instruction_lines.h"
#include "utils/js_string.h"

#include <QHash>

#include <span>

namespace quillmere {

namespace {

enum class ListKind { Ingredients, Method };

// A label is a few words; a longer text that starts with one is a sentence.
constexpr qsizetype kMaxLabelLength = 40;
// How far after a label its list may start, in sibling elements (ads and pictures sit between).
constexpr int kMaxSiblingsAfterLabel = 40;
// How many wrappers up a label's list is looked for.
constexpr int kMaxWrapperLevels = 3;

// The words that head a recipe's lists in the app's twelve languages, lower-case.
constexpr QStringView kIngredientLabels[] = {
    u"ingredients", u"ingredient", u"zutaten", u"ingrédients", u"ingredientes", u"ingredienti",
    u"ingrediënten", u"ingredienten", u"składniki", u"ингредиенты", u"材料", u"配料", u"食材",
    u"用料", u"재료",
};
constexpr QStringView kMethodLabels[] = {
    u"instructions", u"directions", u"method", u"preparation", u"steps", u"how to make it",
    u"zubereitung", u"anleitung", u"préparation", u"étapes", u"preparación", u"elaboración",
    u"instrucciones", u"pasos", u"modo de preparo", u"modo de preparação", u"preparo",
    u"preparazione", u"procedimento", u"bereiding", u"bereidingswijze", u"werkwijze",
    u"przygotowanie", u"sposób przygotowania", u"приготовление", u"способ приготовления",
    u"作り方", u"手順", u"做法", u"步骤", u"制作方法", u"만드는 법", u"조리법", u"조리 순서",
};

// Parts of class names and ids that mark the elements holding each list.
constexpr QStringView kIngredientClassWords[] = {u"ingredient", u"zutat", u"skladnik"};
constexpr QStringView kMethodClassWords[] = {u"instruc", u"direction", u"method",   u"preparat",
                                             u"step",    u"zubereit",  u"anleitung", u"bereiding",
                                             u"przygotow"};

QString clean(const HtmlElement& element)
{
    return HtmlTextCleaner::cleanPlain(element.readableText());
}

bool startsWithWord(const QString& text, QStringView word)
{
    if (!text.startsWith(word))
        return false;
    if (text.size() == word.size())
        return true;
    const QChar next = text[word.size()];
    return next.isSpace() || next == u':' || next == u'(' || next == u'-' || next == u'–';
}

std::optional<ListKind> labelKind(const QString& text)
{
    QString folded = text.toLower();
    while (folded.endsWith(u':') || folded.endsWith(u'：'))
        folded.chop(1);
    folded = jsTrim(folded);
    if (folded.isEmpty() || folded.size() > kMaxLabelLength)
        return std::nullopt;
    for (QStringView word : kIngredientLabels)
        if (startsWithWord(folded, word))
            return ListKind::Ingredients;
    for (QStringView word : kMethodLabels)
        if (startsWithWord(folded, word))
            return ListKind::Method;
    return std::nullopt;
}

bool isHeading(const QString& tag)
{
    return tag.size() == 2 && tag[0] == u'h' && tag[1] >= u'1' && tag[1] <= u'6';
}

bool isList(const QString& tag)
{
    return tag == u"ul" || tag == u"ol";
}

bool isRunBlock(const QString& tag)
{
    return tag == u"p" || tag == u"div" || tag == u"section" || tag == u"span";
}

bool isInvisible(const QString& tag)
{
    return tag == u"script" || tag == u"style" || tag == u"noscript" || tag == u"template"
           || tag == u"img" || tag == u"figure" || tag == u"picture" || tag == u"svg"
           || tag == u"iframe" || tag == u"ins" || tag == u"button" || tag == u"input";
}

// A list's items, with the group names among them.
GroupedLines itemsOf(const HtmlElement& list)
{
    static const CssSelector items = CssSelector::literal(u"li");
    return ListGroupReader::read(outermostOnly(list.querySelectorAll(items)), 1, clean);
}

// A block's lines: one per br-parted line, else its text as one.
QStringList linesOf(const HtmlElement& block)
{
    static const CssSelector lineBreak = CssSelector::literal(u"br");
    if (!block.querySelector(lineBreak))
        return {clean(block)};
    QStringList lines;
    for (const QString& piece : block.textWithLineBreaks().split(u'\n'))
        lines.append(HtmlTextCleaner::cleanPlain(piece));
    return lines;
}

// The element whose following siblings hold the label's list: the label's own block when
// the label is all of its text, climbing out of wrappers that end with it.
HtmlElement anchorOf(const HtmlElement& label)
{
    HtmlElement anchor = label;
    const QString text = clean(label);
    for (int level = 0; level < kMaxWrapperLevels; ++level) {
        const std::optional<HtmlElement> up = anchor.parent();
        if (!up || up->tagName() == u"body" || clean(*up) != text)
            break;
        anchor = *up;
    }
    for (int level = 0; level < kMaxWrapperLevels && !anchor.nextElementSibling(); ++level) {
        const std::optional<HtmlElement> up = anchor.parent();
        if (!up || up->tagName() == u"body")
            break;
        anchor = *up;
    }
    return anchor;
}

// The list that follows a label: the first ul/ol, or the run of p/div blocks up to the next
// heading or label.
GroupedLines listAfter(const HtmlElement& label)
{
    static const CssSelector lists = CssSelector::literal(u"ul, ol");
    GroupedLines run;
    QString runTag;
    int seen = 0;
    for (std::optional<HtmlElement> sibling = anchorOf(label).nextElementSibling();
         sibling && seen < kMaxSiblingsAfterLabel; sibling = sibling->nextElementSibling(), ++seen) {
        const QString tag = sibling->tagName();
        if (isInvisible(tag))
            continue;
        if (isList(tag)) {
            // A line before the list ("Makes 6 servings") is not a list of its own.
            if (run.lines.size() < 2)
                return itemsOf(*sibling);
            break;
        }
        // A run is of one kind of block: a div after paragraphs is the page going on.
        if (isHeading(tag) || !isRunBlock(tag) || (!run.lines.isEmpty() && tag != runTag))
            break;
        const QString text = clean(*sibling);
        if (text.isEmpty())
            continue;
        if (labelKind(text))
            break;
        if (run.lines.size() < 2) {
            if (const std::optional<HtmlElement> list = sibling->querySelector(lists))
                return itemsOf(*list);
            // One wrapper of the whole run: <div><div>Step 1</div><div>Mix.</div>…</div>
            if (const QList<HtmlElement> blocks = sibling->children(); blocks.size() >= 2) {
                bool allBlocks = true;
                for (const HtmlElement& block : blocks)
                    allBlocks = allBlocks && isRunBlock(block.tagName());
                if (allBlocks) {
                    for (const HtmlElement& block : blocks)
                        run.lines += linesOf(block);
                    break;
                }
            }
        }
        run.lines += linesOf(*sibling);
        runTag = tag;
    }
    return run;
}

// Bullets and dashes that hand-written lists start their lines with, and lines that only
// number a step, go.
GroupedLines tidied(const GroupedLines& grouped)
{
    GroupedLines out;
    for (qsizetype i = 0; i < grouped.lines.size(); ++i) {
        QString line = grouped.lines[i];
        while (!line.isEmpty() && QStringView(u"-–—•*·▪►").contains(line.front()))
            line = jsTrim(QStringView(line).sliced(1));
        if (line.isEmpty() || InstructionLines::isNumbering(line))
            continue;
        if (grouped.headers.contains(i))
            out.headers.append(out.lines.size());
        out.lines.append(std::move(line));
    }
    return out;
}

CssSelector classWordSelector(std::span<const QStringView> words)
{
    QStringList parts;
    for (QStringView word : words)
        parts << QStringLiteral("[class*=\"%1\"]").arg(word) << QStringLiteral("[id*=\"%1\"]").arg(word);
    return *CssSelector::parse(parts.join(QStringLiteral(", "))).selector;
}

// How much a list looks like the kind it is taken for: ingredient lines carry amounts, steps
// are sentences. An index of ingredient names or a menu of steps scores low.
qsizetype score(const GroupedLines& list, ListKind kind)
{
    qsizetype total = 0;
    for (const QString& line : list.lines) {
        if (kind == ListKind::Method) {
            total += line.size();
            continue;
        }
        for (QChar c : QStringView(line).first(std::min<qsizetype>(line.size(), 12)))
            if (c.isDigit() || QStringView(u"¼½¾⅓⅔⅛⅜⅝⅞").contains(c)) {
                ++total;
                break;
            }
    }
    return total;
}

// The best list among the marked elements: a marked list or the items of one inside a marked
// element, or marked siblings standing as the items themselves.
GroupedLines bestMarkedList(const HtmlDocument& document, const CssSelector& marked, ListKind kind)
{
    static const CssSelector lists = CssSelector::literal(u"ul, ol");
    const QList<HtmlElement> matches = document.querySelectorAll(marked);
    GroupedLines best;
    qsizetype bestScore = 0;
    for (const HtmlElement& element : outermostOnly(matches)) {
        // Every list inside: a method in parts is one list per part.
        if (!isList(element.tagName()) && !element.querySelector(lists))
            continue;
        GroupedLines items = tidied(itemsOf(element));
        if (const qsizetype points = score(items, kind); points > bestScore) {
            best = std::move(items);
            bestScore = points;
        }
    }
    // Items that repeat one class, none holding a list of its own; a list split into groups
    // repeats it under each group.
    using Key = QString;
    QHash<Key, QList<HtmlElement>> byParent;
    QList<Key> parents;
    for (const HtmlElement& element : matches) {
        if (isList(element.tagName()) || element.tagName() == u"li" || element.querySelector(lists))
            continue;
        const Key key = element.attribute(u"class").value_or(QString());
        if (key.isEmpty())
            continue;
        if (!byParent.contains(key))
            parents.append(key);
        byParent[key].append(element);
    }
    for (const Key& parent : std::as_const(parents)) {
        const QList<HtmlElement>& siblings = byParent[parent];
        if (siblings.size() < 2)
            continue;
        GroupedLines items;
        for (const HtmlElement& item : siblings)
            items.lines += linesOf(item);
        items = tidied(items);
        // Pages that show the list twice (a print view) repeat the class for both.
        const qsizetype half = items.lines.size() / 2;
        if (items.lines.size() % 2 == 0 && items.lines.first(half) == items.lines.sliced(half))
            items.lines.resize(half);
        if (const qsizetype points = score(items, kind); points > bestScore) {
            best = std::move(items);
            bestScore = points;
        }
    }
    return best;
}

} // namespace

std::optional<PageStructureLists> PageStructureReader::read(const HtmlDocument& document)
{
    static const CssSelector labels =
        CssSelector::literal(u"h1, h2, h3, h4, h5, h6, p, strong, b, dt, th, legend, span, label");
    static const CssSelector ingredientMarks = classWordSelector(kIngredientClassWords);
    static const CssSelector methodMarks = classWordSelector(kMethodClassWords);

    PageStructureLists found;
    bool haveIngredients = false;
    bool haveMethod = false;
    for (const HtmlElement& label : document.querySelectorAll(labels)) {
        if (haveIngredients && haveMethod)
            break;
        const QString text = clean(label);
        const std::optional<ListKind> kind = labelKind(text);
        if (!kind || (*kind == ListKind::Ingredients ? haveIngredients : haveMethod))
            continue;
        GroupedLines list = tidied(listAfter(label));
        if (list.lines.isEmpty())
            continue;
        if (*kind == ListKind::Ingredients) {
            found.ingredients = std::move(list);
            haveIngredients = true;
        } else {
            found.instructions = std::move(list);
            haveMethod = true;
        }
    }
    if (!haveIngredients)
        found.ingredients = bestMarkedList(document, ingredientMarks, ListKind::Ingredients);
    if (!haveMethod)
        found.instructions = bestMarkedList(document, methodMarks, ListKind::Method);
    if (found.ingredients.lines.isEmpty() && found.instructions.lines.isEmpty())
        return std::nullopt;
    return found;
}

} // namespace quillmere
