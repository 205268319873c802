/*
 * Builds the list of entries for a command palette, each with its texts, an icon and a closure to
 * run. Destinations come first, then actions, in the order they are appended. The closures hold
 * the shell commands by reference, so that object must outlive the returned items. Texts are
 * resolved while the list is built, so a change of language needs a new list.
 */
#include "ui/shell/palette_commands.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "router/route_table.h"
#include "ui/shell/shell_commands.h"
#include "ui/shell/shell_icons.h"
#include "ui/shell/shell_labels.h"
#include "ui/widgets/keycap.h"

#include <QPointer>
#include <QWidget>

namespace quillmere {

QList<PaletteItem> paletteCommands(const QWidget* window, ShellCommands& commands, std::function<void()> close)
{
    const auto l10n = contextCatalogue(window);
    auto key = [window](const char* text) { return shortcutLabel(window, QString::fromLatin1(text)); };
    // Wraps a step so that the palette is closed before the step runs. Both functions are copied
    // into the returned closure, because it runs long after these locals are gone. Neither is
    // checked, so close must not be empty.
    auto then = [close](std::function<void()> step) {
        return [close, step] {
            close();
            step();
        };
    };
    QList<PaletteItem> items;
    QList<ShellDestination> places = numberedShellDestinations();
    // Appended after the numbered destinations, so these two end the go-to section.
    places << ShellDestination::Settings << ShellDestination::Help;
    for (ShellDestination destination : places) {
        const auto& info = destinationInfo(destination);
        PaletteItem item;
        item.icon = destinationIcon(destination, false);
        item.title = destinationLabel(window, destination);
        // The shortcut label is optional; the test guards the dereference, and a destination
        // without one gets an empty string.
        item.shortcut = info.shortcutLabel ? shortcutLabel(window, *info.shortcutLabel) : QString();
        item.section = PaletteSection::GoTo;
        // The destination is captured by value since the loop variable is gone by the time the
        // item is run.
        item.action = then([&commands, destination] { commands.goTo(destination); });
        items << item;
    }
    // Appends one entry to the actions section, so the order of the calls below is the order of
    // the list. Title and subtitle come from the catalogue, but the keywords are fixed English
    // words that stay the same in every language. The returned pointer refers into the list and
    // holds only until the next append, which may move the items.
    auto action = [&](const QString& icon, const QString& title, const QString& subtitle, const QString& shortcut,
                      const char* keywords, std::function<void()> run) {
        PaletteItem item;
        item.icon = icon;
        item.title = title;
        item.subtitle = subtitle;
        item.shortcut = shortcut;
        item.section = PaletteSection::Actions;
        item.keywords = QString::fromLatin1(keywords);
        item.action = std::move(run);
        items << item;
        return &items.last();
    };
    // The theme entry is the one action that needs the window when it runs, not just while the
    // list is built. The guarded pointer turns null if the window is destroyed first; the palette
    // is then still closed, but the theme is left alone.
    QPointer<const QWidget> from(window);
    action(QStringLiteral(":/icons/add.svg"), l10n->shortcutNewRecipe(), {}, key("N"), "",
        then([&commands] { commands.newRecipe(); }));
    action(QStringLiteral(":/icons/download_outlined.svg"), l10n->importRecipe(), l10n->paletteImportSubtitle(), {},
        "url link photo file paste", then([&commands] { commands.importRecipe(); }));
    action(QStringLiteral(":/icons/auto_awesome.svg"), l10n->paletteImportFromAssistant(), {}, {},
        "ai assistant chatgpt json prompt", then([&commands] { commands.importFromAssistant(); }));
    action(QStringLiteral(":/icons/qr_code_scanner_outlined.svg"), l10n->isbnAddFromBarcode(),
        l10n->isbnAddFromBarcodeSubtitle(), {}, "isbn book cookbook barcode scan printed",
        then([&commands] { commands.push(routeLocation(Route::CookbookAddBook)); }));
    action(QStringLiteral(":/icons/group_add_outlined.svg"), l10n->joinLinkMenuLabel(), l10n->joinLinkMenuSubtitle(), {},
        "invite share code join list cookbook family paste", then([&commands] { commands.joinWithLink(); }));
    action(QStringLiteral(":/icons/manage_search_outlined.svg"), l10n->paletteAdvancedSearch(), {}, key("F"),
        "find filter ingredient", then([&commands] { commands.openSearch(); }));
    action(QStringLiteral(":/icons/brightness_6_outlined.svg"), l10n->paletteToggleTheme(), {}, {},
        "dark light mode appearance", then([&commands, from] {
            if (from)
                commands.toggleTheme(from);
        }));
    action(QStringLiteral(":/icons/palette_outlined.svg"), l10n->paletteAppearance(), {}, {}, "theme colors palette",
        then([&commands] { commands.push(routeLocation(Route::Appearance)); }));
    action(QStringLiteral(":/icons/view_sidebar_outlined.svg"), l10n->shortcutToggleSidebar(), {}, key("B"), "",
        then([&commands] { commands.toggleSidebar(); }));
    // The toggle closes the palette itself.
    action(QStringLiteral(":/icons/keyboard.svg"), l10n->shortcutsTitle(), {}, key("/"), "keys hotkeys",
        [&commands] { commands.toggleShortcutsCheatSheet(); });
    action(QStringLiteral(":/icons/swap_horiz.svg"), l10n->transferTitle(), {}, {}, "move device export",
        then([&commands] { commands.push(routeLocation(Route::Transfer)); }));
    action(QStringLiteral(":/icons/auto_stories_outlined.svg"), l10n->importGuides(), {}, {}, "help import",
        then([&commands] { commands.go(routeLocation(Route::ImportGuides)); }));
    return items;
}

QString paletteSectionLabel(const QObject* context, PaletteSection section)
{
    const auto l10n = contextCatalogue(context);
    // The search section has no heading and falls through to the empty string at the end. It is
    // listed by name instead of under a default, so the compiler can warn when a new section is
    // added and not handled here.
    switch (section) {
    case PaletteSection::Recent: return l10n->paletteSectionRecent();
    case PaletteSection::GoTo: return l10n->paletteSectionGoTo();
    case PaletteSection::Actions: return l10n->paletteSectionActions();
    case PaletteSection::Recipes: return l10n->paletteSectionRecipes();
    case PaletteSection::Search: break;
    }
    return {};
}

} // namespace quillmere
