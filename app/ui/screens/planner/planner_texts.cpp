/*
 * Formats the planner's clock and date texts in fixed US English and cuts titles to the width they
 * are painted in. The day texts share one formatter and one clean-up of spaces.
 */
#include "ui/screens/planner/planner_texts.h"

#include "utils/locale_dates.h"

#include <QFontMetricsF>
#include <QTextLayout>

namespace quillmere {

namespace {

// Newer locale data puts a narrow no-break space before the day period.
QString withPlainSpaces(QString text)
{
    text.replace(QChar(0x202F), QLatin1Char(' '));
    return text;
}

} // namespace

QString plannerClock(const QDateTime& day, int minutes)
{
    // Date and time of day are set directly instead of adding minutes to midnight, so a clock
    // change that day can't shift the text: 1110 gives 18:30. Expects 0 to 1439.
    const QDateTime at(day.date(), QTime(minutes / 60, minutes % 60));
    return withPlainSpaces(formatSkeleton(at, u"jm", u"en_US"));
}

QString plannerShortDate(const QDateTime& day)
{
    return withPlainSpaces(formatSkeleton(day, u"MMMd", u"en_US"));
}

QStringList plannerTitleLines(const QString& text, const QFont& font, double width)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QStringList lines;
    while (lines.size() < 2) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        if (lines.size() == 1) {
            // Takes all the text left, not just what fits, so that there is something to elide;
            // simplified() also turns line breaks into spaces.
            lines.append(QFontMetricsF(font).elidedText(text.mid(line.textStart()).simplified(), Qt::ElideRight, width));
            break;
        }
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

QString plannerMovedTo(const QDateTime& day)
{
    return QStringLiteral("Moved to ") + plannerShortDate(day);
}

} // namespace quillmere
