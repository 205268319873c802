/*
 * Lowers the whole text first and then replaces each UTF-16 unit found in a table, so the table
 * needs lower-case letters only, and plain ASCII text skips it.
 */
#include "utils/accent_folding.h"

#include <QHash>

namespace quillmere {

namespace {

const QHash<char16_t, QStringView>& foldTable()
{
    // Built on first use and then shared; the stored views stay valid because they point at string
    // literals.
    static const QHash<char16_t, QStringView> table = [] {
        struct Row {
            QStringView letters;
            QStringView becomes;
        };
        const Row rows[] = {
            {u"áàâäãåāăą", u"a"}, {u"éèêëēėęě", u"e"}, {u"íìîïīįı", u"i"}, {u"óòôöõøōő", u"o"},
            {u"úùûüūůű", u"u"},   {u"çćčĉ", u"c"},     {u"ñńň", u"n"},     {u"ýÿ", u"y"},
            {u"šśş", u"s"},       {u"žźż", u"z"},      {u"đďð", u"d"},     {u"ğ", u"g"},
            {u"ł", u"l"},         {u"ř", u"r"},        {u"ť", u"t"},       {u"þ", u"th"},
            {u"ß", u"ss"},        {u"æ", u"ae"},       {u"œ", u"oe"},
        };
        QHash<char16_t, QStringView> built;
        // Each letter of a row becomes its own key, so the row for d gives three entries.
        for (const Row& row : rows) {
            for (QChar letter : row.letters)
                built.insert(letter.unicode(), row.becomes);
        }
        return built;
    }();
    return table;
}

} // namespace

QString foldAccents(QStringView text)
{
    const QString lower = text.toString().toLower();
    bool ascii = true;
    for (QChar c : lower) {
        if (c.unicode() > 127) {
            ascii = false;
            break;
        }
    }
    if (ascii)
        return lower;

    const auto& table = foldTable();
    QString folded;
    // Only a first guess at the size, since a letter may become two: "straße" has 6 units,
    // "strasse" 7.
    folded.reserve(lower.size());
    for (QChar c : lower) {
        const auto found = table.constFind(c.unicode());
        if (found != table.constEnd())
            folded += *found;
        else
            folded += c;
    }
    return folded;
}

} // namespace quillmere
