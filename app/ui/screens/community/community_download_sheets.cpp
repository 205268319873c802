/*
 * Asks the user the questions that come before a download, one sheet per question. The three
 * specific functions turn their choices into rows, each carrying an answer value, and hand them to
 * askCommunitySheetRows, which shows the sheet and suspends until it has a result. A tapped row
 * finishes the sheet with its value, and the caller maps that value back to an enum, an id or a
 * bool. Nothing is downloaded or stored here, and the order of the questions is left to the
 * caller.
 */
#include "ui/screens/community/community_download_sheets.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/sheet_answer.h"
#include "ui/widgets/sheet_chrome.h"
#include "ui/widgets/touch_row.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quillmere {

namespace {

QLabel* downloadSheetHeading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("communitySheetTitle"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setBold(true);
    font.setPixelSize(18);
    label->setFont(font);
    label->setContentsMargins(4, 0, 4, 8);
    return label;
}

} // namespace

// The texts and rows are taken by value so that they live in the coroutine's frame: the caller's
// temporaries are gone once this suspends. A null context or a sheet that could not be shown gives
// the same invalid QVariant, which the callers below read as no choice.
QCoro::Task<QVariant> askCommunitySheetRows(QWidget* context, QString objectName, QString title, QString note,
    QList<CommunitySheetRow> rows, QString empty)
{
    if (!context)
        co_return QVariant();
    AdaptiveSheet* sheet = showAdaptiveSheet(context, [&](QWidget* host) {
        auto* content = new QWidget(host);
        content->setObjectName(objectName);
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(16, 0, 16, 16);
        column->setSpacing(4);
        column->addWidget(new SheetHandle(8, 8, content));
        column->addWidget(downloadSheetHeading(title, content));
        const QString muted = appColors(content).inkMuted.name();
        // Blank texts are skipped so they leave no gap. The `empty` sentence is shown whenever it
        // has text, even above rows, so a caller must pass it just when it has no rows, as
        // askCommunityCookbook does.
        for (const QString& line : {note, empty}) {
            if (line.isEmpty())
                continue;
            auto* label = new QLabel(line, content);
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
            label->setContentsMargins(4, 0, 4, 8);
            label->setStyleSheet(QStringLiteral("color: %1;").arg(muted));
            column->addWidget(label);
        }
        auto* scroll = new QScrollArea(content);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto* list = new QWidget(scroll);
        auto* lines = new QVBoxLayout(list);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(0);
        for (const CommunitySheetRow& row : rows) {
            // The answer is copied into the lambda because `row` refers to a list that need not
            // outlive the sheet's tap. The enclosing sheet is looked up from the content at tap
            // time, as it is not yet known while its content is being built.
            auto* touch = new TouchRow({row.icon, row.title, row.subtitle, nullptr, false, false},
                [content, answer = row.answer] {
                    if (AdaptiveSheet* open = AdaptiveSheet::of(content))
                        open->finish(answer);
                },
                list);
            touch->setObjectName(row.objectName);
            lines->addWidget(touch);
        }
        // The scroll area stretches this list to its own height; the stretch takes up the spare
        // room so that a few rows stay together at the top.
        lines->addStretch(1);
        scroll->setWidget(list);
        scroll->setVisible(!rows.isEmpty());
        column->addWidget(scroll, 1);
        return content;
    });
    if (!sheet)
        co_return QVariant();
    auto answer = sheetResult(sheet);
    co_return co_await std::move(answer);
}

QCoro::Task<std::optional<CommunityDownloadDestination>> askCommunityDownloadDestination(QWidget* context,
    QString publicationTitle, int count, bool chosen)
{
    if (!context)
        co_return std::nullopt;
    const auto l10n = contextCatalogue(context);
    // The strings "new" and "existing" are private keys between these rows and the comparisons
    // below, so they must change together. The count is used just for the title of a chosen
    // selection.
    auto asking = askCommunitySheetRows(context, QStringLiteral("communityDestinationSheet"),
        chosen ? l10n->communitySaveRecipeCount(count) : l10n->communityDownloadOptions(), l10n->communitySaveTo(),
        {{QStringLiteral(":/icons/add_circle_outlined.svg"), l10n->communityNewCookbook(), u'"' + publicationTitle + u'"',
             QStringLiteral("new"), QStringLiteral("communityNewCookbookRow")},
            {QStringLiteral(":/icons/menu_book.svg"), l10n->communityExistingCookbook(), l10n->communityAddToExistingCookbook(),
                QStringLiteral("existing"), QStringLiteral("communityExistingCookbookRow")}});
    const QVariant answer = co_await std::move(asking);
    // An invalid QVariant converts to an empty string, which matches neither key, so closing the
    // sheet falls through to nullopt.
    if (answer.toString() == u"new")
        co_return CommunityDownloadDestination::newCookbook;
    if (answer.toString() == u"existing")
        co_return CommunityDownloadDestination::existingCookbook;
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> askCommunityCookbook(QWidget* context, QList<Cookbook> cookbooks)
{
    if (!context)
        co_return std::nullopt;
    const auto l10n = contextCatalogue(context);
    QList<CommunitySheetRow> rows;
    // The id is the answer, not the name, so two cookbooks with the same name remain distinct
    // choices.
    for (const Cookbook& cookbook : cookbooks)
        rows.append({QStringLiteral(":/icons/menu_book.svg"), cookbook.name, {}, cookbook.id, QStringLiteral("communityCookbookRow")});
    auto asking = askCommunitySheetRows(context, QStringLiteral("communityCookbookSheet"), l10n->communityChooseCookbook(), {}, rows,
        cookbooks.isEmpty() ? l10n->communityNoCookbooksYetSaveNew() : QString());
    const QVariant answer = co_await std::move(asking);
    // An empty id is treated like a closed sheet, so a caller that gets a value always has a
    // non-empty one.
    if (!answer.isValid() || answer.toString().isEmpty())
        co_return std::nullopt;
    co_return answer.toString();
}

QCoro::Task<std::optional<bool>> askCommunityImageChoice(QWidget* context, QString sizeLabel, int imageCount)
{
    if (!context)
        co_return std::nullopt;
    const auto l10n = contextCatalogue(context);
    auto asking = askCommunitySheetRows(context, QStringLiteral("communityImageSheet"), l10n->communityDownloadOptions(), {},
        {{QStringLiteral(":/icons/photo_library.svg"), l10n->communityDownloadWithImages(sizeLabel),
             l10n->communityDownloadImagesIncluded(imageCount), QStringLiteral("images"), QStringLiteral("communityWithImagesRow")},
            {QStringLiteral(":/icons/text_snippet_outlined.svg"), l10n->communityDownloadTextOnly(),
                l10n->communityDownloadTextOnlySubtitle(), QStringLiteral("text"), QStringLiteral("communityTextOnlyRow")}});
    const QVariant answer = co_await std::move(asking);
    // Text only is an engaged optional holding false, while a closed sheet is nullopt. Callers
    // must test for a value first and then read it; `if (answer)` alone would be true for both
    // rows.
    if (answer.toString() == u"images")
        co_return true;
    if (answer.toString() == u"text")
        co_return false;
    co_return std::nullopt;
}

} // namespace quillmere
