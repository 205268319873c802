/*
 * Asks in a sheet which cookbook a community recipe should be saved to and gives the chosen id
 * back to the awaiting caller. A tap on a row finishes the sheet with that cookbook's id, the id
 * travels through the sheet's result, and the coroutine resumes with it; closing without a choice
 * yields nothing. Without cookbooks the sheet shows either a note or a row that leads to the
 * cookbooks page, as the caller decides. The list is passed in, and currentCookbooks reads it from
 * the provider as it stands at that moment.
 */
#include "ui/screens/community/community_save_picker.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/cookbook_providers.h"
#include "router/app_router.h"
#include "router/navigator_scope.h"
#include "router/route_table.h"
#include "theme/theme_context.h"
#include "ui/screens/home/cookbook_cover_picture.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/painted_button.h"
#include "ui/widgets/plain_text.h"
#include "ui/widgets/sheet_answer.h"
#include "ui/widgets/sheet_chrome.h"
#include "ui/widgets/touch_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kCover = 40;
// Twice the drawn size, which leaves enough pixels for a screen with a ratio of 2.
constexpr int kCoverDecodeHeight = 80;

// One cookbook of the picker: its cover and its name; the whole row is the target.
class CookbookChoiceRow final : public PaintedButton {
public:
    CookbookChoiceRow(AppContext& app, const Cookbook& cookbook, std::function<void()> action, QWidget* parent)
        : PaintedButton(std::move(action), parent)
    {
        setObjectName(QStringLiteral("communityCookbookRow"));
        setAccessibleName(cookbook.name);
        // Equals the cover's 40 plus the margins of 8 above and below.
        setMinimumHeight(56);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 8, 16, 8);
        row->setSpacing(16);
        QWidget* cover = makeCookbookCoverPicture(app, cookbook, kCoverDecodeHeight, 8, this);
        cover->setFixedSize(kCover, kCover);
        // Cover and name let the mouse through to the row; otherwise they would take presses and
        // hover meant for the button.
        cover->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(cover);
        QLabel* name = plainTextLabel(cookbook.name, 15, QFont::Normal, appColors(this).ink, this);
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(name, 1);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // At rest nothing is painted, so the sheet's own colour shows through.
        if (!isHovered() && !isDown() && !hasFocus())
            return;
        QPainter painter(this);
        QColor fill = appColors(this).ink;
        // A pressed row is usually hovered as well, so the pressed state is tested first and gets
        // the stronger tint.
        fill.setAlphaF(isDown() ? 0.10f : 0.05f);
        painter.fillRect(rect(), fill);
    }
};

} // namespace

// Gives a copy of the list as it is now, without waiting for it. An empty result can mean no
// cookbooks, a list that has not arrived or a failed load.
QList<Cookbook> currentCookbooks(AppContext& context)
{
    const AsyncValue<QList<Cookbook>>& value = context.cookbooks().cookbooks().value();
    const QList<Cookbook>* list = value.valueOrNull();
    // An error wins even when a list is still held, so an older list is not offered after a failed
    // load.
    if (!list || value.hasError())
        return {};
    return *list;
}

// Title and cookbooks are taken by value, so they live in the coroutine's frame and stay valid
// while it waits for the answer.
QCoro::Task<std::optional<QString>> askCommunityCookbook(QWidget* context, AppContext& app, QString title,
    QList<Cookbook> cookbooks, CommunitySaveEmpty empty)
{
    if (!context)
        co_return std::nullopt;
    const auto l10n = contextCatalogue(context);
    // Looked up now and copied into the row's action, which therefore needs nothing from the
    // context widget when it is tapped later.
    const std::optional<Navigator> navigator = Navigator::of(context);
    AdaptiveSheetOptions options;
    options.backgroundColor = [&] {
        const std::optional<ThemeData> theme = themeOf(context);
        return theme && theme->colorScheme.surfaceContainerLow.isValid() ? std::optional<QColor>(theme->colorScheme.surfaceContainerLow)
                                                                          : std::nullopt;
    }();
    options.isScrollControlled = false;
    AdaptiveSheet* sheet = showAdaptiveSheet(context, [&](QWidget* host) {
        auto* content = new QWidget(host);
        content->setObjectName(QStringLiteral("communitySavePicker"));
        // At most 70 % of the window: in one 800 high the content stops at 560, and longer lists
        // scroll inside it.
        if (const QWidget* window = context->window())
            content->setMaximumHeight(int(window->height() * 0.7));
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 16);
        column->setSpacing(0);
        column->addWidget(new SheetHandle(8, 0, content));
        QLabel* heading = plainTextLabel(l10n->communitySaveRecipeTo(title), 16, QFont::Bold, appColors(content).ink, content);
        heading->setObjectName(QStringLiteral("communitySavePickerTitle"));
        heading->setWordWrap(true);
        auto* headingRow = new QHBoxLayout;
        headingRow->setContentsMargins(16, 16, 16, 16);
        headingRow->addWidget(heading);
        column->addLayout(headingRow);
        // This branch returns its content without a list; the only thing left to choose is which
        // of the two rows stands in for it.
        if (cookbooks.isEmpty()) {
            if (empty == CommunitySaveEmpty::note) {
                auto* note = new TouchRow({QStringLiteral(":/icons/info_outlined.svg"), l10n->communityNoCookbooksYetCreate(),
                                              l10n->communityCreateCookbookFirst()},
                    nullptr, content);
                note->setObjectName(QStringLiteral("communitySaveNoCookbooks"));
                column->addWidget(note);
            } else {
                auto* create = new TouchRow({QStringLiteral(":/icons/add.svg"), l10n->communityNewCookbook(),
                                                l10n->communityCreateCookbookFirstToSave()},
                    [content, navigator] {
                        // The sheet is closed before the page is pushed, and with no id, so the
                        // waiting caller gets no cookbook and saves nothing.
                        if (AdaptiveSheet* open = AdaptiveSheet::of(content))
                            open->finish();
                        if (navigator && navigator->router)
                            navigator->router->push(routeLocation(Route::Cookbooks));
                    },
                    content);
                create->setObjectName(QStringLiteral("communitySaveNewCookbook"));
                column->addWidget(create);
            }
            return content;
        }
        auto* scroll = new QScrollArea(content);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The rows lie on the sheet's own colour.
        scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
        auto* list = new QWidget(scroll);
        list->setAutoFillBackground(false);
        auto* rows = new QVBoxLayout(list);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(0);
        for (const Cookbook& cookbook : cookbooks) {
            // The id is copied into the action, as the loop's reference is gone by the time of a
            // tap. The content pointer is fine there, because the row sits inside that content.
            rows->addWidget(new CookbookChoiceRow(app, cookbook,
                [content, id = cookbook.id] {
                    if (AdaptiveSheet* open = AdaptiveSheet::of(content))
                        open->finish(id);
                },
                list));
        }
        // The scroll area takes ownership of the list. Its layout and rows are in place before
        // this call, as QScrollArea expects.
        scroll->setWidget(list);
        scroll->viewport()->setAutoFillBackground(false);
        // As tall as its rows, scrolling within the sheet's height.
        list->adjustSize();
        // Short lists show in full and long ones keep room for six rows: three rows of 56 ask for
        // 168, ten would ask for 560 but are held to 336.
        scroll->setMinimumHeight(std::min(list->sizeHint().height(), 56 * 6));
        column->addWidget(scroll, 1);
        return content;
    }, options);
    // No sheet could be shown, so there is no answer to wait for.
    if (!sheet)
        co_return std::nullopt;
    auto answer = sheetResult(sheet);
    // The coroutine is suspended here until the sheet closes. Nothing after this line uses the
    // context widget or the sheet, so either may be gone by then.
    const QVariant chosen = co_await std::move(answer);
    // A sheet closed without an id and an empty id both count as no choice.
    if (!chosen.isValid() || chosen.toString().isEmpty())
        co_return std::nullopt;
    co_return chosen.toString();
}

} // namespace quillmere
