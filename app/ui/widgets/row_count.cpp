/*
 * Shows a capped count and keeps its font and colour in step with the theme by calling
 * applyTheme() from the constructor and again on palette, style and parent changes.
 */
#include "ui/widgets/row_count.h"

#include "theme/theme_context.h"

#include <QEvent>

namespace quillmere {

RowCount::RowCount(int count, bool emphasizeCount, QWidget* parent)
    : QLabel(countText(count), parent)
    , m_emphasize(emphasizeCount)
{
    setTextFormat(Qt::PlainText);
    applyTheme();
}

QString RowCount::countText(int count)
{
    // 999 is still written out; 1000 is the first count shown as "999+".
    return count > 999 ? QStringLiteral("999+") : QString::number(count);
}

bool RowCount::event(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange
        || event->type() == QEvent::ParentChange)
        applyTheme();
    return QLabel::event(event);
}

void RowCount::applyTheme()
{
    const AppColors colors = appColors(this);
    QFont f = font();
    f.setPixelSize(12);
    f.setWeight(m_emphasize ? QFont::DemiBold : QFont::Medium);
    // setPalette() sends a PaletteChange, which leads event() back here. Writing the font and the
    // palette only when they differ ends that loop.
    if (f != font())
        setFont(f);
    const QColor ink = m_emphasize ? colors.accent : colors.inkMuted;
    if (palette().color(QPalette::WindowText) != ink) {
        QPalette pal = palette();
        pal.setColor(QPalette::WindowText, ink);
        setPalette(pal);
    }
}

} // namespace quillmere

#include "moc_row_count.cpp"
