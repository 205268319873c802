/*
 * Turns recipes or ready-made course tallies into a wrapping set of clickable course chips. Both
 * setters end in showCounts, which drops unchanged input and otherwise rebuilds the chips; a width
 * change only places the existing ones again. Each chip measures and paints itself, and carries
 * the location it opens, fixed when it is built. The section is visible only while it has entries.
 */
#include "ui/screens/home/home_browse_section.h"

#include "data/course_data.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "router/route_table.h"
#include "services/recipes/taxonomy_translator.h"
#include "theme/emoji_font.h"
#include "theme/theme_context.h"
#include "ui/screens/home/home_navigation.h"
#include "ui/screens/home/home_section_title.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/painted_button.h"
#include "ui/widgets/row_count.h"

#include <QFontMetrics>
#include <QPainter>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kChipGap = 8;
constexpr int kInsetH = 12;
constexpr int kInsetV = 8;
constexpr int kPartGap = 8;
constexpr double kBrowseChipRadius = 8;

// One course: its emoji, its name and the count, on the page's canvas with a hairline edge.
class BrowseChip final : public PaintedButton {
public:
    // The count becomes text once, here, so measuring, painting and the accessible name all use
    // the same string.
    BrowseChip(QString emoji, QString label, int count, std::function<void()> action, QWidget* parent)
        : PaintedButton(std::move(action), parent), m_emoji(std::move(emoji)), m_count(RowCount::countText(count))
    {
        setText(label);
        setAccessibleName(label + QStringLiteral(" ") + m_count);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    // Must add up the same insets, gaps and fonts that paintEvent walks through: 12 + 8 + 8 + 12 =
    // 40 pixels plus the three text widths. placeChips sizes the chip from this, so a change in
    // only one of the two cuts off text or leaves a hole.
    QSize sizeHint() const override
    {
        const QFontMetrics emoji(emojiFace());
        const QFontMetrics label(labelFont());
        const QFontMetrics count(countFont());
        const int width = kInsetH + emoji.horizontalAdvance(m_emoji) + kPartGap + label.horizontalAdvance(text())
            + kPartGap + count.horizontalAdvance(m_count) + kInsetH;
        return {width, std::max(emoji.height(), label.height()) + 2 * kInsetV};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppColors colors = appColors(this);
        const ChromeTones tones = ChromeTones::of(colors);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Half a pixel inwards puts the 1 pixel outline fully inside the widget.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(tones.hairline, 1));
        painter.setBrush(isDown() ? tones.hairline : isHovered() ? tones.hoverFill : colors.canvas);
        painter.drawRoundedRect(box, kBrowseChipRadius, kBrowseChipRadius);
        int x = kInsetH;
        // Draws one part at x and moves x past it and the gap, so the order of the calls is the
        // order on screen. The extra pixel in the rectangle gives the text some slack without
        // shifting the next part.
        const auto drawPart = [&](const QString& part, const QFont& font, const QColor& color) {
            painter.setFont(font);
            painter.setPen(color);
            const int advance = QFontMetrics(font).horizontalAdvance(part);
            painter.drawText(QRect(x, 0, advance + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, part);
            x += advance + kPartGap;
        };
        drawPart(m_emoji, emojiFace(), colors.ink);
        drawPart(text(), labelFont(), colors.ink);
        drawPart(m_count, countFont(), colors.inkMuted);
        if (hasFocus())
            paintFocusRing(painter, this, box, kBrowseChipRadius);
    }

private:
    QFont emojiFace() const { return emojiFont(controlFont(this, {16, 400})); }
    QFont labelFont() const { return controlFont(this, {13.5, 500}); }
    QFont countFont() const { return controlFont(this, {12, 500}); }

    QString m_emoji;
    QString m_count;
};

std::optional<Course> builtInCourse(const QString& id)
{
    return CourseData::getById(id);
}

} // namespace

HomeBrowseSection::HomeBrowseSection(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("homeBrowseSection"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_title = new HomeSectionTitle(contextCatalogue(parent ? parent : this)->coursesTitle(), this);
    m_title->setSeeAll([this] { home_navigation::push(this, routeLocation(Route::Courses)); });
    column->addWidget(m_title);
    m_flow = new QWidget(this);
    column->addWidget(m_flow);
    // There are no entries yet; rebuildChips shows the section when some arrive.
    hide();
}

void HomeBrowseSection::setRecipes(const QString& cookbookId, const QList<Recipe>& recipes)
{
    // Custom courses are left to the courses page; the home counts the built-in ones.
    showCounts(cookbookId, countBrowseEntries(recipes).courses);
}

void HomeBrowseSection::setCourseTallies(const QString& cookbookId, const QList<QPair<QString, qint64>>& tallies)
{
    showCounts(cookbookId, countBrowseCourses(tallies));
}

// Equal input keeps the present chips instead of deleting and recreating them. The cookbook id is
// compared too, because two cookbooks can have equal counts while their chips must lead to
// different lists.
void HomeBrowseSection::showCounts(const QString& cookbookId, QList<BrowseCount> entries)
{
    if (entries == m_entries && cookbookId == m_cookbookId)
        return;
    m_cookbookId = cookbookId;
    m_entries = std::move(entries);
    rebuildChips();
}

void HomeBrowseSection::setAvailableWidth(double width)
{
    if (width == m_width)
        return;
    m_width = width;
    placeChips();
}

// The course filter carries the untranslated id, while the title is translated for display. An id
// without a built-in course uses the id itself as its name.
QString HomeBrowseSection::chipLocation(const BrowseCount& entry) const
{
    const std::optional<Course> course = builtInCourse(entry.id);
    const QString name = course ? course->name : entry.id;
    return routeLocation(Route::RecipeList, {},
        {{QStringLiteral("cookbook"), m_cookbookId}, {QStringLiteral("course"), entry.id},
            {QStringLiteral("title"), TaxonomyTranslator::of(this).translateCourse(name)}});
}

// Deletes the old chips at once, so pointers taken from chips() earlier do not survive this call.
// Both id and entries must be set before it, as chipLocation reads the id.
void HomeBrowseSection::rebuildChips()
{
    qDeleteAll(m_chips);
    m_chips.clear();
    const TaxonomyTranslator translator = TaxonomyTranslator::of(this);
    for (const BrowseCount& entry : m_entries) {
        const std::optional<Course> course = builtInCourse(entry.id);
        const QString name = course ? course->name : entry.id;
        const QString location = chipLocation(entry);
        auto* chip = new BrowseChip(course ? course->emoji : QString(), translator.translateCourse(name), entry.count,
            [this, location] { home_navigation::push(this, location); }, m_flow);
        // A child added to an already visible parent stays hidden until it is shown explicitly.
        chip->show();
        m_chips.append(chip);
    }
    setVisible(!m_entries.isEmpty());
    placeChips();
}

// Fills lines from left to right. With a width of 300 and chips 120, 110 and 90 wide, the second
// starts at 128 and ends at 238; the third would start at 246 and end at 336, so it opens a new
// line.
void HomeBrowseSection::placeChips()
{
    int x = 0;
    int y = 0;
    int lineHeight = 0;
    for (PaintedButton* chip : std::as_const(m_chips)) {
        const QSize size = chip->sizeHint();
        // The x > 0 test keeps a chip wider than the whole line on the line it starts, rather than
        // leaving an empty line above it.
        if (x > 0 && x + size.width() > m_width) {
            x = 0;
            y += lineHeight + kChipGap;
            lineHeight = 0;
        }
        chip->setGeometry(x, y, size.width(), size.height());
        x += size.width() + kChipGap;
        lineHeight = std::max(lineHeight, size.height());
    }
    // The chips are placed by hand, outside any layout, so the column learns the height they need
    // only from this.
    m_flow->setFixedHeight(m_chips.isEmpty() ? 0 : y + lineHeight);
}

} // namespace quillmere

#include "moc_home_browse_section.cpp"
