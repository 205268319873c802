/*
 * Builds the sheet content that offers two cards, writing a recipe by hand or importing one, and
 * runs the chosen path. showNewRecipeDialog() looks up the opener's navigator and wraps the import
 * opener before the sheet exists, then hands both to the widget. Each card's callback takes what
 * it needs out of the members, finishes the sheet, and only then navigates or opens the import.
 * The coroutine itself just waits for the sheet's result.
 */
#include "ui/widgets/new_recipe_dialog/new_recipe_chooser.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "router/navigator_scope.h"
#include "router/route_table.h"
#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_context_scope.h"
#include "ui/widgets/new_recipe_dialog/option_card.h"
#include "ui/widgets/sheet_answer.h"
#include "ui/widgets/sheet_chrome.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace quillmere {

NewRecipeChooser::NewRecipeChooser(QString cookbookId, std::optional<Navigator> navigator, QWidget* parent,
    std::function<void()> openImport)
    : QWidget(parent), m_cookbookId(std::move(cookbookId)), m_navigator(std::move(navigator)),
      m_openImport(std::move(openImport))
{
    const auto l10n = contextCatalogue(parent);
    const AppColors colors = appColors(this);
    const std::optional<ThemeData> theme = themeOf(this);
    const QColor primary = theme ? theme->colorScheme.primary : colors.accent;
    QColor accent = theme ? theme->colorScheme.tertiary : QColor();
    // The two cards should differ in colour, so a tertiary that is invalid or equal to primary
    // gives way to secondary. Without a theme the accent starts as an invalid QColor, so this
    // branch runs and picks inkSecondary.
    if (!accent.isValid() || accent == primary)
        accent = theme ? theme->colorScheme.secondary : colors.inkSecondary;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 0, 24, 24);
    column->setSpacing(8);
    column->addWidget(new SheetHandle(8, 8, this));
    auto* title = new QLabel(l10n->recipeAdd(), this);
    title->setTextFormat(Qt::PlainText);
    QFont titleFont = title->font();
    titleFont.setPixelSize(22);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setStyleSheet(QStringLiteral("color: %1;").arg(colors.ink.name(QColor::HexArgb)));
    column->addWidget(title);
    auto* line = new QLabel(l10n->importChooseMethod(), this);
    line->setTextFormat(Qt::PlainText);
    line->setWordWrap(true);
    line->setStyleSheet(QStringLiteral("color: %1;").arg(colors.inkSecondary.name(QColor::HexArgb)));
    column->addWidget(line);
    column->addSpacing(12);

    auto* cards = new QHBoxLayout;
    cards->setSpacing(12);
    m_create = new OptionCard({QStringLiteral(":/icons/edit_note.svg"), l10n->actionCreate(),
                                  l10n->importCreateSubtitle(), primary},
        [this] { create(); }, this);
    m_import = new OptionCard({QStringLiteral(":/icons/download_outlined.svg"), l10n->importTitle(),
                                  l10n->importSubtitle(), accent},
        [this] { importRecipe(); }, this);
    // An empty function is how showNewRecipeDialog() signals that import cannot run. The card
    // stays in the row, and its own guard keeps a click or key from reaching importRecipe().
    if (!m_openImport)
        m_import->setUnavailable(l10n->shellNotAvailableYet());
    cards->addWidget(m_create, 1);
    cards->addWidget(m_import, 1);
    column->addLayout(cards);
}

void NewRecipeChooser::create()
{
    // Navigator and location go into locals while the widget is still in place: the fallback
    // lookup starts from this widget, and the sheet owns it, so nothing after finish() should
    // depend on members.
    const std::optional<Navigator> navigator = m_navigator ? m_navigator : Navigator::of(this);
    const QString location = routeLocation(Route::NewRecipe, {m_cookbookId});
    // Closed first, so that going back from the editor does not show the chooser again.
    if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
        sheet->finish(true);
    if (navigator && navigator->router)
        navigator->router->push(location);
}

void NewRecipeChooser::importRecipe()
{
    // Copied to the stack so that the call at the end does not depend on this widget once its
    // owning sheet has finished.
    const std::function<void()> open = m_openImport;
    // Closed first: the import sheet takes the chooser's place.
    if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
        sheet->finish(true);
    if (open)
        open();
}

QCoro::Task<void> showNewRecipeDialog(QWidget* context, QString cookbookId, ImportOpener openImport)
{
    const std::optional<Navigator> navigator = Navigator::of(context);
    std::function<void()> importHere;
    if (openImport && AppContextScope::of(context)) {
        // The opener is held through a QPointer because the card may be chosen much later; if that
        // widget has been destroyed by then, the call does nothing. The id and the function are
        // captured by value, so the lambda does not lean on this coroutine's frame.
        importHere = [opener = QPointer<QWidget>(context), cookbookId, openImport] {
            if (opener)
                openImport(opener, cookbookId);
        };
    }
    AdaptiveSheet* sheet = showAdaptiveSheet(context, [cookbookId, navigator, importHere](QWidget* host) {
        return new NewRecipeChooser(cookbookId, navigator, host, importHere);
    });
    // The result is dropped: both cards finish with true, and the caller learns only that the
    // chooser has closed.
    co_await sheetResult(sheet);
}

} // namespace quillmere

#include "moc_new_recipe_chooser.cpp"
