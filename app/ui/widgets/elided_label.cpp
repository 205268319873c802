/*
 * Breaks a text into at most a fixed number of lines for a width, elides the last one and paints
 * them in a theme colour. linesFor does the breaking for painting, for heights and for
 * visibleLines, so what is measured is what is drawn. It keeps its last result, keyed by text,
 * font and width, and lineStep turns a number of lines into pixels.
 */
#include "ui/widgets/elided_label.h"

#include "theme/theme_applier.h"
#include "theme/theme_context.h"

#include <algorithm>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace quillmere {

ElidedLabel::ElidedLabel(const QString& text, const TextLook& look, Ink ink, int maxLines, QWidget* parent)
    : QWidget(parent)
    , m_text(text)
    , m_look(look)
    , m_ink(std::move(ink))
    , m_maxLines(std::max(1, maxLines))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The policy has to agree with hasHeightForWidth(), as layouts consult it before they ask for
    // a height; one line has the same height at every width.
    policy.setHeightForWidth(m_maxLines > 1);
    setSizePolicy(policy);
}

void ElidedLabel::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    updateGeometry();
    update();
}

void ElidedLabel::setLineHeight(double factor)
{
    m_lineHeight = factor;
    updateGeometry();
    update();
}

void ElidedLabel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

QColor ElidedLabel::inkColor() const
{
    const AppColors colors = appColors(this);
    return m_ink ? m_ink(colors) : colors.ink;
}

int ElidedLabel::lineStep() const
{
    const QFont font = textFont();
    // A font of 15 pixels with factor 1.3 gives 19.5, rounded up to 20. The factor needs a font
    // sized in pixels, because pixelSize() is -1 for one sized in points.
    if (m_lineHeight > 0)
        return int(std::ceil(font.pixelSize() * m_lineHeight));
    return QFontMetrics(font).lineSpacing();
}

QStringList ElidedLabel::linesFor(int width) const
{
    const QFont font = textFont();
    // m_look and m_maxLines are set in the constructor alone, so the key can leave them out; a
    // setter for either would have to drop the kept lines.
    if (m_broken.width == width && m_broken.text == m_text && m_broken.font == font)
        return m_broken.lines;
    QString text = m_text;
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (m_look.capitals)
        text = text.toUpper();
    // Before the first layout there may be no width to break at, so the whole text counts as one
    // line, and this answer is not kept.
    if (width <= 0 || text.isEmpty())
        return text.isEmpty() ? QStringList() : QStringList{text};
    m_broken = {m_text, font, width, {}};
    const QFontMetrics metrics(font);
    if (m_maxLines == 1) {
        m_broken.lines = {metrics.elidedText(text, Qt::ElideRight, width)};
        return m_broken.lines;
    }

    QStringList lines;
    QTextLayout layout(text, font);
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        // The last allowed line takes all the text that remains, not just its own part, so that
        // elidedText can see whether something is cut. With two lines, the first is broken
        // normally and the second elides the rest, or leaves it as it is when it fits.
        if (lines.size() == m_maxLines - 1) {
            lines << metrics.elidedText(text.mid(line.textStart()), Qt::ElideRight, width);
            break;
        }
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    m_broken.lines = lines;
    return lines;
}

QStringList ElidedLabel::visibleLines() const
{
    return linesFor(width());
}

QSize ElidedLabel::sizeHint() const
{
    const QString text = m_look.capitals ? m_text.toUpper() : m_text;
    return {QFontMetrics(textFont()).horizontalAdvance(text) + 1, lineStep()};
}

// A parent that does not ask heights for widths still keeps every line it shows at this width:
// given one line's height, a two-line text was cut through the middle of both.
QSize ElidedLabel::minimumSizeHint() const
{
    return {0, hasHeightForWidth() && width() > 0 ? heightForWidth(width()) : lineStep()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    // A label of one line keeps both counts at 0 and never asks for a new layout here. Otherwise
    // the layout is told only when the number of lines changes, as minimumSizeHint() depends on
    // the current width.
    const qsizetype before = m_maxLines > 1 ? m_shownLines : 0;
    m_shownLines = m_maxLines > 1 ? linesFor(width()).size() : 0;
    if (m_shownLines != before)
        updateGeometry();
    QWidget::resizeEvent(event);
}

int ElidedLabel::heightForWidth(int width) const
{
    // An empty text still takes the height of one line.
    return std::max<int>(1, int(linesFor(width).size())) * lineStep();
}

bool ElidedLabel::event(QEvent* event)
{
    if (event->type() == ThemeApplier::themeChangeEventType() || event->type() == QEvent::FontChange) {
        // A theme or font change can alter the line height as well as the colour, so a repaint
        // alone would not do.
        updateGeometry();
        update();
    }
    return QWidget::event(event);
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(textFont());
    painter.setPen(inkColor());
    const QStringList lines = visibleLines();
    const int step = lineStep();
    const int total = int(lines.size()) * step;
    int y = 0;
    // Two lines of 20 in a height of 60 start at (60 - 40) / 2 = 10. With neither flag set the
    // text starts at the top.
    if (m_alignment & Qt::AlignVCenter)
        y = (height() - total) / 2;
    else if (m_alignment & Qt::AlignBottom)
        y = height() - total;
    const Qt::Alignment horizontal = m_alignment & Qt::AlignHorizontal_Mask;
    for (const QString& line : lines) {
        painter.drawText(QRect(0, y, width(), step), int(horizontal | Qt::AlignVCenter), line);
        y += step;
    }
}

} // namespace quillmere

#include "moc_elided_label.cpp"
