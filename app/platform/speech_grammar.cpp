/*
 * Builds the grammar of spoken cooking commands and rewrites number words in a phrase as digits.
 * Both directions use the same two word tables, so the number words the grammar offers are ones
 * the conversion knows.
 */
#include "platform/speech_grammar.h"

#include <QStringList>

#include <array>

namespace quillmere {

namespace {

// The position gives the value: index 0 is 1 and index 18 is 19, so the order must not change.
constexpr std::array<const char*, 19> kSmall = {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine",
    "ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
// Starts at twenty, hence the offset of 2 in tensValue(): "forty" at index 2 gives (2 + 2) * 10 =
// 40.
constexpr std::array<const char*, 8> kTens = {"twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};

int smallValue(QStringView word)
{
    for (size_t i = 0; i < kSmall.size(); ++i) {
        if (word == QLatin1String(kSmall[i]))
            return int(i) + 1;
    }
    // Zero means "not a number word", which is free for that use because neither table holds a
    // word for zero; withDigitsForNumberWords() relies on it in its conditions.
    return 0;
}

int tensValue(QStringView word)
{
    for (size_t i = 0; i < kTens.size(); ++i) {
        if (word == QLatin1String(kTens[i]))
            return int(i + 2) * 10;
    }
    return 0;
}

QString alternatives(const auto& words)
{
    QStringList list;
    for (const char* word : words)
        list.append(QLatin1String(word));
    return list.join(QStringLiteral(" | "));
}

} // namespace

QString cookingCommandGrammar()
{
    QString grammar = QStringLiteral(
        "#JSGF V1.0;\n"
        "grammar cooking;\n"
        "public <command> = <next> | <back> | <stop> | <timer>;\n"
        "<next> = next [step] | forward | continue;\n"
        "<back> = back | go back | previous [step];\n"
        "<stop> = pause | stop | stop timer | cancel timer;\n"
        "<timer> = [set] [a] timer [for] <number> [<unit>];\n"
        "<unit> = minute | minutes | second | seconds | hour | hours;\n"
        "<number> = <small> | <tens> [<digit>];\n");
    grammar += QStringLiteral("<small> = ") + alternatives(kSmall) + QStringLiteral(";\n");
    // Only "one" to "nine" may follow a tens word, so <number> spans 1 to 99 and never offers
    // "twenty twelve".
    grammar += QStringLiteral("<digit> = ") + alternatives(std::array<const char*, 9>{kSmall[0], kSmall[1], kSmall[2],
                                                  kSmall[3], kSmall[4], kSmall[5], kSmall[6], kSmall[7], kSmall[8]})
        + QStringLiteral(";\n");
    grammar += QStringLiteral("<tens> = ") + alternatives(kTens) + QStringLiteral(";\n");
    return grammar;
}

QString withDigitsForNumberWords(QStringView words)
{
    const QList<QStringView> parts = words.split(u' ', Qt::SkipEmptyParts);
    QStringList out;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (const int tens = tensValue(parts[i])) {
            // Looks one word ahead, with 0 at the end of the phrase. "timer for twenty five
            // minutes" becomes "timer for 25 minutes", while "twenty twelve" stays two numbers,
            // "20 12", because 12 is no single digit.
            const int ones = i + 1 < parts.size() ? smallValue(parts[i + 1]) : 0;
            if (ones > 0 && ones < 10) {
                out.append(QString::number(tens + ones));
                // Skips the ones word already added in; otherwise "twenty five" would come out as
                // "25 5".
                ++i;
            } else {
                out.append(QString::number(tens));
            }
        } else if (const int small = smallValue(parts[i])) {
            out.append(QString::number(small));
        } else {
            out.append(parts[i].toString());
        }
    }
    return out.join(u' ');
}

} // namespace quillmere
