/*
 * Builds the blocks of a community recipe page as self-contained widgets: the functions create a
 * widget under the given parent, and those that need theme colours take them through inksOf.
 * Colours from Inks are fixed at that moment, while icons are given a function that picks their
 * colour from the app colours. Ingredient names and step instructions go into WrappedText, which
 * tells the surrounding layout how high it is at each width, while the other texts are plain
 * labels. The private widgets paint themselves from values set in their constructors, so changed
 * recipe data needs new widgets.
 */
#include "ui/screens/community/community_recipe_sections.h"

#include "data/ingredient_images.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/emoji_font.h"
#include "theme/theme_context.h"
#include "ui/widgets/cached_stamp.h"
#include "ui/widgets/community/community_image.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/plain_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QHash>
#include <QPainter>
#include <QTextLayout>

#include <cmath>
#include <QVBoxLayout>

namespace quillmere::community_recipe_sections {

namespace {

// Alpha is the top byte of a QRgb, so the leading FF keeps filled stars opaque when
// QColor::fromRgba reads the value.
constexpr QRgb kAmber = 0xFFFFC107;

// Wrapping is on unless the caller turns it off; amounts, stat values and durations turn it off so
// that they stay on one line.
QLabel* text(const QString& value, int pixels, QFont::Weight weight, const QColor& color, QWidget* parent, bool wrap = true)
{
    QLabel* label = plainTextLabel(value, pixels, weight, color, parent);
    label->setWordWrap(wrap);
    return label;
}

// A rounded box in the soft container colour.
class SoftBox final : public QWidget {
public:
    SoftBox(QColor fill, double radius, QWidget* parent) : QWidget(parent), m_fill(fill), m_radius(radius) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The fill alone shapes the box: the painter's default pen would add a dark outline along
        // the edge.
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_fill);
        painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
    }

private:
    QColor m_fill;
    double m_radius;
};

// The step number in a 28 × 28 circle of the primary colour.
class NumberDot final : public QWidget {
public:
    NumberDot(int number, QColor fill, QColor ink, QWidget* parent) : QWidget(parent), m_number(number), m_fill(fill), m_ink(ink)
    {
        // The fixed square is what makes the ellipse drawn over rect() a circle, and it keeps the
        // layout from stretching it beside a long instruction.
        setFixedSize(28, 28);
        setObjectName(QStringLiteral("communityStepNumber"));
        // The number is painted rather than held in a label, so assistive tools can read it only
        // from this name.
        setAccessibleName(QString::number(number));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_fill);
        painter.drawEllipse(QRectF(rect()));
        QFont font = this->font();
        font.setPixelSize(13);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(m_ink);
        painter.drawText(rect(), Qt::AlignCenter, QString::number(m_number));
    }

private:
    int m_number;
    QColor m_fill;
    QColor m_ink;
};

// The ingredient's emoji at 18, drawn once per emoji and kept: the colour emoji font decodes a
// picture for every glyph it measures, which a label does on every layout.
class EmojiMark final : public QWidget {
public:
    EmojiMark(QString emoji, QWidget* parent) : QWidget(parent), m_emoji(std::move(emoji))
    {
        setFixedSize(22, 22);
        setAccessibleName(m_emoji);
    }

    const QString& emoji() const { return m_emoji; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const qreal ratio = devicePixelRatioF();
        // The stamp is made in device pixels: at a ratio of 1.5 the 22 wide mark needs 33 pixels.
        // The ratio is also part of the key, so moving the window to a screen with another ratio
        // asks for a new stamp instead of scaling the old one.
        const QSize pixels = (QSizeF(size()) * ratio).toSize();
        painter.drawPixmap(QPointF(0, 0), cachedStamp(QStringLiteral("community_emoji:") + m_emoji + u':' + QString::number(ratio),
            pixels, ratio, [this](QPainter& stamp) {
                QFont font = this->font();
                font.setPixelSize(18);
                stamp.setFont(withColorEmoji(font));
                stamp.drawText(QRectF(QPointF(0, 0), QSizeF(size())), Qt::AlignCenter, m_emoji);
            }));
    }

private:
    QString m_emoji;
};

// Wrapping text made of runs of their own size, style and colour, laid out by one text layout:
// the shaping is done once and kept, and each width's height is measured once. A page of
// ninety wrapping labels spends most of its opening in the labels' repeated measuring.
class WrappedText final : public QWidget {
public:
    // One stretch of text with a single look; the runs are joined in list order with nothing put
    // between them, so a run brings its own leading spaces.
    struct Run {
        QString text;
        int pixels = 14;
        QFont::Weight weight = QFont::Normal;
        bool italic = false;
        QColor color;
    };

    WrappedText(QList<Run> runs, QWidget* parent) : QWidget(parent)
    {
        QFont base = font();
        // The first run sets the size of the layout's base font; 14 stands in when there are no
        // runs, as constFirst needs a non-empty list.
        base.setPixelSize(runs.isEmpty() ? 14 : runs.constFirst().pixels);
        for (const Run& run : runs) {
            QTextCharFormat format;
            QFont font = base;
            font.setPixelSize(run.pixels);
            font.setWeight(run.weight);
            font.setItalic(run.italic);
            format.setFont(font);
            format.setForeground(run.color);
            // The range must be recorded before the text is added, because the current length of
            // m_text is where the run starts. "Flour" followed by "  (sifted)" gives the ranges 0
            // to 5 and 5 to 15, stored as start and length: {0, 5} and {5, 10}.
            m_formats.append({int(m_text.size()), int(run.text.size()), format});
            m_text += run.text;
        }
        m_layout.setText(m_text);
        m_layout.setFont(base);
        m_layout.setFormats(m_formats);
        QTextOption option;
        // Lines break between words where possible and inside a word otherwise, so a long unbroken
        // string from the server cannot run out of the widget.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_layout.setTextOption(option);
        setAccessibleName(m_text);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    const QString& text() const { return m_text; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // Text and formats never change after the constructor, so a height stays valid for its
        // width and entries are never dropped. A setter for either would have to clear m_heights
        // and reset m_laidWidth.
        const auto known = m_heights.constFind(width);
        if (known != m_heights.cend())
            return *known;
        const int height = layOut(width);
        m_heights.insert(width, height);
        return height;
    }
    // 320 is only a nominal width for the hint; the real height comes from heightForWidth once the
    // layout knows the width.
    QSize sizeHint() const override { return {320, heightForWidth(320)}; }
    // The row may shrink to 40 wide, but the height is still the one measured at 320: measured at
    // 40, the text would break into many lines and claim a very tall minimum.
    QSize minimumSizeHint() const override { return {40, heightForWidth(320)}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Measuring and painting share one QTextLayout, so its lines may belong to another width.
        // If 280 was measured first and 320 after it, a widget 280 wide gets its height from
        // m_heights without a new layout, and the lines are still broken for 320 until this check
        // redoes them.
        if (m_laidWidth != width())
            layOut(width());
        m_layout.draw(&painter, QPointF(0, 0));
    }

private:
    // Breaks the text into lines for the width, stacks them from the top and returns the total
    // height. It is const because heightForWidth is, which is why the layout and the caches are
    // mutable.
    int layOut(int width) const
    {
        m_layout.beginLayout();
        double y = 0;
        for (;;) {
            QTextLine line = m_layout.createLine();
            if (!line.isValid())
                break;
            // A layout may ask for width 0 before it is settled; at least 1 keeps the line width
            // positive.
            line.setLineWidth(std::max(1, width));
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        m_layout.endLayout();
        m_laidWidth = width;
        // Rounded up, as line heights can be fractional: 33.6 becomes 34, where cutting it to 33
        // would clip the last line.
        return int(std::ceil(y));
    }

    QString m_text;
    QList<QTextLayout::FormatRange> m_formats;
    mutable QTextLayout m_layout;
    // No widget has a width of -1, so the first paint lays the text out even if nothing was
    // measured before.
    mutable int m_laidWidth = -1;
    mutable QHash<int, int> m_heights;
};

} // namespace

// Starts from the app's own colours and replaces the set when the theme has a scheme. Widgets
// built from the result keep these colours, so a theme change reaches them only when they are
// built again.
Inks inksOf(const QWidget* widget)
{
    const AppColors colors = appColors(widget);
    Inks inks{colors.ink, colors.accent, colors.onAccent, colors.ink, colors.inkSecondary, colors.inkMuted, colors.surfaceHigh};
    if (const std::optional<ThemeData> theme = themeOf(widget)) {
        const ColorScheme& s = theme->colorScheme;
        // The primary colour stands for the whole scheme: if it is valid, all colours but ink come
        // from the scheme, so the two palettes are not mixed piece by piece. The values follow the
        // order of the fields in Inks, so moving a field there changes what is assigned here.
        if (s.primary.isValid())
            inks = {colors.ink, s.primary, s.onPrimary, s.onSurface, s.onSurfaceVariant, s.outline, s.surfaceContainerHighest};
    }
    // Set after the choice above, so the box is half transparent whichever palette won.
    inks.softBox.setAlphaF(0.5f);
    return inks;
}

QWidget* softBox(const QColor& fill, double radius, QWidget* parent)
{
    return new SoftBox(fill, radius, parent);
}

QWidget* sectionHeader(const QString& icon, const QString& title, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(new IconView(icon, 18, [](const AppColors& c) { return c.accent; }, row));
    QLabel* label = text(title, 16, QFont::Bold, inksOf(parent).onSurface, row);
    label->setObjectName(QStringLiteral("communitySectionTitle"));
    layout->addWidget(label, 1);
    return row;
}

QWidget* statsBar(const QList<community_recipe_text::StatItem>& items, QWidget* parent)
{
    // No box is created at all, so a caller has to test the result before adding it to a layout.
    if (items.isEmpty())
        return nullptr;
    const Inks inks = inksOf(parent);
    auto* box = new SoftBox(inks.softBox, 12, parent);
    box->setObjectName(QStringLiteral("communityStatsBar"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(8, 12, 8, 12);
    row->setSpacing(0);
    for (const community_recipe_text::StatItem& item : items) {
        auto* cell = new QWidget(box);
        auto* column = new QVBoxLayout(cell);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto* icon = new IconView(item.icon, 20, [](const AppColors& c) { return c.accent; }, cell);
        column->addWidget(icon, 0, Qt::AlignHCenter);
        column->addSpacing(4);
        QLabel* value = text(item.value, 14, QFont::Bold, inks.onSurface, cell, false);
        value->setObjectName(QStringLiteral("communityStatValue"));
        value->setAlignment(Qt::AlignHCenter);
        column->addWidget(value);
        QLabel* label = text(item.label, 11, QFont::Normal, inks.outline, cell, false);
        label->setAlignment(Qt::AlignHCenter);
        column->addWidget(label);
        // The same stretch for each cell shares the width out: with four stats each gets about a
        // quarter, with two about half.
        row->addWidget(cell, 1);
    }
    return box;
}

QWidget* ingredientRow(const CommunityIngredient& ingredient, QWidget* parent)
{
    const Inks inks = inksOf(parent);
    // A heading is an ordinary ingredient whose notes hold the heading mark. It returns early as a
    // bare label, so neither the mark nor an emoji or amount shows.
    if (community_recipe_text::isHeading(ingredient.notes)) {
        QLabel* heading = text(ingredient.name, 14, QFont::Bold, inks.primary, parent);
        heading->setObjectName(QStringLiteral("communityIngredientHeading"));
        heading->setContentsMargins(0, 12, 0, 4);
        return heading;
    }
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("communityIngredientRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(0);
    // The emoji is chosen from the name and unit. Aligned to the top, it stays beside the first
    // line when the name wraps.
    layout->addWidget(new EmojiMark(IngredientImages::getEmoji(ingredient.name, std::nullopt, ingredient.unit), row), 0, Qt::AlignTop);
    layout->addSpacing(10);
    const QString amount = community_recipe_text::pageAmount(ingredient);
    // Label and gap are added together, so without an amount the name moves up to the emoji
    // instead of leaving an empty column.
    if (!amount.isEmpty()) {
        QLabel* amountLabel = text(amount, 14, QFont::DemiBold, inks.onSurface, row, false);
        amountLabel->setObjectName(QStringLiteral("communityIngredientAmount"));
        layout->addWidget(amountLabel, 0, Qt::AlignTop);
        layout->addSpacing(4);
    }
    // The name and its notes wrap as one text; the notes are smaller and muted.
    QList<WrappedText::Run> runs{{ingredient.name, 14, QFont::Normal, false, inks.onSurface}};
    // Missing and empty notes both end up as an empty string and add no run. Notes of "chopped"
    // give "  (chopped)", whose two spaces set it off from the name because runs are joined
    // directly.
    if (const QString notes = ingredient.notes.value_or(QString()); !notes.isEmpty())
        runs.append({QStringLiteral("  (") + notes + u')', 12, QFont::Normal, true, inks.outline});
    auto* name = new WrappedText(std::move(runs), row);
    name->setObjectName(QStringLiteral("communityIngredientName"));
    layout->addWidget(name, 1, Qt::AlignTop);
    return row;
}

// The number is the caller's to work out, as the card knows nothing of the steps before it;
// stepNumbers gives it with headings skipped.
QWidget* stepCard(const CommunityStep& step, int number, const Pictures& pictures, QWidget* parent)
{
    const Inks inks = inksOf(parent);
    auto* card = new QWidget(parent);
    card->setObjectName(QStringLiteral("communityStepCard"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(0, 0, 0, 16);
    row->setSpacing(12);
    row->addWidget(new NumberDot(number, inks.primary, inks.onPrimary, card), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    auto* instruction = new WrappedText({{step.instruction, 14, QFont::Normal, false, inks.onSurface}}, card);
    instruction->setObjectName(QStringLiteral("communityStepInstruction"));
    column->addWidget(instruction);
    // This asks whether a duration was given, not whether it is above zero.
    if (step.durationMinutes) {
        column->addSpacing(4);
        auto* timing = new QHBoxLayout;
        timing->setSpacing(4);
        timing->addWidget(new IconView(QStringLiteral(":/icons/timer.svg"), 12, [](const AppColors& c) { return c.inkMuted; }, card));
        QLabel* duration = text(contextCatalogue(parent)->communityStepDuration(*step.durationMinutes), 11, QFont::Normal, inks.outline,
            card, false);
        duration->setObjectName(QStringLiteral("communityStepDuration"));
        timing->addWidget(duration);
        timing->addStretch(1);
        column->addLayout(timing);
    }
    // A path can be absent or present but empty; either way the card ends without a picture or the
    // gap above it.
    if (step.imagePath && !step.imagePath->isEmpty()) {
        column->addSpacing(8);
        CommunityImage::Options options;
        options.height = 160;
        options.cacheWidth = 800;
        auto* picture = new CommunityImage(pictures.cache, pictures.apiBaseUrl, pictures.publicationId, step.imagePath, options, card);
        picture->setObjectName(QStringLiteral("communityStepPicture"));
        // Equal minimum and maximum pin the height to the 160 asked for in the options, so the
        // layout can neither squeeze nor stretch the picture.
        picture->setMinimumHeight(160);
        picture->setMaximumHeight(160);
        column->addWidget(picture);
    }
    // The text column takes all the width left beside the number, and that is the width its
    // instruction wraps to.
    row->addLayout(column, 1);
    return card;
}

QWidget* stepSectionHeader(const QString& title, QWidget* parent)
{
    QLabel* heading = text(title, 14, QFont::Bold, inksOf(parent).primary, parent);
    heading->setObjectName(QStringLiteral("communityStepHeading"));
    heading->setContentsMargins(0, 8, 0, 10);
    return heading;
}

QWidget* stars(qint64 rating, int size, QWidget* parent)
{
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("communityStars"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int n = 1; n <= 5; ++n) {
        // A rating of 3 fills stars 1 to 3. Values outside the range need no check: 0 or less
        // leaves all five empty, and more than 5 fills all five.
        const bool filled = n <= rating;
        // The colour function is kept by the icon beyond this loop pass, so it captures the flag
        // by value.
        auto* star = new IconView(filled ? QStringLiteral(":/icons/star.svg") : QStringLiteral(":/icons/star_outlined.svg"), size,
            [filled](const AppColors& c) {
                QColor empty = c.inkMuted;
                empty.setAlphaF(0.3f);
                return filled ? QColor::fromRgba(kAmber) : empty;
            },
            row);
        star->setObjectName(filled ? QStringLiteral("starFilled") : QStringLiteral("starEmpty"));
        layout->addWidget(star);
    }
    // The stretch takes the spare width and keeps the stars together at the start of the row.
    layout->addStretch(1);
    return row;
}

} // namespace quillmere::community_recipe_sections
