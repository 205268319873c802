/*
 * Shows one recipe as a clickable head with summary chips and a detail part that is built on the
 * first expansion and then kept. A left-button release on the head reaches toggleExpanded through
 * the event filter, which flips the state and animates the detail part's maximum height. When the
 * animation ends, the height limit is lifted or the part is hidden, depending on the state at that
 * moment. Values are read from the stored recipe through presentText, so missing and null fields
 * are treated alike.
 */
#include "ui/screens/import/ai_recipe_preview_card.h"

#include "l10n/context_catalogue.h"
#include "theme/widget_theme.h"
#include "ui/screens/import/ai_meta_chip.h"
#include "ui/screens/import/preview_palette.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/icon_view.h"
#include "utils/json_text_form.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace quillmere {

namespace {

const QString kHeaderMark = QStringLiteral("__header__");

// The value's text when the key is there and not null: texts as they are, other values in
// their JSON text form (a servings count of 4 reads "4").
std::optional<QString> presentText(const Json& object, std::string_view key)
{
    const Json* value = jsonMember(object, key);
    if (!value || value->is_null())
        return std::nullopt;
    return value->is_string() ? jsonStringValue(*value) : jsonTextForm(*value);
}

// Only a notes text equal to the mark makes a header. Missing notes, or notes of another type,
// leave the entry an ingredient.
bool isHeaderEntry(const Json& entry)
{
    const Json* notes = jsonMember(entry, "notes");
    return notes && notes->is_string() && jsonStringValue(*notes) == kHeaderMark;
}

// Recipe text is shown literally and wrapped. The parent matters: expandedLines finds these labels
// only as direct children of the expanded box.
QLabel* textLine(const QString& text, QWidget* parent, int pixelSize, bool bold = false)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QStringLiteral("aiCardLine"));
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

QString muted(const QWidget* widget)
{
    return QStringLiteral("color: %1;").arg(WidgetTheme::css(previewScheme(widget).onSurfaceVariant));
}

} // namespace

// Counts by exclusion: flour, a header and sugar give 2. A missing list or a value that is not an
// array gives 0.
int AiRecipePreviewCard::itemIngredientCount(const Json& recipe)
{
    const Json* list = jsonMember(recipe, "ingredients");
    if (!list || !list->is_array())
        return 0;
    return int(std::count_if(list->begin(), list->end(), [](const Json& entry) { return !isHeaderEntry(entry); }));
}

int AiRecipePreviewCard::stepEntryCount(const Json& recipe)
{
    const Json* list = jsonMember(recipe, "steps");
    return list && list->is_array() ? int(list->size()) : 0;
}

// Amount and unit are joined only when present and not empty, so a missing one leaves no double
// space: amount 2 with no unit and the name "eggs" gives "2 eggs".
QString AiRecipePreviewCard::ingredientLine(const Json& ingredient)
{
    QStringList parts;
    for (const char* key : {"amount", "unit"}) {
        if (const auto text = presentText(ingredient, key); text && !text->isEmpty())
            parts.append(*text);
    }
    const QString name = presentText(ingredient, "name").value_or(QString());
    return parts.isEmpty() ? name : parts.join(QLatin1Char(' ')) + QLatin1Char(' ') + name;
}

// The counts come from the caller and are shown as given, in the chips and in the section
// headings; they are not recomputed from the recipe here.
AiRecipePreviewCard::AiRecipePreviewCard(Json recipe, int ingredientCount, int stepCount, QWidget* parent)
    : QFrame(parent), m_recipe(std::move(recipe)), m_ingredientCount(ingredientCount), m_stepCount(stepCount)
{
    setObjectName(QStringLiteral("aiRecipePreviewCard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);

    m_head = new QWidget(this);
    m_head->setCursor(Qt::PointingHandCursor);
    // The head is a plain QWidget without a click signal, so its mouse events are caught in
    // eventFilter.
    m_head->installEventFilter(this);
    auto* headRow = new QHBoxLayout(m_head);
    headRow->setContentsMargins(0, 0, 0, 0);
    headRow->setSpacing(8);
    auto* headColumn = new QVBoxLayout;
    headColumn->setSpacing(8);
    const QString title = presentText(m_recipe, "title").value_or(QString());
    m_title = new ElidedLabel(title.isEmpty() ? QStringLiteral("Untitled Recipe") : title, TextLook(15, 600),
        [](const AppColors& c) { return c.ink; }, 2, m_head);
    // The title and the chip row let mouse events through to the head; otherwise a press on them
    // would go to the child first and not arrive as an event of m_head.
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    headColumn->addWidget(m_title);
    m_metaRow = new QWidget(m_head);
    m_metaRow->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* chips = new FlowLayout(6, 6, m_metaRow);
    chips->setContentsMargins(0, 0, 0, 0);
    const auto l10n = contextCatalogue(this);
    chips->addWidget(new AiMetaChip(QStringLiteral(":/icons/egg_outlined.svg"),
        l10n->countIngredients(m_ingredientCount), m_metaRow));
    chips->addWidget(new AiMetaChip(QStringLiteral(":/icons/format_list_numbered.svg"),
        l10n->stepCount(m_stepCount), m_metaRow));
    // Course and category get a chip only when present, so metaTexts returns between two and four
    // entries.
    if (const auto course = presentText(m_recipe, "course"))
        chips->addWidget(new AiMetaChip(QStringLiteral(":/icons/restaurant.svg"), *course, m_metaRow));
    if (const auto category = presentText(m_recipe, "category"))
        chips->addWidget(new AiMetaChip(QStringLiteral(":/icons/category.svg"), *category, m_metaRow));
    headColumn->addWidget(m_metaRow);
    headRow->addLayout(headColumn, 1);
    const auto chevronInk = [](const AppColors& c) { return c.inkMuted; };
    m_chevronDown = new IconView(QStringLiteral(":/icons/expand_more.svg"), 22, chevronInk, m_head);
    m_chevronUp = new IconView(QStringLiteral(":/icons/expand_less.svg"), 22, chevronInk, m_head);
    m_chevronUp->hide();
    headRow->addWidget(m_chevronDown, 0, Qt::AlignTop);
    headRow->addWidget(m_chevronUp, 0, Qt::AlignTop);
    column->addWidget(m_head);

    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(kExpandMs);
    m_animation->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        if (m_expanded)
            m_expanded->setMaximumHeight(value.toInt());
    });
    // Stopping a run midway does not emit finished, so a reversed toggle is settled only by the
    // run that reaches its end. After opening, the limit is removed so that the content can grow
    // if its text wraps anew; after closing, the part is hidden so that it takes no room in the
    // layout.
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        if (!m_expanded)
            return;
        if (m_isExpanded)
            m_expanded->setMaximumHeight(QWIDGETSIZE_MAX);
        else
            m_expanded->hide();
    });
}

QString AiRecipePreviewCard::title() const
{
    return m_title->text();
}

bool AiRecipePreviewCard::chevronTurned() const
{
    // isHidden reads the chevron's own flag, so the answer is right even while the card itself is
    // not on screen; isVisible would be false then.
    return !m_chevronUp->isHidden();
}

QStringList AiRecipePreviewCard::metaTexts() const
{
    QStringList texts;
    // Children are listed in creation order, which is also the order in which the chips were added
    // to the row.
    for (const AiMetaChip* chip : m_metaRow->findChildren<AiMetaChip*>(QString(), Qt::FindDirectChildrenOnly))
        texts.append(chip->text());
    return texts;
}

QStringList AiRecipePreviewCard::detailChipTexts() const
{
    QStringList texts;
    // The detail chips do not exist before the first expansion, and the list is empty until then.
    if (m_detailChips) {
        for (const AiMetaChip* chip : m_detailChips->findChildren<AiMetaChip*>(QString(), Qt::FindDirectChildrenOnly))
            texts.append(chip->text());
    }
    return texts;
}

QStringList AiRecipePreviewCard::expandedLines() const
{
    QStringList lines;
    if (!m_expanded)
        return lines;
    // Looks at direct children only. The labels inside the chips sit deeper, under m_detailChips,
    // and so stay out of the result.
    for (const QObject* child : m_expanded->children()) {
        if (const auto* label = qobject_cast<const QLabel*>(child))
            lines.append(label->text());
    }
    return lines;
}

void AiRecipePreviewCard::toggleExpanded()
{
    m_isExpanded = !m_isExpanded;
    m_chevronDown->setVisible(!m_isExpanded);
    m_chevronUp->setVisible(m_isExpanded);
    // The content is built once and reused. Its limit is set to 0 before it enters the layout, so
    // it opens from nothing instead of flashing at full height.
    if (!m_expanded) {
        m_expanded = buildExpanded();
        m_expanded->setMaximumHeight(0);
        layout()->addWidget(m_expanded);
    }
    // Needed when opening again, because the previous collapse hid the part. The target height is
    // measured after this.
    m_expanded->show();
    animateTo(m_isExpanded ? m_expanded->sizeHint().height() : 0);
}

void AiRecipePreviewCard::animateTo(int height)
{
    m_animation->stop();
    // Starts from the height now in use. Fully open, the limit is QWIDGETSIZE_MAX, so the size
    // hint is taken: with a hint of 240 a collapse runs from 240 to 0. Reversed while the limit is
    // 90, it starts at 90 and does not jump.
    m_animation->setStartValue(std::min(m_expanded->maximumHeight(), m_expanded->sizeHint().height()));
    m_animation->setEndValue(height);
    m_animation->start();
}

// Creates the lines in reading order as direct children of the box, which expandedLines relies on.
// Sets m_detailChips as it goes.
QWidget* AiRecipePreviewCard::buildExpanded()
{
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("aiCardExpanded"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    if (const auto description = presentText(m_recipe, "description"); description && !description->isEmpty()) {
        QLabel* label = textLine(*description, box, 13);
        QFont font = label->font();
        font.setItalic(true);
        label->setFont(font);
        label->setStyleSheet(muted(this));
        // Cuts a long description to about three lines: with a line spacing of 16 the limit is 50
        // px.
        label->setMaximumHeight(label->fontMetrics().lineSpacing() * 3 + 2);
        column->addWidget(label);
    }

    // The row stays even when the recipe gives none of the three.
    m_detailChips = new QWidget(box);
    m_detailChips->setObjectName(QStringLiteral("aiCardDetailChips"));
    auto* chips = new FlowLayout(6, 6, m_detailChips);
    chips->setContentsMargins(0, 2, 0, 2);
    const std::tuple<const char*, const char*, QString> details[] = {
        {"servings", ":/icons/people.svg", QStringLiteral(" servings")},
        {"prepTimeMinutes", ":/icons/timer.svg", QStringLiteral("m prep")},
        {"cookTimeMinutes", ":/icons/local_fire_department_outlined.svg", QStringLiteral("m cook")},
    };
    // A value that is present is shown even if it is zero: servings of 4 reads "4 servings" and a
    // preparation time of 0 reads "0m prep".
    for (const auto& [key, icon, suffix] : details) {
        if (const auto value = presentText(m_recipe, key))
            chips->addWidget(new AiMetaChip(QString::fromLatin1(icon), *value + suffix, m_detailChips));
    }
    column->addWidget(m_detailChips);

    const Json ingredients = jsonArray(m_recipe, "ingredients");
    column->addSpacing(4);
    column->addWidget(textLine(QStringLiteral("Ingredients (%1)").arg(m_ingredientCount), box, 13, true));
    // The limit applies to list entries, headers included, while the heading counts as the caller
    // did. With ten entries of which two are headers, and a count from itemIngredientCount, the
    // heading says 8, eight entries are listed and "+2 more" follows.
    const int shownIngredients = std::min<int>(kShownIngredients, int(ingredients.size()));
    for (int i = 0; i < shownIngredients; ++i) {
        const Json& entry = ingredients[size_t(i)];
        if (isHeaderEntry(entry)) {
            column->addWidget(textLine(presentText(entry, "name").value_or(QString()), box, 12, true));
        } else {
            QLabel* line = textLine(QStringLiteral("• ") + ingredientLine(entry), box, 13);
            column->addWidget(line);
        }
    }
    if (int(ingredients.size()) > kShownIngredients) {
        QLabel* more = textLine(QStringLiteral("+%1 more").arg(int(ingredients.size()) - kShownIngredients), box, 12);
        more->setStyleSheet(muted(this));
        column->addWidget(more);
    }

    const Json steps = jsonArray(m_recipe, "steps");
    column->addSpacing(4);
    column->addWidget(textLine(QStringLiteral("Steps (%1)").arg(m_stepCount), box, 13, true));
    const int shownSteps = std::min<int>(kShownSteps, int(steps.size()));
    for (int i = 0; i < shownSteps; ++i) {
        const QString instruction = presentText(steps[size_t(i)], "instruction").value_or(QString());
        // Numbers follow the position in the array. The instruction is filled in last, so a "%1"
        // inside the recipe's text stays as written.
        QLabel* step = textLine(QStringLiteral("%1. %2").arg(i + 1).arg(instruction), box, 13);
        // Limits each step to about two lines; the rest of a longer instruction is cut off.
        step->setMaximumHeight(step->fontMetrics().lineSpacing() * 2 + 2);
        column->addWidget(step);
    }
    if (int(steps.size()) > kShownSteps) {
        QLabel* more = textLine(QStringLiteral("+%1 more steps").arg(int(steps.size()) - kShownSteps), box, 12);
        more->setStyleSheet(muted(this));
        column->addWidget(more);
    }
    return box;
}

bool AiRecipePreviewCard::eventFilter(QObject* watched, QEvent* event)
{
    // Acts on the release of the left button and consumes it; other events of the head take the
    // normal path.
    if (watched == m_head && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        toggleExpanded();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void AiRecipePreviewCard::paintEvent(QPaintEvent*)
{
    const ColorScheme scheme = previewScheme(this);
    // Falls back to the plain outline and, below, the plain surface when the scheme leaves the
    // finer colour unset.
    QColor border = scheme.outlineVariant.isValid() ? scheme.outlineVariant : scheme.outline;
    border.setAlphaF(0.6f);
    const QColor fill = scheme.surfaceContainerLow.isValid() ? scheme.surfaceContainerLow : scheme.surface;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

} // namespace quillmere

#include "moc_ai_recipe_preview_card.cpp"
