#include "ui/widgets/keycap.h"

#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"

#include <QFontMetricsF>
#include <QPainter>

namespace quillmere {

QKeySequence primaryShortcut(Qt::Key key)
{
    return QKeySequence(QKeyCombination(Qt::ControlModifier, key));
}

QString shortcutLabel(const QString& keyText, bool shift)
{
    return shift ? QStringLiteral("Ctrl+Shift+") + keyText : QStringLiteral("Ctrl+") + keyText;
}

QString withShortcut(const QString& text, const QString& label)
{
    return label.isEmpty() ? text : text + QStringLiteral("   ") + label;
}

Keycap::Keycap(const QString& label, bool compact, QWidget* parent)
    : QWidget(parent)
    , m_label(label)
    , m_compact(compact)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QFont Keycap::labelFont() const
{
    QFont f = font();
    f.setPointSizeF(m_compact ? 10.5 : 11);
    f.setWeight(QFont::Medium);
    return f;
}

QSize Keycap::sizeHint() const
{
    const QFontMetricsF metrics(labelFont());
    const double padX = m_compact ? 5 : 6;
    const double padY = m_compact ? 1 : 2;
    const double lineHeight = labelFont().pointSizeF() * 1.3 * logicalDpiY() / 72.0;
    return QSizeF(metrics.horizontalAdvance(m_label) + 2 * padX, lineHeight + 2 * padY)
        .toSize()
        .grownBy({1, 1, 0, 0});
}

void Keycap::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ChromeTones::of(colors).hairline, 1));
    p.setBrush(withOpacity(colors.ink, 0.05));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    p.setFont(labelFont());
    p.setPen(colors.inkMuted);
    p.drawText(rect(), Qt::AlignCenter, m_label);
}

} // namespace quillmere
