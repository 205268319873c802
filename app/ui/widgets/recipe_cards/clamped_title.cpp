/*
 * Breaks a title into two lines with a temporary QTextLayout and remembers the resulting strings.
 */
#include "ui/widgets/recipe_cards/clamped_title.h"

#include <QFontMetricsF>
#include <QTextLayout>

namespace quillmere {

namespace {

constexpr qsizetype kMaxRememberedTitles = 8000;

} // namespace

// The reference points into the cache, so use it before the next call, which may clear or rehash
// it. An empty title gives two empty lines.
const ClampedTitle::Lines& ClampedTitle::lay(const QString& title, const QFont& font, int width)
{
    const QString key = font.key() + u'\x1f' + QString::number(width) + u'\x1f' + title;
    if (const auto known = m_lines.constFind(key); known != m_lines.cend())
        return *known;
    // A full cache is emptied whole rather than entry by entry; titles still in use are measured
    // again.
    if (m_lines.size() >= kMaxRememberedTitles)
        m_lines.clear();
    ++m_measurements;
    Lines lines;
    QTextLayout layout(title, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine first = layout.createLine();
    if (first.isValid()) {
        first.setLineWidth(width);
        lines.first = title.mid(first.textStart(), first.textLength()).trimmed();
        QTextLine second = layout.createLine();
        if (second.isValid()) {
            second.setLineWidth(width);
            const qsizetype end = second.textStart() + second.textLength();
            // Only spaces left over after the second line do not count as a cut.
            lines.cut = end < title.size() && !title.mid(end).trimmed().isEmpty();
            const QString rest = title.mid(second.textStart()).trimmed();
            // The ellipsis is added before eliding, so a cut line ends in one even when the rest
            // would fit the width.
            lines.second = lines.cut ? QFontMetricsF(font).elidedText(rest + u'\u2026', Qt::ElideRight, width)
                                     : rest;
        }
    }
    layout.endLayout();
    return *m_lines.insert(key, lines);
}

} // namespace quillmere
