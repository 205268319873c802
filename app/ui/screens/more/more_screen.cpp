/*
 * Builds the page of "/more" once in the constructor as a centred scrolling column of grouped
 * rows, and afterwards changes nothing but the count pills. Taps are closures that push a route,
 * open a dialog or run the shell's invite action, and they look up what they need when the tap
 * comes. The three library rows have empty slots, which refreshCounts() fills whenever a watched
 * provider changes. The slots, the shown counts and the LibraryRow enum share one index order, so
 * a change to one has to be made in the others.
 */
#include "ui/screens/more/more_screen.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/cookbook_providers.h"
#include "providers/database_providers.h"
#include "router/navigator_scope.h"
#include "router/route_table.h"
#include "ui/screens/import/import_recipe_sheet.h"
#include "ui/screens/more/more_profile_header.h"
#include "ui/shell/app_shell.h"
#include "ui/shell/desktop_sidebar.h"
#include "ui/widgets/centred_scroll_column.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/join_link_dialog.h"
#include "ui/widgets/row_count.h"
#include "ui/widgets/touch_group.h"
#include "ui/widgets/touch_group_label.h"
#include "ui/widgets/touch_row.h"
#include "utils/app_version.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// Nothing when the provider has no value at the moment, which keeps "not known" apart from an
// empty list.
template <typename T>
std::optional<int> sizeOf(const AsyncValue<QList<T>>& value)
{
    const QList<T>* list = value.valueOrNull();
    return list ? std::optional<int>(int(list->size())) : std::nullopt;
}

// The overload for providers that deliver a finished number instead of a list; a missing value is
// again nothing, not 0.
std::optional<int> sizeOf(const AsyncValue<qint64>& value)
{
    const qint64* count = value.valueOrNull();
    return count ? std::optional<int>(int(*count)) : std::nullopt;
}

} // namespace

// The rows are made in page order, since m_rows is filled as they are created and rows() promises
// that order. The watches come last because refreshCounts() writes into the slots made here.
MoreScreen::MoreScreen(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("moreScreen"));
    const auto l10n = contextCatalogue(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* body = new CentredScrollColumn(760, QMargins(0, 8, 0, 48), this);
    layout->addWidget(body);
    QWidget* column = body->columnWidget();
    QVBoxLayout* list = body->column();

    m_profile = new MoreProfileHeader(m_context, column);
    list->addWidget(m_profile);
    const QMargins sides(16, 0, 16, 0);
    // Captures locals by reference, which holds because it is called only while the constructor
    // runs.
    const auto addGroup = [list, column, &sides](const QString& label, const std::vector<QWidget*>& rows) {
        list->addWidget(new TouchGroupLabel(label, column));
        list->addWidget(new TouchGroup(rows, sides, column));
    };

    std::vector<QWidget*> library;
    const QString icons[] = {QStringLiteral(":/icons/restaurant_outlined.svg"), QStringLiteral(":/icons/favorite_outlined.svg"),
        QStringLiteral(":/icons/menu_book.svg")};
    const QString titles[] = {l10n->sidebarAllRecipes(), l10n->favoritesTitle(), l10n->navCookbooks()};
    const Route routes[] = {Route::RecipeList, Route::FavoriteRecipes, Route::Cookbooks};
    // These rows do not go through addRow() because each needs a slot for its pill. Index i picks
    // the icon, title, route and slot together: i = 1 is the favourites row and
    // LibraryRow::Favorites.
    for (int i = 0; i < 3; ++i) {
        auto* slot = new QWidget;
        m_countSlots[i] = new QHBoxLayout(slot);
        m_countSlots[i]->setContentsMargins(0, 0, 0, 0);
        // Copied out of the array so that the tap closure holds its own value; the array is gone
        // once the constructor returns.
        const Route route = routes[i];
        auto* row = new TouchRow({icons[i], titles[i], QString(), slot, true}, [this, route] { push(routeLocation(route)); });
        library.push_back(row);
        m_rows.push_back(row);
    }
    addGroup(l10n->sidebarLibrary(), library);

    std::vector<QWidget*> add;
    // The selected cookbook is read at the tap, so the import goes to the one selected then. No
    // selection and an empty id both fall back to "starter". The chevron flag is false here, as on
    // the other rows that do not push a page.
    addRow(add, QStringLiteral(":/icons/download_outlined.svg"), l10n->importRecipe(), l10n->menuImportSubtitle(), false, [this] {
        const std::optional<QString> selected = m_context.cookbooks().selectedCookbookId().value();
        showImportDialog(this, selected && !selected->isEmpty() ? *selected : QStringLiteral("starter"));
    });
    addRow(add, QStringLiteral(":/icons/qr_code_scanner_outlined.svg"), l10n->isbnAddFromBarcode(), l10n->isbnAddFromBarcodeSubtitle(),
        true, [this] { push(routeLocation(Route::CookbookAddBook)); });
    addRow(add, QStringLiteral(":/icons/lightbulb_outlined.svg"), l10n->importGuides(), l10n->menuDrawerImportSubtitle(), true,
        [this] { push(routeLocation(Route::ImportGuides)); });
    addRow(add, QStringLiteral(":/icons/swap_horiz.svg"), l10n->transferTitle(), l10n->menuDrawerTransferSubtitle(), true,
        [this] { push(routeLocation(Route::Transfer)); });
    addGroup(l10n->moreAddRecipes(), add);

    std::vector<QWidget*> sharing;
    addRow(sharing, QStringLiteral(":/icons/group_add_outlined.svg"), l10n->joinLinkMenuLabel(), l10n->joinLinkMenuSubtitle(), false,
        [this] { showJoinWithLinkDialog(this); });
    addRow(sharing, QStringLiteral(":/icons/family_restroom_outlined.svg"), l10n->familySharing(), l10n->familyManage(), true,
        [this] { push(routeLocation(Route::Family)); });
    addRow(sharing, QStringLiteral(":/icons/share_outlined.svg"), l10n->inviteFriends(), QString(), false, [this] {
        // The shell owns the one share of the recommendation, with its outcome toast.
        if (AppShell* shell = AppShell::of(this); shell && shell->sidebar() && shell->sidebar()->actions().inviteFriends)
            shell->sidebar()->actions().inviteFriends();
    });
    addGroup(l10n->moreSharing(), sharing);

    std::vector<QWidget*> app;
    addRow(app, QStringLiteral(":/icons/settings_outlined.svg"), l10n->settingsTitle(), l10n->menuDrawerSettingsSubtitle(), true,
        [this] { push(routeLocation(Route::Settings)); });
    addRow(app, QStringLiteral(":/icons/help_outlined.svg"), l10n->menuHelpSupport(), QString(), true,
        [this] { push(routeLocation(Route::Help)); });
    addGroup(l10n->menuDrawerApp(), app);

    // The version line sits below the last group, and the stretch after it takes up spare height
    // so the rows stay at the top of a tall window.
    list->addSpacing(24);
    m_version = new ElidedLabel(l10n->menuAppVersion(appVersion()), TextLook(12, 400), [](const AppColors& c) { return c.inkMuted; },
        1, column);
    m_version->setAlignment(Qt::AlignHCenter);
    list->addWidget(m_version);
    list->addStretch(1);

    CookbookProviders& cookbooks = m_context.cookbooks();
    // Takes whatever type a provider hands over and ignores it, because refreshCounts() reads the
    // three values again itself.
    const auto onChange = [this](const auto&) { refreshCounts(); };
    watch(cookbooks.recipeCountInSelectedCookbook(), this, onChange);
    watch(m_context.database().favoriteCount(), this, onChange);
    watch(cookbooks.cookbooks(), this, onChange);
    // Fills the pills for values that are already known when the page is made.
    refreshCounts();
}

// The row goes into two lists: the group, which decides the card it appears in, and m_rows, which
// rowTitled() searches. A non-empty reason in unavailable disables the row and becomes its
// tooltip.
TouchRow* MoreScreen::addRow(std::vector<QWidget*>& group, const QString& icon, const QString& title, const QString& subtitle,
    bool chevron, std::function<void()> action, const QString& unavailable)
{
    auto* row = new TouchRow({icon, title, subtitle, nullptr, chevron}, std::move(action));
    if (!unavailable.isEmpty()) {
        row->setEnabled(false);
        row->setToolTip(unavailable);
    }
    group.push_back(row);
    m_rows.push_back(row);
    return row;
}

// Compares the whole accessible name, case included. The first match in page order wins, and null
// means no row has that title.
TouchRow* MoreScreen::rowTitled(const QString& title) const
{
    for (TouchRow* row : m_rows) {
        if (row->accessibleName() == title)
            return row;
    }
    return nullptr;
}

// The enum value is the index into m_counts. What comes back is what the pill shows, so a library
// count of 0 gives nothing here.
std::optional<int> MoreScreen::count(LibraryRow row) const
{
    return m_counts[row];
}

QString MoreScreen::versionText() const
{
    return m_version->text();
}

// Reads the three values afresh and rebuilds just the slots whose shown number differs. With 12
// recipes, 0 favourites and cookbooks unknown, the first slot gets a pill of 12 and the others
// stay empty.
void MoreScreen::refreshCounts()
{
    // The order must be that of LibraryRow, since i also selects the slot below.
    const std::optional<int> counts[] = {sizeOf(m_context.cookbooks().recipeCountInSelectedCookbook().value()),
        sizeOf(m_context.database().favoriteCount().value()), sizeOf(m_context.cookbooks().cookbooks().value())};
    for (int i = 0; i < 3; ++i) {
        // A known count of 0 shows no pill, as an unknown one does.
        const std::optional<int> shown = counts[i] && *counts[i] > 0 ? counts[i] : std::nullopt;
        // Two empty optionals compare equal, so a change from unknown to 0 leaves the row
        // untouched.
        if (shown == m_counts[i])
            continue;
        m_counts[i] = shown;
        // takeAt() hands the item over to the caller and does not delete the widget in it, so both
        // are deleted here, the widget first because it is reached through the item.
        while (QLayoutItem* item = m_countSlots[i]->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        if (shown)
            m_countSlots[i]->addWidget(new RowCount(*shown));
    }
}

// The navigator is looked up at the tap from the widget's place in the tree. Without a router the
// tap does nothing.
void MoreScreen::push(const QString& location)
{
    if (const std::optional<Navigator> navigator = Navigator::of(this); navigator && navigator->router)
        navigator->router->push(location);
}

} // namespace quillmere

#include "moc_more_screen.cpp"
