/*
 * Turns two finished line diffs into a fixed column of coloured rows. The constructor chooses
 * between the single sentence for oversized diffs and the full view, in which addRows() makes one
 * box for each DiffOp. Both calls append to m_rows, so calling it for the ingredients first is
 * what fixes the order of rows(). Theme colours are read during construction and written into
 * style sheets, so they don't follow a later change of theme.
 */
#include "ui/screens/recipe/enhance_compare_view.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "ui/screens/recipe/enhance_section_title.h"

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// The legend and the row fills both derive from these two colours by changing the alpha, which
// keeps them recognisably the same.
const QColor kGreen(0x4C, 0xAF, 0x50);
const QColor kRed(0xF4, 0x43, 0x36);

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

// Makes a small square with its label beside it. The returned widget belongs to parent.
QWidget* legendDot(const QColor& color, const QString& label, QWidget* parent)
{
    auto* entry = new QWidget(parent);
    auto* row = new QHBoxLayout(entry);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto* dot = new QLabel(entry);
    // 20 by 20 device pixels at a ratio of 2 make 10 by 10 logical units, so the rectangle painted
    // below in logical units fills the pixmap and stays sharp on dense screens.
    QPixmap square(10 * 2, 10 * 2);
    square.setDevicePixelRatio(2);
    square.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the label takes the pixmap, which must not be
        // copied while it is being painted on.
        QPainter painter(&square);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(color, 0.7));
        painter.drawRoundedRect(QRectF(0, 0, 10, 10), 3, 3);
    }
    dot->setPixmap(square);
    dot->setFixedSize(10, 10);
    row->addWidget(dot);
    auto* text = new QLabel(label, entry);
    QFont font = text->font();
    font.setPixelSize(12);
    text->setFont(font);
    row->addWidget(text);
    return entry;
}

} // namespace

EnhanceCompareView::EnhanceCompareView(const LineDiffResult& ingredients, const LineDiffResult& steps, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("enhanceCompareView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    // One oversized diff is enough to replace both sections. In that case rows() is empty and
    // tooLongLabel() is set; otherwise the label stays null.
    if (ingredients.tooLarge || steps.tooLarge) {
        m_tooLong = new QLabel(kTooLongText, this);
        m_tooLong->setObjectName(QStringLiteral("enhanceCompareTooLong"));
        m_tooLong->setWordWrap(true);
        column->addWidget(m_tooLong);
        return;
    }
    auto* legend = new QHBoxLayout();
    legend->setSpacing(14);
    legend->addWidget(legendDot(kGreen, contextCatalogue(parent)->enhanceAdded(), this));
    legend->addWidget(legendDot(kRed, contextCatalogue(parent)->enhanceRemoved(), this));
    legend->addStretch(1);
    column->addLayout(legend);
    column->addSpacing(12);
    column->addWidget(new EnhanceSectionTitle(contextCatalogue(parent)->ingredientsTitle(), this));
    addRows(ingredients.ops, column);
    column->addSpacing(20);
    column->addWidget(new EnhanceSectionTitle(contextCatalogue(parent)->instructionsTitle(), this));
    addRows(steps.ops, column);
}

// Appends one box for each op to both column and m_rows. A kept line also gets a box, with a
// transparent fill and an empty marker.
void EnhanceCompareView::addRows(const QList<DiffOp>& ops, QVBoxLayout* column)
{
    const auto theme = themeOf(parentWidget());
    // Without a theme, a default ColorScheme supplies the brightness and text colours.
    const ColorScheme scheme = theme ? theme->colorScheme : ColorScheme{};
    const bool dark = scheme.brightness == Brightness::dark;
    for (const DiffOp& op : ops) {
        auto* box = new QWidget(this);
        box->setObjectName(QStringLiteral("enhanceDiffRow"));
        box->setProperty("diffKind", int(op.kind));
        QColor fill = Qt::transparent;
        // The tint is stronger on dark themes: 0.20 against 0.12 for added lines, 0.18 against
        // 0.10 for removed ones.
        if (op.kind == DiffKind::add)
            fill = withAlpha(kGreen, dark ? 0.20 : 0.12);
        else if (op.kind == DiffKind::remove)
            fill = withAlpha(kRed, dark ? 0.18 : 0.10);
        // Holds the fill as a QColor, so it can be read back without parsing the style sheet.
        box->setProperty("diffFill", fill);
        // Makes the plain QWidget paint the background its style sheet asks for.
        box->setAttribute(Qt::WA_StyledBackground, true);
        // The id selector keeps the rule on the box; a bare declaration would also apply to the
        // labels inside it.
        box->setStyleSheet(QStringLiteral("QWidget#enhanceDiffRow { background: rgba(%1, %2, %3, %4); border-radius: 6px; }")
                .arg(fill.red())
                .arg(fill.green())
                .arg(fill.blue())
                .arg(fill.alphaF()));
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(8, 5, 8, 5);
        row->setSpacing(4);
        auto* marker = new QLabel(box);
        // The fixed width holds even when the marker is empty, so the texts of all rows start at
        // the same x.
        marker->setFixedWidth(14);
        QFont bold = marker->font();
        bold.setBold(true);
        marker->setFont(bold);
        if (op.kind == DiffKind::add) {
            marker->setText(QStringLiteral("+"));
            marker->setStyleSheet(QStringLiteral("color: #43A047;"));
        } else if (op.kind == DiffKind::remove) {
            marker->setText(QStringLiteral("\u2212"));
            marker->setStyleSheet(QStringLiteral("color: #EF5350;"));
        }
        row->addWidget(marker, 0, Qt::AlignTop);
        auto* text = new QLabel(op.text, box);
        text->setObjectName(QStringLiteral("enhanceDiffText"));
        // Shows any markup in a recipe line literally instead of rendering it as rich text.
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        QFont font = text->font();
        font.setBold(op.heading);
        font.setStrikeOut(op.kind == DiffKind::remove);
        text->setFont(font);
        // Removal is tested before heading, so a removed heading takes the outline colour, though
        // it is still bold and struck through.
        if (op.kind == DiffKind::remove)
            text->setStyleSheet(QStringLiteral("color: %1;").arg(scheme.outline.name()));
        else if (op.heading)
            text->setStyleSheet(QStringLiteral("color: %1;").arg(scheme.primary.name()));
        row->addWidget(text, 1);
        column->addWidget(box);
        m_rows.append(box);
    }
}

} // namespace quillmere

#include "moc_enhance_compare_view.cpp"
