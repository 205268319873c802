/*
 * Fills a sheet with one card per colour theme and turns a click into a choice followed by
 * closing. Each card calls chose with its own theme. An ordinary theme is reported first and the
 * sheet closed after; Custom closes the sheet first and then opens the editor. Since either
 * callback or the closing may end the picker's life, chose works from copies and checks before
 * going on.
 */
#include "ui/screens/settings/theme_picker_sheet.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/app_color_theme.h"
#include "ui/screens/settings/settings_values.h"
#include "ui/screens/settings/theme_card.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/sheet_chrome.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quillmere {

ThemePickerSheet::ThemePickerSheet(AppColorTheme current, std::function<void(AppColorTheme)> choose,
    std::function<void()> openCustom, QWidget* parent)
    : QWidget(parent)
    , m_choose(std::move(choose))
    , m_openCustom(std::move(openCustom))
{
    setObjectName(QStringLiteral("themePickerSheet"));
    const auto l10n = contextCatalogue(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(0);
    column->addWidget(new SheetHandle(0, 0, this));
    auto* heading = new ElidedLabel(l10n->settingsTheme(), TextLook(18, 700), [](const AppColors& c) { return c.ink; }, 1, this);
    heading->setObjectName(QStringLiteral("settingsPickerTitle"));
    auto* headingRow = new QHBoxLayout;
    headingRow->setContentsMargins(16, 16, 16, 16);
    headingRow->addWidget(heading);
    column->addLayout(headingRow);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(16, 0, 16, 0);
    grid->setSpacing(12);
    int index = 0;
    for (const AppColorTheme theme : allAppColorThemes()) {
        // The theme is captured by value, because the loop variable is gone by the time the card
        // is clicked.
        auto* card = new ThemeCard(theme, themeName(*l10n, theme), theme == current, [this, theme] { chose(theme); }, this);
        card->setMinimumHeight(96);
        if (theme == AppColorTheme::custom && !m_openCustom) {
            card->setEnabled(false);
            card->setToolTip(l10n->shellNotAvailableYet());
        }
        // Fills the two columns row by row: the fifth card has index 4 and lands in row 2, column
        // 0.
        grid->addWidget(card, index / 2, index % 2);
        m_cards.push_back(card);
        ++index;
    }
    column->addLayout(grid);
    column->addStretch(1);
}

// Returns null when no card has this theme.
ThemeCard* ThemePickerSheet::card(AppColorTheme theme) const
{
    for (ThemeCard* card : m_cards) {
        if (card->theme() == theme)
            return card;
    }
    return nullptr;
}

void ThemePickerSheet::chose(AppColorTheme theme)
{
    // Looked up while the picker surely exists; it is null when the picker is not inside a sheet,
    // and then nothing is closed.
    AdaptiveSheet* sheet = AdaptiveSheet::of(this);
    // Copied first: closing the sheet deletes this picker.
    if (theme == AppColorTheme::custom) {
        const std::function<void()> openCustom = m_openCustom;
        // Closed before the editor opens, so the editor does not come up over this sheet. m_choose
        // is not called on this path.
        if (sheet)
            sheet->finish();
        if (openCustom)
            openCustom();
        return;
    }
    const std::function<void(AppColorTheme)> choose = m_choose;
    // The callback may lead to the picker being deleted. The sheet pointer is then not to be
    // trusted either, so finish is called only if the picker is still there.
    QPointer<ThemePickerSheet> alive(this);
    if (choose)
        choose(theme);
    if (alive && sheet)
        sheet->finish();
}

AdaptiveSheet* ThemePickerSheet::open(QWidget* context, AppColorTheme current, std::function<void(AppColorTheme)> choose,
    std::function<void()> openCustom)
{
    // The callbacks are copied into both lambdas, so building the picker does not depend on this
    // call's arguments.
    return showAdaptiveSheet(context, [current, choose, openCustom](QWidget* host) {
        return new AdaptiveDraggableSheet({0.7, 0.4, 0.9, false},
            [current, choose, openCustom](QScrollArea* scroller) {
                return new ThemePickerSheet(current, choose, openCustom, scroller);
            },
            host);
    });
}

} // namespace quillmere

#include "moc_theme_picker_sheet.cpp"
