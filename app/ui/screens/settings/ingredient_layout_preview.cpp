/*
 * Paints four fixed sample lines in one of two ingredient layouts. Each row is a picture, an
 * optional amount and a name; nameLeft works out where the name starts, and paintEvent uses it so
 * that the reported position and the painted one agree. Only the selection changes after
 * construction, and it affects just the amount's colour.
 */
#include "ui/screens/settings/ingredient_layout_preview.h"

#include "theme/theme_context.h"
#include "ui/widgets/control_paint.h"

#include <QFontMetricsF>
#include <QPainter>

namespace quillmere {

namespace {

// The inset applies at both the left and right edges; the gap separates the picture from the text
// and, in columnar form, the amount column from the name.
constexpr double kLinePreviewInset = 12;
constexpr double kLinePreviewRow = 24;
constexpr double kLinePreviewGap = 6;

TextLook linePreviewAmountLook()
{
    return TextLook(14, 600);
}

TextLook linePreviewNameLook()
{
    return TextLook(14, 400);
}

} // namespace

const QList<IngredientLayoutPreview::SampleLine>& IngredientLayoutPreview::sampleLines()
{
    // Built once at first use, so references to its rows stay valid. The line without an amount
    // shows where the layouts differ: inline its name moves left, columnar it leaves the column
    // blank.
    static const QList<SampleLine> lines{
        {QStringLiteral("🧈"), QStringLiteral("2 tbsp"), QStringLiteral("butter")},
        {QStringLiteral("🧄"), QStringLiteral("3"), QStringLiteral("garlic cloves, minced")},
        {QStringLiteral("🫑"), QString(), QStringLiteral("banana peppers")},
        {QStringLiteral("🧀"), QStringLiteral("1 cup"), QStringLiteral("shredded mozzarella")},
    };
    return lines;
}

IngredientLayoutPreview::IngredientLayoutPreview(bool columnar, QWidget* parent)
    : QWidget(parent)
    , m_columnar(columnar)
{
    setObjectName(columnar ? QStringLiteral("columnarPreview") : QStringLiteral("inlinePreview"));
    // The height is fixed to the size hint, as the rows don't stretch; only the width grows.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void IngredientLayoutPreview::setCardSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

QSize IngredientLayoutPreview::sizeHint() const
{
    // Four rows of 24 with 10 above and below make 116. The 10 must match the row offset in
    // paintEvent, or the last row loses its margin.
    return {300, int(2 * 10 + sampleLines().size() * kLinePreviewRow)};
}

QSize IngredientLayoutPreview::minimumSizeHint() const
{
    return {160, sizeHint().height()};
}

// Taken from the font's height, so the slot for the picture grows with the text size.
double IngredientLayoutPreview::pictureWidth() const
{
    return QFontMetricsF(controlFont(this, linePreviewNameLook())).height() + 2;
}

// The row must be a valid index into sampleLines. paintEvent draws amount and name separately and
// doesn't call this.
QString IngredientLayoutPreview::leadText(int row) const
{
    const SampleLine& line = sampleLines().at(row);
    if (m_columnar)
        return line.amount;
    return line.amount.isEmpty() ? line.name : line.amount + QLatin1Char(' ') + line.name;
}

double IngredientLayoutPreview::nameLeft(int row) const
{
    // With a picture width of 20 this is 12 + 20 + 6 = 38, and a columnar name starts at 38 + 60 +
    // 6 = 104.
    const double start = kLinePreviewInset + pictureWidth() + kLinePreviewGap;
    if (m_columnar)
        return start + kAmountColumn + kLinePreviewGap;
    const SampleLine& line = sampleLines().at(row);
    if (line.amount.isEmpty())
        return start;
    // Measured in the amount's heavier font, with the space included, to match how the amount is
    // painted.
    return start + QFontMetricsF(controlFont(this, linePreviewAmountLook())).horizontalAdvance(line.amount + QLatin1Char(' '));
}

void IngredientLayoutPreview::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    const QColor accent = m_selected ? colors.accent : colors.inkMuted;
    const QFont amountFont = controlFont(this, linePreviewAmountLook());
    const QFont nameFont = controlFont(this, linePreviewNameLook());
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const double start = kLinePreviewInset + pictureWidth() + kLinePreviewGap;
    for (int row = 0; row < sampleLines().size(); ++row) {
        const SampleLine& line = sampleLines()[row];
        const QRectF band(0, 10 + row * kLinePreviewRow, width(), kLinePreviewRow);
        painter.setFont(nameFont);
        painter.setPen(colors.ink);
        painter.drawText(QRectF(kLinePreviewInset, band.top(), pictureWidth(), band.height()), Qt::AlignVCenter | Qt::AlignLeft, line.picture);
        if (!line.amount.isEmpty()) {
            painter.setFont(amountFont);
            painter.setPen(accent);
            const double width = m_columnar ? kAmountColumn : QFontMetricsF(amountFont).horizontalAdvance(line.amount) + 1;
            // Columnar amounts are cut with an ellipsis at 60 so they can't run into the name;
            // inline ones are drawn whole, as the name starts after them.
            const QString amount = m_columnar ? QFontMetricsF(amountFont).elidedText(line.amount, Qt::ElideRight, kAmountColumn)
                                              : line.amount;
            painter.drawText(QRectF(start, band.top(), width, band.height()), Qt::AlignVCenter | Qt::AlignLeft, amount);
        }
        const double left = nameLeft(row);
        painter.setFont(nameFont);
        painter.setPen(colors.ink);
        // The name gets what is left before the right inset: at width 300 and left 104, that is
        // 184.
        const QString name = QFontMetricsF(nameFont).elidedText(line.name, Qt::ElideRight, width() - left - kLinePreviewInset);
        painter.drawText(QRectF(left, band.top(), width() - left - kLinePreviewInset, band.height()), Qt::AlignVCenter | Qt::AlignLeft, name);
    }
}

} // namespace quillmere

#include "moc_ingredient_layout_preview.cpp"
