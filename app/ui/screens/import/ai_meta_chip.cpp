/*
 * Lays out an icon and a plain-text label in one row and paints a rounded translucent background
 * behind them. The label's colour is fixed in the constructor from the parent's scheme, while the
 * background asks for the scheme again at each paint.
 */
#include "ui/screens/import/ai_meta_chip.h"

#include "theme/widget_theme.h"
#include "ui/screens/import/preview_palette.h"
#include "ui/widgets/icon_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace quillmere {

AiMetaChip::AiMetaChip(const QString& icon, const QString& text, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("aiMetaChip"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 3, 8, 3);
    row->setSpacing(4);
    row->addWidget(new IconView(icon, 14, [](const AppColors& c) { return c.accent; }, this));
    m_label = new QLabel(text, this);
    // Chip texts can come straight from a recipe, so markup in them must show as typed and not be
    // rendered.
    m_label->setTextFormat(Qt::PlainText);
    QFont font = m_label->font();
    font.setPixelSize(12);
    font.setWeight(QFont::Medium);
    m_label->setFont(font);
    m_label->setStyleSheet(QStringLiteral("color: %1;").arg(WidgetTheme::css(previewScheme(parent).onSurfaceVariant)));
    row->addWidget(m_label);
    // Keeps the chip at its size hint, so a layout with spare room does not stretch the
    // background.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString AiMetaChip::text() const
{
    return m_label->text();
}

void AiMetaChip::paintEvent(QPaintEvent*)
{
    QColor fill = previewScheme(this).primary;
    fill.setAlphaF(0.1f);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
}

} // namespace quillmere

#include "moc_ai_meta_chip.cpp"
