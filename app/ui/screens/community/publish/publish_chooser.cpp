/*
 * Offers the two ways to publish and leads each one to its wizard. showPublishChooser() builds a
 * sheet with two painted entries; the cookbook entry opens its wizard directly, while the recipe
 * entry first goes through showSingleRecipePicker(), which waits for the library and then opens a
 * second sheet. Each step closes its own sheet before the next screen opens. The feed is held
 * through a QPointer and tested before each use after a wait or a click, whereas the application
 * context is held by reference and must outlive the sheets and the pending read.
 */
#include "ui/screens/community/publish/publish_chooser.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/screens/community/publish/publish_openers.h"
#include "ui/screens/community/publish/single_recipe_picker.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/clickable.h"

#include <QCoroSignal>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace quillmere {

namespace publish_chooser_parts {

// One entry of the chooser: an icon, a title and a subtitle.
Clickable* chooserEntry(const QString& icon, const QString& title, const QString& subtitle, std::function<void()> action,
    QWidget* parent)
{
    // The painting closure reads colours and font from the parent at each paint, so a theme change
    // shows at the next repaint without rebuilding the entry. It keeps the parent as a raw
    // pointer, so the entry must not outlive it.
    auto* entry = new Clickable(
        [icon, title, subtitle, parent](QPainter& painter, const QRect& rect, bool highlighted) {
            const AppColors colors = appColors(parent);
            painter.setRenderHint(QPainter::Antialiasing);
            if (highlighted) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(colors.surfaceHigh);
                painter.drawRoundedRect(rect.adjusted(4, 2, -4, -2), 12, 12);
            }
            const QRect iconBox(rect.left() + 20, rect.center().y() - 14, 28, 28);
            painter.drawPixmap(iconBox, AppIcons::pixmap(icon, 28, colors.accent, parent->devicePixelRatioF()));
            // With a rect that starts at x 0 the icon covers x 20 to 47 and the text starts at 63.
            // An entry 320 wide then gives the text 241, which leaves 16 free at the right.
            const int left = iconBox.right() + 16;
            QFont bold = parent->font();
            bold.setPixelSize(15);
            bold.setWeight(QFont::DemiBold);
            painter.setFont(bold);
            painter.setPen(colors.ink);
            painter.drawText(QRect(left, rect.top() + 12, rect.width() - left - 16, 22), Qt::AlignLeft | Qt::AlignVCenter, title);
            QFont small = parent->font();
            small.setPixelSize(13);
            painter.setFont(small);
            painter.setPen(colors.inkMuted);
            painter.drawText(QRect(left, rect.top() + 36, rect.width() - left - 16, 20), Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetrics(small).elidedText(subtitle, Qt::ElideRight, rect.width() - left - 16));
        },
        std::move(action), title, parent);
    entry->setFixedHeight(68);
    entry->setCursor(Qt::PointingHandCursor);
    return entry;
}

// The library's first answer; an empty list when it cannot be read.
QCoro::Task<QList<Recipe>> firstLibraryAnswer(LiveQuery<QList<Recipe>>& library)
{
    // The query is reached through a QPointer because it may be destroyed while this coroutine is
    // suspended; each pass of the loop checks it again before touching it.
    QPointer<LiveQuery<QList<Recipe>>> query(&library);
    // A change signal does not have to bring an answer, so the state is tested again after each
    // one. A query that already holds a value or an error skips the wait.
    while (query && !query->value().hasValue() && !query->value().hasError())
        co_await qCoro(query.data(), &ChangeNotifier::changed);
    // An error and a vanished query end the same way, so the caller sees an empty library and not
    // a failure.
    if (!query || !query->value().hasValue())
        co_return QList<Recipe>();
    co_return *query->value().valueOrNull();
}

} // namespace publish_chooser_parts

using namespace publish_chooser_parts;

void showPublishChooser(QWidget* feed, AppContext& app, std::function<void()> reloadFeed)
{
    // The sheet's actions run later, when the feed may be gone; they test this guard and then do
    // nothing beyond closing the sheet.
    const QPointer<QWidget> guard(feed);
    showAdaptiveSheet(feed, [guard, &app, reloadFeed](QWidget* host) -> QWidget* {
        const auto l10n = contextCatalogue(host);
        auto* content = new QWidget(host);
        content->setObjectName(QStringLiteral("publishChooser"));
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(8, 16, 8, 16);
        column->setSpacing(4);
        // The sheet is looked up at the click, not here, because the content is still being built
        // and has not been handed to the sheet yet.
        const auto closeSheet = [content] {
            if (AdaptiveSheet* sheet = AdaptiveSheet::of(content))
                sheet->finish();
        };
        Clickable* cookbook = chooserEntry(QStringLiteral(":/icons/menu_book.svg"), l10n->communityPublishCookbookOption(),
            l10n->communityPublishCookbookOptionSub(),
            [guard, reloadFeed, closeSheet] {
                // Closing comes first so that the wizard does not open with the chooser still in
                // front of the feed.
                closeSheet();
                if (guard)
                    openPublishCookbookWizard(guard, reloadFeed);
            },
            content);
        cookbook->setObjectName(QStringLiteral("publishChooserCookbook"));
        column->addWidget(cookbook);
        Clickable* recipe = chooserEntry(QStringLiteral(":/icons/restaurant_menu.svg"), l10n->communityPublishSingleRecipeOption(),
            l10n->communityPublishSingleRecipeOptionSub(),
            [guard, &app, reloadFeed, closeSheet] {
                // The picker's task is not awaited: it reads the library after this sheet has been
                // told to finish, so it relies on the feed and not on anything inside the sheet.
                closeSheet();
                if (guard)
                    showSingleRecipePicker(guard, app, reloadFeed);
            },
            content);
        recipe->setObjectName(QStringLiteral("publishChooserRecipe"));
        column->addWidget(recipe);
        return content;
    });
}

// The feed and the callback are taken by value so that they survive the wait for the library,
// which can last longer than the caller.
QCoro::Task<void> showSingleRecipePicker(QPointer<QWidget> feed, AppContext& app, std::function<void()> reloadFeed)
{
    auto reading = firstLibraryAnswer(app.database().allRecipes());
    QList<Recipe> recipes = co_await std::move(reading);
    // If the feed disappeared while the library was being read, there is nothing to show the sheet
    // over and the answer is dropped.
    if (!feed)
        co_return;
    AdaptiveSheetOptions options;
    options.isScrollControlled = true;
    // Seven tenths of the window: 1000 high gives a limit of 700, 600 high gives 420.
    const int height = feed->window() ? feed->window()->height() * 7 / 10 : 600;
    options.desktopMaxHeight = height;
    showAdaptiveSheet(feed,
        [feed, &app, recipes, reloadFeed, height](QWidget* host) -> QWidget* {
            auto* picker = new SingleRecipePicker(app, recipes,
                [feed, &app, reloadFeed, host](const QString& recipeId) {
                    // The picker's sheet is finished before the feed is tested, so it closes even
                    // when the feed no longer exists and no wizard can open.
                    if (AdaptiveSheet* sheet = AdaptiveSheet::of(host))
                        sheet->finish();
                    if (feed)
                        openPublishRecipeWizard(feed, app, recipeId, reloadFeed);
                },
                host);
            // The minimum is capped at 560 but never exceeds the sheet's limit: a limit of 700
            // gives 560, a limit of 420 gives 420.
            picker->setMinimumHeight(std::min(height, 560));
            return picker;
        },
        options);
}

} // namespace quillmere
