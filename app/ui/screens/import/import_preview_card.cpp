/*
 * Shows one imported recipe as a card and reports what the user does with it, without deciding
 * anything itself. The constructor builds the fixed parts from a private copy of the record.
 * Clicks go out as signals, and the owner answers through setState(), which updates the checkbox,
 * title, badge, arrow and expanded box to match. The expanded box exists only while the card is
 * open: buildExpanded() makes it from the stored record and setState() deletes it. The card paints
 * its own background and border from the last state it was given.
 */
#include "ui/screens/import/import_preview_card.h"

#include "ui/screens/import/duplicate_badge.h"
#include "ui/screens/import/preview_palette.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/icon_view.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTransform>
#include <QToolButton>
#include <QVBoxLayout>

namespace quillmere {
namespace {

// Writes a colour in style sheet form with its alpha, which QColor::name() would drop by default.
// Opaque black becomes "rgba(0, 0, 0, 1)".
QString cssColor(const QColor& color)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alphaF());
}

QLabel* plainLabel(const QString& text, QWidget* parent, int pixelSize = 13, bool bold = false)
{
    auto* label = new QLabel(text, parent);
    // Imported text may contain angle brackets or tags. QLabel would otherwise guess the format
    // and could render them as rich text instead of showing them as written.
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

// An icon and a short text, small and muted.
QWidget* iconText(const QString& icon, const QString& text, QWidget* parent, int pixelSize = 12)
{
    auto* chip = new QWidget(parent);
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(new IconView(icon, 14, [](const AppColors& c) { return c.inkMuted; }, chip));
    auto* label = plainLabel(text, chip, pixelSize);
    // The text colour is read once, when the chip is built. The icon gets a function instead,
    // which picks its colour from the colours handed to it.
    label->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(previewScheme(parent).outline)));
    row->addWidget(label);
    return chip;
}

// Builds the closing line of a shortened list: 3 and "more" give "+3 more". Callers pass a rest
// above zero.
QString withMore(qsizetype rest, const QString& noun)
{
    return QStringLiteral("+%1 %2").arg(rest).arg(noun);
}

} // namespace

QString ImportPreviewCard::formatTime(std::optional<int> prepMinutes, std::optional<int> cookMinutes)
{
    // A missing part counts as zero. Both values are widened before the addition, so two large int
    // values cannot overflow the sum.
    const qint64 total = qint64(prepMinutes.value_or(0)) + qint64(cookMinutes.value_or(0));
    if (total == 0)
        return {};
    if (total < 60)
        return QStringLiteral("%1m").arg(total);
    // From one hour up both parts are written, even when the minutes are zero: 30 and 45 make 75,
    // so 75 / 60 = 1 and 75 % 60 = 15 give "1h 15m", while 60 gives "1h 0m".
    return QStringLiteral("%1h %2m").arg(total / 60).arg(total % 60);
}

QString ImportPreviewCard::appDisplayName(const QString& key)
{
    // Built once, on the first call. Lookup is case-sensitive, so a key has to match its spelling
    // here exactly, including the capital in "copymeThat".
    static const QHash<QString, QString> names{
        {QStringLiteral("recipekeeper"), QStringLiteral("RecipeKeeper")},
        {QStringLiteral("copymeThat"), QStringLiteral("CopyMeThat")},
        {QStringLiteral("crouton"), QStringLiteral("Crouton")},
        {QStringLiteral("mealmaster"), QStringLiteral("MealMaster")},
        {QStringLiteral("tandoor"), QStringLiteral("Tandoor")},
        {QStringLiteral("mealie"), QStringLiteral("Mealie")},
        {QStringLiteral("samsungfood"), QStringLiteral("Samsung Food")},
        {QStringLiteral("paprika"), QStringLiteral("Paprika")},
        // Every reader's tag reads as its app's name, not as a lower-case tag.
        {QStringLiteral("mela"), QStringLiteral("Mela")},
        {QStringLiteral("cookmate"), QStringLiteral("Cookmate")},
        {QStringLiteral("mastercook"), QStringLiteral("MasterCook")},
        {QStringLiteral("livingcookbook"), QStringLiteral("Living Cookbook")},
        {QStringLiteral("plantoeat"), QStringLiteral("Plan to Eat")},
        {QStringLiteral("cooklang"), QStringLiteral("Cooklang")},
    };
    return names.value(key, key);
}

// Builds everything except the badge and the expanded box, which setState() adds when needed. The
// widgets start out matching the member defaults: selected, collapsed and unmarked. That matters
// because setState() skips the badge and the expansion when their values have not changed.
ImportPreviewCard::ImportPreviewCard(const ImportedRecipe& record, const ImportCardTexts& texts, QWidget* parent)
    : QFrame(parent), m_record(record), m_texts(texts)
{
    setObjectName(QStringLiteral("importPreviewCard"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(12, 10, 12, 10);
    m_column->setSpacing(6);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    m_check = new QCheckBox(this);
    m_check->setChecked(true);
    header->addWidget(m_check, 0, Qt::AlignTop);

    auto* middle = new QVBoxLayout;
    middle->setSpacing(4);
    auto* titleRow = new QHBoxLayout;
    m_title = plainLabel(record.title, this, 15, true);
    m_title->setWordWrap(true);
    // Caps the wrapped title at two lines of its own font, with 2 px to spare. The font has to be
    // set before this, as the height is measured from it.
    m_title->setMaximumHeight(m_title->fontMetrics().lineSpacing() * 2 + 2);
    titleRow->addWidget(m_title, 1);
    m_rename = new QToolButton(this);
    m_rename->setIcon(QIcon(QStringLiteral(":/icons/edit.svg")));
    m_rename->setAutoRaise(true);
    m_rename->setAccessibleName(QStringLiteral("Rename"));
    titleRow->addWidget(m_rename);
    // An empty holder that keeps the badge's place at the end of the title row, so setState() can
    // add and delete badges without touching the row itself.
    m_badgeSlot = new QWidget(this);
    auto* badgeRow = new QHBoxLayout(m_badgeSlot);
    badgeRow->setContentsMargins(0, 0, 0, 0);
    titleRow->addWidget(m_badgeSlot);
    middle->addLayout(titleRow);

    auto* meta = new QHBoxLayout;
    meta->setSpacing(12);
    // Adds the chip and records its text together, so metaTexts() lists the same texts in the same
    // order as the row.
    const auto addMeta = [&](const QString& icon, const QString& text) {
        meta->addWidget(iconText(icon, text, this));
        m_metaTexts.append(text);
    };
    addMeta(QStringLiteral(":/icons/egg_outlined.svg"), QString::number(record.ingredients.size()));
    addMeta(QStringLiteral(":/icons/format_list_numbered.svg"), QString::number(record.instructions.size()));
    if (record.sourceApp)
        addMeta(QStringLiteral(":/icons/apps.svg"), appDisplayName(*record.sourceApp));
    if (record.prepTimeMinutes || record.cookTimeMinutes)
        addMeta(QStringLiteral(":/icons/timer.svg"), formatTime(record.prepTimeMinutes, record.cookTimeMinutes));
    meta->addStretch(1);
    middle->addLayout(meta);
    header->addLayout(middle, 1);

    m_arrow = new QToolButton(this);
    m_arrow->setIcon(QIcon(QStringLiteral(":/icons/expand_more.svg")));
    m_arrow->setAutoRaise(true);
    header->addWidget(m_arrow, 0, Qt::AlignTop);
    m_column->addLayout(header);

    // Only a record that carries a confidence below 0.5 gets the warning: 0.49 does, while exactly
    // 0.5 or no value at all does not. It sits under the header and so shows on a collapsed card
    // too.
    if (record.confidence && *record.confidence < kLowConfidence) {
        m_warning = plainLabel(QStringLiteral("OCR quality is low — check this recipe before importing"), this, 12);
        // The name ties the style below to this label through its # selector.
        m_warning->setObjectName(QStringLiteral("lowConfidenceWarning"));
        m_warning->setWordWrap(true);
        m_warning->setStyleSheet(QStringLiteral(
            "#lowConfidenceWarning { background: rgba(255, 193, 7, 0.18); color: #8a5a00; border: 1px solid rgba(255, 160, 0, 0.5);"
            " border-radius: 8px; padding: 6px 8px; }"));
        m_column->addWidget(m_warning);
    }

    // clicked() fires for the user's action only, whereas toggled() would also fire when
    // setState() calls setChecked() and send the owner's own change back to it.
    connect(m_check, &QCheckBox::clicked, this, &ImportPreviewCard::selectionSet);
    connect(m_rename, &QToolButton::clicked, this, &ImportPreviewCard::renameRequested);
    connect(m_arrow, &QToolButton::clicked, this, &ImportPreviewCard::expansionToggled);
}

// Updates the stored copy as well as the label. The expanded box does not show the title, so an
// open card needs no rebuild.
void ImportPreviewCard::setTitle(const QString& title)
{
    m_record.title = title;
    m_title->setText(title);
}

// Takes the complete state each time and may be called repeatedly with the same values: the badge
// and the expanded box are touched only when their part differs from what is stored.
void ImportPreviewCard::setState(bool selected, bool expanded, DuplicateStatus shownStatus)
{
    m_selected = selected;
    m_check->setChecked(selected);
    QFont font = m_title->font();
    font.setStrikeOut(!selected);
    m_title->setFont(font);
    // An empty sheet removes the muted colour again, and the label falls back to the colour it
    // inherits.
    m_title->setStyleSheet(selected ? QString() : QStringLiteral("color: %1;").arg(cssColor(previewScheme(this).outline)));

    if (shownStatus != m_status) {
        m_status = shownStatus;
        // The old badge is deleted before its successor is made, so the slot holds at most one.
        // Deleting a widget also takes it out of its layout.
        delete m_badge;
        m_badge = nullptr;
        // For an unmarked card this picks the last text, but the text goes unused because no badge
        // is created for that status.
        const QString text = shownStatus == DuplicateStatus::exactExisting ? m_texts.duplicate
            : shownStatus == DuplicateStatus::nearExisting                  ? m_texts.nearExisting
                                                                            : m_texts.nearInternal;
        if (shownStatus != DuplicateStatus::none) {
            m_badge = new DuplicateBadge(shownStatus, text, m_badgeSlot);
            m_badgeSlot->layout()->addWidget(m_badge);
        }
    }

    if (expanded != m_isExpanded) {
        m_isExpanded = expanded;
        // Half a turn while expanded.
        const QIcon arrow(QStringLiteral(":/icons/expand_more.svg"));
        // The same picture serves both directions. It is rendered at 24 px and turned, and
        // collapsing goes back to the untouched icon.
        m_arrow->setIcon(expanded ? QIcon(arrow.pixmap(24).transformed(QTransform().rotate(180))) : arrow);
        if (expanded) {
            // Built on opening, from the record as it stands now, so a long list of collapsed
            // cards carries no content widgets.
            m_expanded = buildExpanded();
            m_column->addWidget(m_expanded);
        } else {
            // Clearing the pointer matters: expandedLines() and mousePressEvent() read null as
            // collapsed.
            delete m_expanded;
            m_expanded = nullptr;
        }
    }
    // The border and fill depend on the selection and the status, which paintEvent() reads from
    // the members, so a repaint is requested here.
    update();
}

// Returns a new box owned by the card, which the caller places in the column. Sections with
// nothing to show are left out. Widgets are created in the order they appear, and expandedLines()
// relies on that order.
QWidget* ImportPreviewCard::buildExpanded()
{
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("importCardExpanded"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(4);
    auto* divider = new QFrame(box);
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);
    const ImportedRecipe& r = m_record;

    if (r.suggestedCourse || r.suggestedCategory || r.cuisine) {
        auto* chips = new QHBoxLayout;
        const auto chip = [&](const QString& icon, const QString& text) {
            auto* c = iconText(icon, text, box);
            c->setObjectName(QStringLiteral("categoryChip"));
            // The chip is a plain container without a text of its own, so its text is kept as a
            // property that can be read from it.
            c->setProperty("chipText", text);
            // The # selector keeps the tinted background on the chip itself. Without a selector it
            // would pass down to the icon and the label inside.
            c->setStyleSheet(QStringLiteral("#categoryChip { background: %1; border-radius: 8px; }")
                    .arg(cssColor([&] { QColor p = previewScheme(this).primary; p.setAlphaF(0.12f); return p; }())));
            chips->addWidget(c);
        };
        if (r.suggestedCourse)
            chip(QStringLiteral(":/icons/restaurant.svg"), *r.suggestedCourse);
        if (r.suggestedCategory)
            chip(QStringLiteral(":/icons/category.svg"), *r.suggestedCategory);
        if (r.cuisine)
            chip(QStringLiteral(":/icons/language.svg"), *r.cuisine);
        chips->addStretch(1);
        column->addLayout(chips);
    }
    if (r.description && !r.description->isEmpty()) {
        auto* description = plainLabel(*r.description, box);
        QFont font = description->font();
        font.setItalic(true);
        description->setFont(font);
        description->setWordWrap(true);
        // Limits the italic description to three lines. Measured after the font is set, for the
        // same reason as the title.
        description->setMaximumHeight(description->fontMetrics().lineSpacing() * 3 + 2);
        description->setObjectName(QStringLiteral("line"));
        column->addWidget(description);
    }
    const auto line = [&](const QString& text, bool bold = false) {
        auto* label = plainLabel(text, box, 13, bold);
        label->setObjectName(QStringLiteral("line"));
        label->setWordWrap(true);
        column->addWidget(label);
        return label;
    };
    if (!r.ingredients.isEmpty()) {
        column->addWidget(iconText(QStringLiteral(":/icons/egg_outlined.svg"), m_texts.ingredients, box, 13));
        // The limit is an int and the size a qsizetype, so the type of std::min is spelled out to
        // let both convert. With 13 ingredients ten are listed and the line after them reads "+3
        // more".
        for (qsizetype i = 0; i < std::min<qsizetype>(kShownIngredients, r.ingredients.size()); ++i)
            line(QStringLiteral("• ") + r.ingredients.at(i));
        if (r.ingredients.size() > kShownIngredients)
            line(withMore(r.ingredients.size() - kShownIngredients, QStringLiteral("more")));
    }
    if (!r.instructions.isEmpty()) {
        column->addWidget(iconText(QStringLiteral(":/icons/format_list_numbered.svg"), m_texts.instructions, box, 13));
        // A long step shows its first two lines and an ellipsis; a label capped in height
        // would cut its lines in half.
        for (qsizetype i = 0; i < std::min<qsizetype>(kShownSteps, r.instructions.size()); ++i) {
            // The number is filled in before the step's text. In this order a "%1" inside an
            // imported step is left alone instead of being taken for a placeholder.
            auto* step = new ElidedLabel(QStringLiteral("%1. %2").arg(i + 1).arg(r.instructions.at(i)), TextLook(13, 400),
                [](const AppColors& c) { return c.ink; }, 2, box);
            step->setObjectName(QStringLiteral("line"));
            column->addWidget(step);
        }
        // Seven steps show five and then "+2 more steps"; exactly five add no such line.
        if (r.instructions.size() > kShownSteps)
            line(withMore(r.instructions.size() - kShownSteps, QStringLiteral("more steps")));
    }
    if (r.tags && !r.tags->isEmpty()) {
        auto* tags = new QHBoxLayout;
        // Tags past the fifth are dropped without a "more" line.
        for (qsizetype i = 0; i < std::min<qsizetype>(kShownTags, r.tags->size()); ++i) {
            auto* tag = plainLabel(r.tags->at(i), box, 11);
            tag->setObjectName(QStringLiteral("tagChip"));
            tag->setStyleSheet(QStringLiteral("#tagChip { border: 1px solid %1; border-radius: 6px; padding: 1px 6px; }")
                    .arg(cssColor(previewScheme(this).outlineVariant)));
            tags->addWidget(tag);
        }
        tags->addStretch(1);
        column->addLayout(tags);
    }
    if (r.sourceUrl && !r.sourceUrl->isEmpty()) {
        // The address is shown as plain text; the card attaches no click action to it.
        auto* link = iconText(QStringLiteral(":/icons/link.svg"), *r.sourceUrl, box);
        link->setObjectName(QStringLiteral("sourceLink"));
        column->addWidget(link);
    }
    return box;
}

QStringList ImportPreviewCard::expandedLines() const
{
    QStringList lines;
    if (!m_expanded)
        return lines;
    // findChildren() searches nested widgets too and follows creation order, so the texts inside
    // chips come out at their place among the lines. Widgets that are neither kind of label, such
    // as the divider, add nothing.
    for (const QWidget* widget : m_expanded->findChildren<QWidget*>()) {
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            lines.append(label->text());
        else if (const auto* elided = qobject_cast<const ElidedLabel*>(widget))
            lines.append(elided->text());
    }
    return lines;
}

// Makes the header area a large target for opening and closing. A press on the checkbox or a
// button is taken by that control and does not arrive here. The area ends 30 px below the checkbox
// and, on an open card, no later than the top of the expanded box.
void ImportPreviewCard::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && event->position().y() < m_check->geometry().bottom() + 30
        && (!m_expanded || event->position().y() < m_expanded->y())) {
        // The card does not open itself. It waits for the owner to call setState() with the new
        // value.
        emit expansionToggled();
        return;
    }
    QFrame::mousePressEvent(event);
}

// Draws the whole frame itself instead of calling QFrame. A duplicate mark outranks the selection
// for the border, so a marked card looks the same there whether selected or not; only the fill
// then tells them apart.
void ImportPreviewCard::paintEvent(QPaintEvent*)
{
    const ColorScheme scheme = previewScheme(this);
    QColor border;
    double width = 1;
    if (m_status != DuplicateStatus::none) {
        border = scheme.tertiary;
        border.setAlphaF(0.5f);
        width = 1.5;
    } else if (m_selected) {
        border = scheme.primary;
        border.setAlphaF(0.3f);
    } else {
        border = scheme.outline;
        border.setAlphaF(0.2f);
    }
    // Falls back to the plain surface colour when the scheme has no valid container colour.
    QColor fill = scheme.surfaceContainerLow.isValid() ? scheme.surfaceContainerLow : scheme.surface;
    if (!m_selected)
        fill.setAlphaF(0.55f);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(border, width));
    painter.setBrush(fill);
    // A pen is centred on its path, so the outline moves inwards by half its width to stay inside
    // the card: 0.75 px for the 1.5 px border.
    const double inset = width / 2;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 12, 12);
}

} // namespace quillmere

#include "moc_import_preview_card.cpp"
