/*
 * Stacks up to three parts in a column on a painted card: a warning row, the credit row and a fix
 * button. The rules in product_sheet decide which parts appear and what the credit says. A part
 * left out keeps its null pointer, so the accessors for the warning and the button may return
 * null, while the credit label is set for every product.
 */
#include "ui/screens/import/product_source_footer.h"

#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/screens/import/product_sheet_rules.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// Builds a 16 px icon beside wrapping text in the same colour. The row belongs to parent; label,
// if not null, receives the text label so the caller can keep it.
QWidget* iconRow(const QString& icon, const QString& text, const QColor& color, QLabel** label, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* glyph = new QLabel(row);
    glyph->setPixmap(AppIcons::pixmap(icon, 16, color, row->devicePixelRatioF()));
    // Top alignment keeps the icon level with the first line when the text wraps.
    layout->addWidget(glyph, 0, Qt::AlignTop);
    auto* words = new QLabel(text, row);
    words->setTextFormat(Qt::PlainText);
    words->setWordWrap(true);
    words->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(color.name()));
    layout->addWidget(words, 1);
    if (label)
        *label = words;
    return row;
}

} // namespace

ProductSourceFooter::ProductSourceFooter(const ProductInfo& product, std::function<void()> openFix, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("productSourceFooter"));
    const AppColors colors = appColors(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 6);
    column->setSpacing(6);
    if (product_sheet::looksIncomplete(product)) {
        m_incomplete = iconRow(QStringLiteral(":/icons/info_outlined.svg"), product_sheet::kIncompleteText, colors.inkSecondary,
            nullptr, this);
        column->addWidget(m_incomplete);
    }
    column->addWidget(iconRow(QStringLiteral(":/icons/public.svg"), product_sheet::sourceCredit(product), colors.inkSecondary,
        &m_credit, this));
    if (product_sheet::offersFix(product)) {
        m_fix = new QPushButton(AppIcons::icon(QStringLiteral(":/icons/edit_note.svg"), colors.accent, 16),
            product_sheet::kFixText, this);
        m_fix->setFlat(true);
        m_fix->setCursor(Qt::PointingHandCursor);
        m_fix->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; background: transparent; "
                                            "padding: 2px 0; font-size: 12px; text-align: left; }")
                                 .arg(colors.accent.name()));
        // The callback moves into the connection and so outlives this constructor; an empty one
        // makes the click do nothing.
        connect(m_fix, &QPushButton::clicked, this, [openFix = std::move(openFix)] {
            if (openFix)
                openFix();
        });
        column->addWidget(m_fix, 0, Qt::AlignLeft);
    }
}

void ProductSourceFooter::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colors.border, 1));
    p.setBrush(colors.surfaceHigh);
    // A 1 px pen is centred on its path, so the half-pixel inset keeps the whole border inside the
    // widget: at 100 px wide it runs from 0.5 to 99.5.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

} // namespace quillmere

#include "moc_product_source_footer.cpp"
