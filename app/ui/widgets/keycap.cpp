/*
 * Builds and names Ctrl shortcuts and draws them as key-shaped labels. Measuring and painting are
 * static functions that take the widget they work for, so the Keycap widget and lists painting
 * their own rows share them. Both go through labelFont, which keeps the measured text and the
 * drawn text in the same font.
 */
#include "ui/widgets/keycap.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"

#include <QFontMetricsF>
#include <QPainter>

namespace quillmere {

QKeySequence primaryShortcut(Qt::Key key)
{
    return QKeySequence(QKeyCombination(Qt::ControlModifier, key));
}

QString shortcutLabel(const QObject* context, const QString& keyText, bool shift)
{
    const auto l10n = contextCatalogue(context);
    const QString plus = QStringLiteral("+");
    return l10n->keyCtrl() + plus + (shift ? l10n->keyShift() + plus : QString()) + keyText;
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

void Keycap::setLabel(const QString& label)
{
    m_label = label;
    // The size policy is fixed, so the hint is the widget's size: a layout has to ask again when
    // the text changes, and update() alone would leave the old width.
    updateGeometry();
    update();
}

QFont Keycap::labelFont(const QWidget* on, bool compact)
{
    QFont f = on->font();
    f.setPointSizeF(compact ? 10.5 : 11);
    f.setWeight(QFont::Medium);
    return f;
}

QSize Keycap::capSize(const QWidget* on, const QString& label, bool compact)
{
    const QFont font = labelFont(on, compact);
    const QFontMetricsF metrics(font);
    const double padX = compact ? 5 : 6;
    const double padY = compact ? 1 : 2;
    // Points become pixels through the DPI. At 96 DPI the normal cap has 11 * 1.3 * 96 / 72 =
    // 19.07, plus 4 of padding, rounded to 23, and the extra pixel makes it 24 high.
    const double lineHeight = font.pointSizeF() * 1.3 * on->logicalDpiY() / 72.0;
    return QSizeF(metrics.horizontalAdvance(label) + 2 * padX, lineHeight + 2 * padY).toSize().grownBy({1, 1, 0, 0});
}

void Keycap::paintCap(QPainter& p, const QWidget* on, const QRect& rect, const QString& label, bool compact)
{
    const AppColors colors = appColors(on);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ChromeTones::of(colors).hairline, 1));
    p.setBrush(withOpacity(colors.ink, 0.05));
    // Insetting by half a pixel puts the centre of the one-pixel pen in the middle of the
    // outermost pixels, so the straight sides stay sharp and inside the rectangle.
    p.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    p.setFont(labelFont(on, compact));
    p.setPen(colors.inkMuted);
    p.drawText(rect, Qt::AlignCenter, label);
    p.restore();
}

QSize Keycap::sizeHint() const
{
    return capSize(this, m_label, m_compact);
}

void Keycap::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintCap(p, this, rect(), m_label, m_compact);
}

} // namespace quillmere

#include "moc_keycap.cpp"
