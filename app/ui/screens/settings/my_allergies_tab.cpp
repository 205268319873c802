/*
 * Builds a scrolling column of allergen tiles once, in the constructor, and afterwards only
 * updates it in place. A click on a tile goes out through the toggle callback; the tab stores no
 * selection of its own, so tiles and count follow the owner's next call to showSelection(). Until
 * the first such call the count label has no text. A theme change restyles the section labels
 * without rebuilding the column.
 */
#include "ui/screens/settings/my_allergies_tab.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "services/ingredients/allergen_names.h"
#include "theme/theme_applier.h"
#include "theme/theme_context.h"
#include "theme/widget_theme.h"
#include "ui/screens/settings/allergen_tile.h"
#include "ui/screens/settings/allergy_info_box.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// The title flag picks only the object name; applyTheme() sets the look later. Plain text format
// shows markup characters in a string literally.
QLabel* sectionLabel(const QString& text, bool title, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setObjectName(title ? QStringLiteral("allergySectionTitle") : QStringLiteral("allergySectionSubtitle"));
    return label;
}

} // namespace

// Built at the first call and returned by reference, so callers may keep the reference. The
// constructor uses the list twice, as the first section and as the filter for the second.
const QList<Allergen>& MyAllergiesTab::majorAllergens()
{
    static const QList<Allergen> major{Allergen::milk, Allergen::eggs, Allergen::fish, Allergen::shellfish,
        Allergen::treeNuts, Allergen::peanuts, Allergen::wheat, Allergen::soy, Allergen::sesame};
    return major;
}

MyAllergiesTab::MyAllergiesTab(std::function<void(Allergen)> toggle, QWidget* parent)
    : QScrollArea(parent)
    , m_toggle(std::move(toggle))
{
    setObjectName(QStringLiteral("myAllergiesTab"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);

    // The section texts and allergen names are read once here, so they keep the language the tab
    // was built with.
    const auto l10n = contextCatalogue(parent);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("myAllergiesContent"));
    content->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 0);
    column->setSpacing(2);

    column->addWidget(new AllergyInfoBox(l10n->allergyInfoText(), content));
    column->addSpacing(14);
    m_count = new QLabel(content);
    m_count->setObjectName(QStringLiteral("allergySelectedCount"));
    m_count->setTextFormat(Qt::PlainText);
    column->addWidget(m_count);
    column->addSpacing(14);

    // This lambda captures by reference because it runs only inside the constructor. The tile's
    // own callback outlives it and so holds the allergen by value.
    const auto addSection = [&](const QString& title, const QString& subtitle, const QList<Allergen>& allergens) {
        m_headings.append(sectionLabel(title, true, content));
        column->addWidget(m_headings.last());
        m_subtitles.append(sectionLabel(subtitle, false, content));
        column->addWidget(m_subtitles.last());
        column->addSpacing(6);
        for (Allergen allergen : allergens) {
            auto* tile = new AllergenTile(allergen, localizedAllergenName(allergen, *l10n), l10n->allergyWillWarn(),
                [this, allergen] {
                    if (m_toggle)
                        m_toggle(allergen);
                },
                content);
            m_tiles.emplace(allergen, tile);
            column->addWidget(tile);
        }
    };

    QList<Allergen> additional;
    // An allergen lands in exactly one of the two sections: milk is in the major list, so it is
    // skipped here.
    for (Allergen allergen : allAllergens()) {
        if (!majorAllergens().contains(allergen))
            additional.append(allergen);
    }
    addSection(l10n->allergyMajorTitle(), l10n->allergyMajorSubtitle(), majorAllergens());
    column->addSpacing(8);
    auto* divider = new QFrame(content);
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);
    column->addSpacing(16);
    addSection(l10n->allergyAdditionalTitle(), l10n->allergyAdditionalSubtitle(), additional);
    column->addSpacing(kBottomRoom);
    column->addStretch(1);
    // The content is made without a parent; setWidget() hands it to the scroll area, which then
    // deletes it.
    setWidget(content);
    applyTheme();
}

bool MyAllergiesTab::event(QEvent* event)
{
    // The colours are looked up through this widget, so a new parent is a reason to look them up
    // again, as a theme change is.
    if (event->type() == ThemeApplier::themeChangeEventType() || event->type() == QEvent::ParentChange)
        applyTheme();
    return QScrollArea::event(event);
}

void MyAllergiesTab::applyTheme()
{
    const AppColors colors = appColors(this);
    for (QLabel* heading : m_headings)
        heading->setStyleSheet(QStringLiteral("font-weight: 700; font-size: 16px; color: %1;").arg(WidgetTheme::css(colors.accent)));
    for (QLabel* subtitle : m_subtitles)
        subtitle->setStyleSheet(QStringLiteral("font-size: 13px; color: %1;").arg(WidgetTheme::css(colors.inkSecondary)));
}

// Takes the whole selection, not a change to it: a tile whose allergen is missing from the list is
// unticked, and an empty list unticks them all. For milk and soy the count is 2.
void MyAllergiesTab::showSelection(const QList<Allergen>& selection)
{
    const auto l10n = contextCatalogue(this);
    m_count->setText(l10n->allergySelectedCount(selection.size()));
    for (const auto& [allergen, tile] : m_tiles)
        tile->setSelected(selection.contains(allergen));
}

AllergenTile* MyAllergiesTab::tile(Allergen allergen) const
{
    // find() leaves the map as it is for an allergen without a tile, where operator[] would add a
    // null entry that showSelection() would then dereference.
    const auto found = m_tiles.find(allergen);
    return found == m_tiles.end() ? nullptr : found->second;
}

} // namespace quillmere

#include "moc_my_allergies_tab.cpp"
