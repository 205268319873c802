/*
 * Builds a recipe's facts once in the constructor, then measures, paints and hit-tests them as a
 * row of boxes. factRects() is the one source of geometry: painting and the mouse handlers both go
 * through it, so a hover or click lands on the box that is drawn. On desktop the boxes come from
 * measured text widths, which are stored per font; on touch they are equal shares of the width.
 * Moving the mouse sets the hovered index, which the next paint reads, and a left release runs the
 * servings action.
 */
#include "ui/screens/recipe/recipe_meta_info_card.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "services/recipe_view/recipe_view_formats.h"
#include "services/recipe_view/servings_scaling.h"
#include "theme/app_icons.h"
#include "theme/color_math.h"
#include "theme/theme_context.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace quillmere {

namespace {

constexpr double kRadius = 12;
constexpr double kSidePadding = 12;
constexpr double kTuneGap = 4;
constexpr double kDividerInset = 10;

// The sizes that differ between the two faces. A markSize of 0 removes the mark and its gap from
// both measuring and painting.
struct Face {
    double labelSize;
    double valueSize;
    double vertical;   // padding above and below a fact
    double lineGap;    // between label and value
    double markSize;   // 0: no marks
    double markGap;
    double tuneSize;
};

constexpr Face kTouch{10.5, 15.5, 10, 3, 0, 0, 14};
constexpr Face kDesktop{10, 14, 8, 1, 18, 8, 13};

const Face& faceOf(bool desktop)
{
    return desktop ? kDesktop : kTouch;
}

} // namespace

RecipeMetaInfoCard::RecipeMetaInfoCard(
    const Recipe& recipe, double scale, std::function<void()> servingsAction, bool desktop, QWidget* parent)
    : QWidget(parent), m_scale(scale), m_servingsAction(std::move(servingsAction)), m_desktop(desktop)
{
    const auto l10n = contextCatalogue(parent ? static_cast<QObject*>(parent) : this);
    m_facts = factsOf(*l10n, recipe, scale, l10n->recipeFieldPrepTime(), l10n->recipeFieldCookTime(), l10n->recipeFieldServings());
    // Without tracking Qt reports moves only while a button is held, and the hover tint would not
    // show.
    setMouseTracking(true);
    // Fixed holds the desktop card at sizeHint(), the sum of its fact widths; the touch card takes
    // the width offered.
    setSizePolicy(desktop ? QSizePolicy::Fixed : QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// A time whose formatted text is empty gives no fact, so the list holds from none to three entries
// and an index alone does not tell which fact it is. Ask hasAction for the servings.
QList<RecipeMetaInfoCard::Fact> RecipeMetaInfoCard::factsOf(const AppLocalizations& l10n, const Recipe& recipe, double scale,
    const QString& prepLabel, const QString& cookLabel, const QString& servingsLabel)
{
    QList<Fact> facts;
    if (const QString prep = formatFactMinutes(recipe.prepTimeMinutes, l10n); !prep.isEmpty())
        facts.append({QStringLiteral(":/icons/timer.svg"), prepLabel, prep, false});
    if (const QString cook = formatFactMinutes(recipe.cookTimeMinutes, l10n); !cook.isEmpty())
        facts.append({QStringLiteral(":/icons/local_fire_department.svg"), cookLabel, cook, false});
    // Not trimmed: a servings text of blanks is still a fact.
    if (recipe.servings && !recipe.servings->isEmpty())
        facts.append({QStringLiteral(":/icons/people.svg"), servingsLabel, scaleServingsLabel(*recipe.servings, scale), true});
    return facts;
}

QFont RecipeMetaInfoCard::labelFont() const
{
    QFont font = this->font();
    font.setPixelSize(int(std::lround(faceOf(m_desktop).labelSize)));
    font.setWeight(QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    return font;
}

QFont RecipeMetaInfoCard::valueFont() const
{
    QFont font = this->font();
    font.setPixelSize(int(std::lround(faceOf(m_desktop).valueSize)));
    font.setWeight(QFont::DemiBold);
    return font;
}

// Measures all facts again when the font or the number of facts has changed, and otherwise answers
// from the stored widths. The index is the distance of the reference from the first element, so
// callers loop over m_facts by reference; a copied fact has no place in the list.
double RecipeMetaInfoCard::factWidth(const Fact& fact) const
{
    const QFont font = this->font();
    if (m_widths.size() != m_facts.size() || m_measuredFont != font) {
        m_measuredFont = font;
        m_widths.clear();
        for (const Fact& each : m_facts)
            m_widths.append(measureFact(each));
    }
    const qsizetype index = &fact - m_facts.constData();
    return index >= 0 && index < m_facts.size() ? m_widths.at(index) : measureFact(fact);
}

// Adds padding, mark and the wider of the two texts. On desktop a label 50 wide over a servings
// value 40 wide gives 24 for padding, 18 + 8 for the mark and max(50, 40 + 4 + 13) = 57, so 107.
// Rounding up keeps a fraction of a pixel from cutting the text when painted.
double RecipeMetaInfoCard::measureFact(const Fact& fact) const
{
    const Face& face = faceOf(m_desktop);
    const QFontMetricsF label(labelFont());
    const QFontMetricsF value(valueFont());
    double valueWidth = value.horizontalAdvance(fact.value);
    if (fact.hasAction)
        valueWidth += kTuneGap + face.tuneSize;
    // Measured in capitals because paintEvent() draws it so; the catalogue's spelling would come
    // out too narrow.
    const double text = std::max(label.horizontalAdvance(QLocale().toUpper(fact.label)), valueWidth);
    const double mark = face.markSize > 0 ? face.markSize + face.markGap : 0;
    return std::ceil(kSidePadding * 2 + mark + text);
}

double RecipeMetaInfoCard::cardHeight() const
{
    const Face& face = faceOf(m_desktop);
    const double text = QFontMetricsF(labelFont()).height() + face.lineGap + QFontMetricsF(valueFont()).height();
    return std::ceil(face.vertical * 2 + std::max(text, face.markSize));
}

// A card without facts has width 0 but keeps the height of a full row, as cardHeight() looks at
// the fonts and not at the facts.
QSize RecipeMetaInfoCard::sizeHint() const
{
    double width = 0;
    for (const Fact& fact : m_facts)
        width += factWidth(fact);
    return {int(std::ceil(width)), int(cardHeight())};
}

QSize RecipeMetaInfoCard::minimumSizeHint() const
{
    // The touch face shares whatever width it gets and cuts its texts.
    return m_desktop ? sizeHint() : QSize(0, int(cardHeight()));
}

// On touch a width of 360 with three facts gives boxes of 120 at 0, 120 and 240. On desktop the
// boxes run from the left edge at their own widths, and width beyond the last one belongs to no
// fact.
QList<QRectF> RecipeMetaInfoCard::factRects() const
{
    QList<QRectF> rects;
    const double h = height();
    if (m_desktop) {
        double x = 0;
        for (const Fact& fact : m_facts) {
            const double w = factWidth(fact);
            rects.append(QRectF(x, 0, w, h));
            x += w;
        }
        return rects;
    }
    const double share = m_facts.isEmpty() ? 0 : double(width()) / m_facts.size();
    for (qsizetype i = 0; i < m_facts.size(); ++i)
        rects.append(QRectF(share * i, 0, share, h));
    return rects;
}

// The accent marks servings that differ from the recipe as written, on the touch face only. The
// comparison is exact, so the unscaled state has to be 1.0 itself.
QColor RecipeMetaInfoCard::valueColor(const Fact& fact) const
{
    const AppColors colors = appColors(this);
    if (!m_desktop && fact.hasAction && m_scale != 1.0)
        return colors.accent;
    return colors.ink;
}

// QRectF counts its edges as inside, so a point on a shared edge goes to the left fact. Returns -1
// outside all boxes.
int RecipeMetaInfoCard::factAt(const QPointF& point) const
{
    const QList<QRectF> rects = factRects();
    for (qsizetype i = 0; i < rects.size(); ++i) {
        if (rects[i].contains(point))
            return int(i);
    }
    return -1;
}

void RecipeMetaInfoCard::paintEvent(QPaintEvent*)
{
    // Needed before rects.last() below, which must not be called on an empty list.
    if (m_facts.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors colors = appColors(this);
    const Face& face = faceOf(m_desktop);
    const QList<QRectF> rects = factRects();
    const QRectF frame = m_desktop ? QRectF(0, 0, rects.last().right(), height()) : QRectF(rect());

    QPainterPath outline;
    // A 1 px pen is centred on its path; moved in by half a pixel, the line fills whole pixels and
    // stays sharp.
    outline.addRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    painter.setPen(QPen(colors.border, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);

    const QFont labelFont = this->labelFont();
    const QFont valueFont = this->valueFont();
    const QFontMetricsF labelMetrics(labelFont);
    const QFontMetricsF valueMetrics(valueFont);
    const qreal ratio = devicePixelRatioF();
    for (qsizetype i = 0; i < m_facts.size(); ++i) {
        const Fact& fact = m_facts[i];
        const QRectF box = rects[i];
        if (i > 0) {
            painter.setPen(QPen(color::withOpacity(colors.ink, 0.09), 1));
            painter.drawLine(QPointF(box.left(), kDividerInset), QPointF(box.left(), height() - kDividerInset));
        }
        if (fact.hasAction && m_hovered == i) {
            QPainterPath hover;
            hover.addRoundedRect(box, kRadius, kRadius);
            painter.fillPath(hover.intersected(outline), color::withOpacity(colors.ink, 0.05));
        }
        double x = box.left() + kSidePadding;
        const double right = box.right() - kSidePadding;
        const double textHeight = labelMetrics.height() + face.lineGap + valueMetrics.height();
        const double top = (height() - textHeight) / 2;
        if (face.markSize > 0) {
            const QColor tint = fact.hasAction ? colors.accent : colors.inkMuted;
            const QPixmap mark = AppIcons::pixmap(fact.mark, int(face.markSize), tint, ratio);
            painter.drawPixmap(QPointF(x, (height() - face.markSize) / 2), mark);
            x += face.markSize + face.markGap;
        }
        // A narrow touch share can be smaller than its padding; the text then gets no width
        // instead of a negative one.
        const double textWidth = std::max(0.0, right - x);
        painter.setFont(labelFont);
        painter.setPen(colors.inkMuted);
        const QString label = labelMetrics.elidedText(QLocale().toUpper(fact.label), Qt::ElideRight, textWidth);
        painter.drawText(QRectF(x, top, textWidth, labelMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter, label);

        // The icon's room is taken off before the value is cut, so the icon stays visible. In a
        // touch box of 120 the text has 96, and the servings value 96 - 18 = 78.
        const double tune = fact.hasAction ? kTuneGap + face.tuneSize : 0;
        painter.setFont(valueFont);
        painter.setPen(valueColor(fact));
        const QString value = valueMetrics.elidedText(fact.value, Qt::ElideRight, std::max(0.0, textWidth - tune));
        const double valueTop = top + labelMetrics.height() + face.lineGap;
        // As wide as the text after cutting, which puts the icon right behind the last letter.
        const QRectF valueBox(x, valueTop, valueMetrics.horizontalAdvance(value), valueMetrics.height());
        painter.drawText(valueBox, Qt::AlignLeft | Qt::AlignVCenter, value);
        if (fact.hasAction) {
            const QPixmap mark = AppIcons::pixmap(QStringLiteral(":/icons/tune.svg"), int(face.tuneSize), colors.accent, ratio);
            painter.drawPixmap(QPointF(valueBox.right() + kTuneGap, valueBox.center().y() - face.tuneSize / 2), mark);
        }
    }
}

void RecipeMetaInfoCard::mouseMoveEvent(QMouseEvent* event)
{
    const int at = factAt(event->position());
    const int hovered = at >= 0 && m_facts[at].hasAction ? at : -1;
    setCursor(hovered >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (hovered != m_hovered) {
        m_hovered = hovered;
        update();
    }
}

void RecipeMetaInfoCard::mouseReleaseEvent(QMouseEvent* event)
{
    const int at = factAt(event->position());
    if (event->button() == Qt::LeftButton && at >= 0 && m_facts[at].hasAction && m_servingsAction)
        m_servingsAction();
}

void RecipeMetaInfoCard::leaveEvent(QEvent*)
{
    // No move event comes once the pointer is outside, so the tint has to be cleared here.
    m_hovered = -1;
    update();
}

} // namespace quillmere

#include "moc_recipe_meta_info_card.cpp"
