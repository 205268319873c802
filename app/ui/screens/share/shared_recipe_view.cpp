/*
 * Turns one recipe's JSON into widgets in a single pass of the constructor, which stacks each
 * block into one vertical column in reading order. A block is added after its own check for
 * content, so an absent field leaves neither a title nor a gap. Alongside the widgets, the add
 * methods record the shown texts in string lists that the accessors hand out. After construction,
 * resizeEvent sets the heights of the picture and the macro ring from the width, since those two
 * depend on it. Included recipes become tiles that build a view of this same class when opened.
 */
#include "ui/screens/share/shared_recipe_view.h"

#include "data/category_data.h"
#include "data/course_data.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "models/nutrition_data.h"
#include "services/recipe_view/recipe_view_formats.h"
#include "theme/emoji_font.h"
#include "theme/theme_context.h"
#include "ui/screens/share/shared_recipe_text.h"
#include "ui/screens/share/shared_recipe_tile.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/network_image_view.h"
#include "ui/widgets/nutrition/macro_ring.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace quillmere {

namespace {

using namespace shared_recipe_text;

// A row whose notes hold exactly this text is a heading among the ingredients or steps, not an
// ingredient or step itself. The comparison is exact, so added spaces or another case make it an
// ordinary row with a note.
const QString kHeaderMark = QStringLiteral("__header__");

// The colours of one view, resolved once per use by inksOf so the drawing code needs no check for
// a missing theme.
struct Inks {
    QColor primary;
    QColor primaryContainer;
    QColor onPrimaryContainer;
    QColor tertiary;
    QColor muted;
    QColor surface;
};

// Starts from the app colours, which give a value for each ink, then replaces them with those of
// the theme where the theme has valid ones. A widget without a theme therefore still gets a full
// set.
Inks inksOf(const QWidget* widget)
{
    const std::optional<ThemeData> theme = themeOf(widget);
    const AppColors colors = appColors(widget);
    Inks inks{colors.accent, colors.surfaceHigh, colors.ink, colors.accent, colors.inkSecondary, colors.surfaceHigh};
    if (theme) {
        const ColorScheme& scheme = theme->colorScheme;
        if (scheme.primary.isValid())
            inks.primary = scheme.primary;
        // The container and the ink on it are replaced together, so the text colour is not paired
        // with a background from the other source. Validity is tested on the container alone.
        if (scheme.primaryContainer.isValid()) {
            inks.primaryContainer = scheme.primaryContainer;
            inks.onPrimaryContainer = scheme.onPrimaryContainer;
        }
        // Falls back in steps: the scheme's tertiary, then its secondary, then the primary ink
        // settled above. It has to come after the primary for that last step to see the final
        // value.
        inks.tertiary = scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary;
        if (!inks.tertiary.isValid())
            inks.tertiary = inks.primary;
        if (scheme.surfaceContainerHighest.isValid())
            inks.surface = scheme.surfaceContainerHighest;
    }
    // Applied last so that it halves the opacity of whichever surface was chosen, and boxes let
    // the page behind them show through.
    inks.surface.setAlphaF(0.5);
    return inks;
}

// Writes the colour as #AARRGGBB, which style sheets accept. The alpha has to be kept for the half
// transparent surface: an opaque white would give #ffffffff, and at half opacity #80ffffff.
QString css(const QColor& color)
{
    return color.name(QColor::HexArgb);
}

// Makes a text label with a pixel size and a weight on the 100 to 900 scale of QFont. An invalid
// colour means no style sheet is set, so the label keeps the colour it inherits.
QLabel* label(const QString& text, int pixels, int weight, const QColor& color, QWidget* parent, bool wrap = true)
{
    auto* label = new QLabel(text, parent);
    // Recipe text comes from a snapshot, so plain format makes a title such as "<b>Soup</b>"
    // appear literally. A caller that wants rich text must switch the format and escape the text
    // itself.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    QFont font = label->font();
    font.setPixelSize(pixels);
    font.setWeight(QFont::Weight(weight));
    label->setFont(font);
    if (color.isValid())
        label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(css(color)));
    return label;
}

// A missing value and one of spaces alone both come back as an empty string, so callers need just
// one isEmpty test.
QString trimmedText(const Json& object, std::string_view key)
{
    return text(object, key).value_or(QString()).trimmed();
}

bool isHeading(const Json& row)
{
    return text(row, "notes") == kHeaderMark;
}

} // namespace

// The order of the calls is the order on screen, because each one appends to the end of m_column.
// The column must exist before the first of them, and m_pictures is filled in the initialiser list
// because both the picture and the tiles use it.
SharedRecipeView::SharedRecipeView(const Json& recipe, SharedPictures pictures, QWidget* parent)
    : QWidget(parent), m_pictures(std::move(pictures))
{
    setObjectName(QStringLiteral("sharedRecipeView"));
    const auto l10n = contextCatalogue(this);
    const Inks inks = inksOf(this);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);

    // Needs a path and a cache, as addPicture dereferences the cache. With no address function the
    // picture gets an empty address, which still reserves its frame; calling an empty
    // std::function would throw.
    const QString imagePath = text(recipe, "imagePath").value_or(QString());
    if (!imagePath.isEmpty() && m_pictures.cache)
        addPicture(m_pictures.address ? m_pictures.address(imagePath) : QString());

    m_title = label(text(recipe, "title").value_or(l10n->shareViewerUntitled()), 24, 700, QColor(), this);
    m_title->setObjectName(QStringLiteral("sharedRecipeTitle"));
    m_column->addWidget(m_title);
    m_column->addSpacing(8);

    addChips(recipe);

    const QString description = text(recipe, "description").value_or(QString());
    if (!description.isEmpty()) {
        m_column->addSpacing(12);
        auto* view = label(description, 14, 400, inks.muted, this);
        view->setObjectName(QStringLiteral("sharedRecipeDescription"));
        m_column->addWidget(view);
    }

    addNutrition(recipe);

    // The array is tested before addSection because a section title is placed at once and is not
    // taken back when no rows follow.
    const Json ingredients = jsonArray(recipe, "ingredients");
    if (!ingredients.empty()) {
        addSection(l10n->ingredientsTitle(), 20);
        addIngredients(ingredients);
    }
    const Json steps = jsonArray(recipe, "steps");
    if (!steps.empty()) {
        addSection(l10n->instructionsTitle(), 20);
        addSteps(steps);
    }

    m_notesText = text(recipe, "notes").value_or(QString());
    if (!m_notesText.isEmpty()) {
        addSection(l10n->notesTitle(), 20);
        auto* box = new QFrame(this);
        box->setObjectName(QStringLiteral("sharedRecipeNotes"));
        // The rule is limited to the object name so the border and background do not spread to the
        // label inside, which is a QFrame too.
        box->setStyleSheet(QStringLiteral("QFrame#sharedRecipeNotes { background: %1; border-radius: 12px;"
                                          " border-left: 3px solid %2; }")
                .arg(css(inks.surface), css(inks.primary)));
        auto* inside = new QVBoxLayout(box);
        inside->setContentsMargins(14, 14, 14, 14);
        inside->addWidget(label(m_notesText, 14, 400, QColor(), box));
        m_column->addWidget(box);
    }

    const Json linked = jsonArray(recipe, "linkedRecipes");
    if (!linked.empty()) {
        addSection(QStringLiteral("Included recipes"), 20);
        for (const Json& entry : linked) {
            if (!entry.is_object())
                continue;
            // The tile receives the same picture source as this view. It builds its own full view
            // when first opened, so recipes nested several levels deep cost nothing here beyond
            // the first level of tiles.
            auto* tile = new SharedRecipeTile(SharedRecipeTile::Kind::linked, entry, m_pictures, this);
            m_column->addWidget(tile);
            m_column->addSpacing(10);
            m_linked.append(tile);
        }
    }
}

// The caller must have checked that m_pictures.cache is set. The minimum height of 90 holds the
// space until resizeEvent knows the width and fixes the real height.
void SharedRecipeView::addPicture(const QString& address)
{
    NetworkImageView::Options options;
    options.cornerRadius = 16;
    // A picture that does not load leaves its frame empty, without a mark.
    options.brokenMarkOnFailure = false;
    options.decodeHeight = 400;
    m_picture = new NetworkImageView(*m_pictures.cache, options, this);
    m_picture->setObjectName(QStringLiteral("sharedRecipePicture"));
    m_picture->setMinimumHeight(90);
    m_picture->setSource(address);
    m_column->addWidget(m_picture);
    m_column->addSpacing(16);
}

// Keeps the picture at 16:9 with a floor of 90, and asks the ring for its height at the new width.
// At 640 wide the picture is 640 * 9 / 16 = 360 high; at 120 wide the result is 67, so 90 is used.
void SharedRecipeView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Setting the fixed heights below changes the height of this view and brings another resize
    // event. Reacting to width alone ends that round instead of setting the heights again.
    if (event->size().width() == event->oldSize().width())
        return;
    if (m_picture)
        m_picture->setFixedHeight(std::max(90, event->size().width() * 9 / 16));
    if (m_ring)
        m_ring->setFixedHeight(m_ring->heightForWidth(event->size().width()));
}

// Adds the title, a line one pixel high and the gap under it, and records the title for
// sections(). Call it just before adding the content, since whatever is appended next falls under
// this title.
void SharedRecipeView::addSection(const QString& title, int spaceAbove)
{
    m_column->addSpacing(spaceAbove);
    auto* heading = label(title, 18, 700, QColor(), this, false);
    heading->setProperty("sectionTitle", true);
    m_column->addWidget(heading);
    m_column->addSpacing(4);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(css(appColors(this).border)));
    m_column->addWidget(divider);
    // The nutrition section is recognised by its translated title, so the caller must pass the
    // same catalogue text for the wider gap of 12 to apply.
    m_column->addSpacing(title == contextCatalogue(this)->nutritionTitle() ? 12 : 8);
    m_sections.append(title);
}

// Builds two wrapping rows, one of course and category pills and one of times, servings and
// rating. Each row is filled first and then either placed in the column or deleted, with its list
// of recorded texts telling which.
void SharedRecipeView::addChips(const Json& recipe)
{
    const Inks inks = inksOf(this);
    auto* taxonomy = new QWidget(this);
    auto* pills = new FlowLayout(8, 8, taxonomy);
    const auto pill = [&](const QString& emoji, const QString& name) {
        auto* chip = new QWidget(taxonomy);
        chip->setObjectName(QStringLiteral("taxonomyChip"));
        chip->setStyleSheet(QStringLiteral("QWidget#taxonomyChip { background: %1; border-radius: 14px; }").arg(css(inks.primaryContainer)));
        auto* row = new QHBoxLayout(chip);
        row->setContentsMargins(10, 4, 12, 4);
        row->setSpacing(6);
        QLabel* mark = label(emoji, 14, 400, QColor(), chip, false);
        // The emoji font is derived from the font the label already has, so it has to be set after
        // label() has chosen the size.
        mark->setFont(emojiFont(mark->font()));
        row->addWidget(mark);
        row->addWidget(label(name, 13, 500, inks.onPrimaryContainer, chip, false));
        pills->addWidget(chip);
        m_taxonomy.append(emoji + u' ' + name);
    };
    // An id that is absent or that the course data does not know adds no pill. The category below
    // follows the same rule.
    if (const auto courseId = text(recipe, "courseId")) {
        if (const std::optional<Course> course = CourseData::getById(*courseId))
            pill(course->emoji, course->name);
    }
    if (const auto categoryId = text(recipe, "categoryId")) {
        if (const std::optional<CategoryData::Category> category = CategoryData::getById(*categoryId))
            pill(category->emoji, category->name);
    }
    if (!m_taxonomy.isEmpty()) {
        m_column->addSpacing(4);
        m_column->addWidget(taxonomy);
    } else {
        // The row already has this view as its parent, so leaving it out of the layout would keep
        // an unplaced child widget. Deleting it removes its layout as well.
        delete taxonomy;
    }

    auto* meta = new QWidget(this);
    auto* chips = new FlowLayout(8, 8, meta);
    const auto chip = [&](const QString& icon, const QString& value) {
        auto* holder = new QWidget(meta);
        auto* row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(4);
        row->addWidget(new IconView(icon, 16, [](const AppColors& c) { return c.accent; }, holder));
        row->addWidget(label(value, 13, 600, QColor(), holder, false));
        chips->addWidget(holder);
        m_meta.append(value);
    };
    const auto l10n = contextCatalogue(this);
    // A missing time counts as 0 and gets no chip of its own, yet still enters the total. With 20
    // and 40 minutes the chips stand for 20, 40 and 60; with 20 minutes of preparation alone they
    // stand for 20 and 20.
    const qint64 prep = whole(recipe, "prepTimeMinutes").value_or(0);
    const qint64 cook = whole(recipe, "cookTimeMinutes").value_or(0);
    if (prep > 0)
        chip(QStringLiteral(":/icons/schedule.svg"), formatShortMinutes(prep, *l10n));
    if (cook > 0)
        chip(QStringLiteral(":/icons/local_fire_department.svg"), formatShortMinutes(cook, *l10n));
    if (prep + cook > 0)
        chip(QStringLiteral(":/icons/timer.svg"), formatShortMinutes(prep + cook, *l10n));
    const QString servings = trimmedText(recipe, "servings");
    if (!servings.isEmpty())
        chip(QStringLiteral(":/icons/people.svg"), servings);
    const qint64 rating = whole(recipe, "rating").value_or(0);
    if (rating > 0)
        chip(QStringLiteral(":/icons/star.svg"), QString::number(rating));
    if (!m_meta.isEmpty()) {
        m_column->addSpacing(10);
        m_column->addWidget(meta);
    } else {
        delete meta;
    }
}

// Shows the section if at least one of calories, protein, carbohydrates or fat is above zero. A
// record with fibre or sodium alone adds nothing, not even the title.
void SharedRecipeView::addNutrition(const Json& recipe)
{
    const std::optional<NutritionData> record = nutrition(recipe);
    if (!record)
        return;
    const auto positive = [](const std::optional<double>& value) { return value.value_or(0) > 0; };
    if (!positive(record->calories) && !positive(record->protein) && !positive(record->carbohydrates)
        && !positive(record->fat))
        return;
    const auto l10n = contextCatalogue(this);
    addSection(l10n->nutritionTitle(), 20);
    // A missing, zero or negative count becomes 1, which keeps the divisions below from dividing
    // by zero. With 1800 calories and 4 servings the ring gets 450 and the per serving caption;
    // with 1 serving it gets 1800 and no caption.
    const qint64 servings = record->calculatedServings.value_or(1) < 1 ? 1 : record->calculatedServings.value_or(1);
    const double s = double(servings);
    m_ringValues = RingValues{record->calories.value_or(0) / s, record->protein.value_or(0) / s,
        record->carbohydrates.value_or(0) / s, record->fat.value_or(0) / s,
        servings > 1 ? std::optional<QString>(l10n->perServing()) : std::nullopt};
    m_ring = new MacroRing(m_ringValues->calories, m_ringValues->protein, m_ringValues->carbohydrates, m_ringValues->fat,
        m_ringValues->caption, this);
    // A layout asks the ring's own layout, which knows no height for a width; the view sets it.
    m_ring->setFixedHeight(m_ring->heightForWidth(MacroRing::kBesideFromWidth));
    m_column->addWidget(m_ring);

    // Ties a chip's label and unit to a field of the record through a member pointer, so one loop
    // serves all the nutrients and the table sets their order.
    struct Nutrient {
        const char* label;
        const char* unit;
        std::optional<double> NutritionData::*member;
    };
    static const Nutrient kChips[] = {{"Fiber", "g", &NutritionData::fiber}, {"Sugar", "g", &NutritionData::sugar},
        {"Sat. Fat", "g", &NutritionData::saturatedFat}, {"Sodium", "mg", &NutritionData::sodium},
        {"Cholesterol", "mg", &NutritionData::cholesterol}, {"Potassium", "mg", &NutritionData::potassium}};
    const Inks inks = inksOf(this);
    auto* row = new QWidget(this);
    auto* flow = new FlowLayout(8, 8, row);
    for (const Nutrient& nutrient : kChips) {
        // Only an absent value is skipped: a recorded 0 still gets its chip, unlike the four main
        // values, which must be positive to count. Amounts are divided by the same servings as the
        // ring, so 12 g over 4 servings is formatted from 3.
        const std::optional<double> value = (*record).*nutrient.member;
        if (!value)
            continue;
        auto* chip = new QWidget(row);
        chip->setObjectName(QStringLiteral("nutrientChip"));
        chip->setStyleSheet(QStringLiteral("QWidget#nutrientChip { background: %1; border-radius: 10px; }").arg(css(inks.surface)));
        auto* line = new QHBoxLayout(chip);
        line->setContentsMargins(10, 6, 10, 6);
        line->setSpacing(0);
        const QString name = QString::fromLatin1(nutrient.label) + QStringLiteral("  ");
        const QString amount = formatNumber(*value / s) + u' ' + QString::fromLatin1(nutrient.unit);
        line->addWidget(label(name, 12, 400, inks.muted, chip, false));
        line->addWidget(label(amount, 12, 700, QColor(), chip, false));
        flow->addWidget(chip);
        m_nutrients.append(name + amount);
    }
    // Without nutrient chips the empty row goes, while the title and ring added above stay.
    if (m_nutrients.isEmpty()) {
        delete row;
        return;
    }
    m_column->addSpacing(16);
    m_column->addWidget(row);
}

// Shared by ingredients and steps. The margins add up to 17 above and 9 below, so a heading sits
// closer to the rows it introduces than to those before it.
QWidget* SharedRecipeView::headingRow(const QString& text)
{
    auto* heading = label(text, 14, 700, inksOf(this).primary, this);
    heading->setContentsMargins(0, 12 + 5, 0, 4 + 5);
    return heading;
}

// Adds one row per entry, with the amount in a left column and the name and note beside it.
// Headings leave the loop early, so their marker is not printed as a note.
void SharedRecipeView::addIngredients(const Json& ingredients)
{
    const Inks inks = inksOf(this);
    for (const Json& entry : ingredients) {
        const QString name = text(entry, "name").value_or(QString());
        if (isHeading(entry)) {
            m_column->addWidget(headingRow(name));
            m_ingredientRows.append(QStringLiteral("# ") + name);
            continue;
        }
        auto* row = new QWidget(this);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 5, 0, 5);
        line->setSpacing(10);
        // Joining just the parts that have text avoids a stray space: "2" and "cups" give "2
        // cups", while a missing amount gives "cups" alone.
        QStringList parts;
        for (const QString& part : {trimmedText(entry, "amount"), trimmedText(entry, "unit")}) {
            if (!part.isEmpty())
                parts.append(part);
        }
        const QString amount = parts.join(u' ');
        auto* amountView = label(amount, 14, 700, QColor(), row, false);
        // Names start at the same place for amounts up to 64 pixels wide, also when the amount is
        // empty. A wider amount pushes the name in its own row alone.
        amountView->setMinimumWidth(64);
        amountView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        line->addWidget(amountView, 0, Qt::AlignTop);
        const QString notes = text(entry, "notes").value_or(QString());
        auto* nameView = new QLabel(row);
        nameView->setWordWrap(true);
        nameView->setTextFormat(Qt::RichText);
        // The label is rich text so the note can be small and italic, which means name and note
        // must both be escaped or a "<" in them would be read as markup.
        QString rich = name.toHtmlEscaped();
        if (!notes.isEmpty()) {
            rich += QStringLiteral("&nbsp;&nbsp;<i style=\"color:%1; font-size:12px;\">(%2)</i>")
                        .arg(inks.muted.name(), notes.toHtmlEscaped());
        }
        nameView->setText(rich);
        line->addWidget(nameView, 1);
        m_column->addWidget(row);
        m_ingredientRows.append(amount + QStringLiteral(" | ") + name + (notes.isEmpty() ? QString() : QStringLiteral("  (") + notes + u')'));
    }
}

// Numbers count from 1 and start again after each heading, so a recipe in parts reads 1, 2, then a
// heading, then 1 again.
void SharedRecipeView::addSteps(const Json& steps)
{
    const Inks inks = inksOf(this);
    const auto l10n = contextCatalogue(this);
    int number = 0;
    for (const Json& entry : steps) {
        const QString instruction = text(entry, "instruction").value_or(QString());
        if (isHeading(entry)) {
            m_column->addWidget(headingRow(instruction));
            m_stepRows.append(QStringLiteral("# ") + instruction);
            number = 0;
            continue;
        }
        ++number;
        auto* row = new QWidget(this);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 6, 0, 6);
        line->setSpacing(12);
        auto* disc = label(QString::number(number), 12, 700, inks.onPrimaryContainer, row, false);
        disc->setAlignment(Qt::AlignCenter);
        disc->setFixedSize(26, 26);
        // Setting a style sheet replaces the one label() gave, so the text colour is repeated
        // here. The radius of 13 is half of the fixed 26, which makes the square a circle.
        disc->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 13px;")
                .arg(css(inks.primaryContainer), css(inks.onPrimaryContainer)));
        line->addWidget(disc, 0, Qt::AlignTop);
        auto* body = new QVBoxLayout();
        body->setSpacing(4);
        // Made empty as plain text, then switched to rich text, because the line height is given
        // in markup. The instruction is escaped before it goes into the wrapper.
        auto* textView = label(QString(), 14, 400, QColor(), row);
        textView->setTextFormat(Qt::RichText);
        textView->setText(QStringLiteral("<div style=\"line-height:145%;\">%1</div>").arg(instruction.toHtmlEscaped()));
        body->addWidget(textView);
        QString summary = QString::number(number) + QStringLiteral(". ") + instruction;
        const qint64 duration = whole(entry, "durationMinutes").value_or(0);
        if (duration > 0) {
            auto* timing = new QHBoxLayout();
            timing->setSpacing(4);
            // Copied out so the icon's colour function owns its value. The function can be called
            // after this method has returned and the local inks are gone.
            const QColor tertiary = inks.tertiary;
            timing->addWidget(new IconView(QStringLiteral(":/icons/timer.svg"), 14, [tertiary](const AppColors&) { return tertiary; }, row));
            timing->addWidget(label(formatShortMinutes(duration, *l10n), 12, 400, tertiary, row, false));
            timing->addStretch(1);
            body->addLayout(timing);
            summary += QStringLiteral(" [") + formatShortMinutes(duration, *l10n) + u']';
        }
        line->addLayout(body, 1);
        m_column->addWidget(row);
        m_stepRows.append(summary);
    }
}

} // namespace quillmere

#include "moc_shared_recipe_view.cpp"
