/*
 * Builds a sheet with one row per cookbook and suspends until it closes. A tapped row finishes the
 * sheet with its cookbook's id, which comes back through sheetResult and becomes the optional
 * answer. A null context, a sheet that was not opened and an empty result all answer nullopt.
 */
#include "ui/screens/share/save_to_cookbook_sheet.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/sheet_answer.h"
#include "ui/widgets/sheet_chrome.h"
#include "ui/widgets/touch_row.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quillmere {

QCoro::Task<std::optional<QString>> askCookbookForSharedRecipe(QWidget* context, QString title, QList<Cookbook> cookbooks)
{
    if (!context)
        co_return std::nullopt;
    const auto l10n = contextCatalogue(context);
    const QString heading = l10n->communitySaveRecipeTo(title);
    // The captures by reference point at parameters and locals in the coroutine frame, which stay
    // in place across the co_await.
    AdaptiveSheet* sheet = showAdaptiveSheet(context, [&](QWidget* host) {
        auto* content = new QWidget(host);
        content->setObjectName(QStringLiteral("saveToCookbookSheet"));
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(16, 0, 16, 16);
        column->setSpacing(4);
        column->addWidget(new SheetHandle(8, 8, content));
        auto* label = new QLabel(heading, content);
        label->setObjectName(QStringLiteral("saveToCookbookTitle"));
        // The heading contains the shared recipe's title, and plain text keeps Qt from rendering
        // markup in it.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        QFont font = label->font();
        font.setBold(true);
        font.setPixelSize(18);
        label->setFont(font);
        label->setContentsMargins(4, 0, 4, 8);
        column->addWidget(label);
        auto* scroll = new QScrollArea(content);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto* list = new QWidget(scroll);
        auto* rows = new QVBoxLayout(list);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(0);
        for (const Cookbook& cookbook : cookbooks) {
            // The id is copied into the handler, which runs long after this loop has ended.
            auto* row = new TouchRow({QStringLiteral(":/icons/menu_book.svg"), cookbook.name, {}, nullptr, false, false},
                [content, id = cookbook.id] {
                    if (AdaptiveSheet* open = AdaptiveSheet::of(content))
                        open->finish(id);
                },
                list);
            row->setObjectName(QStringLiteral("cookbookRow"));
            rows->addWidget(row);
        }
        // Takes up spare height so that a few rows stay together at the top.
        rows->addStretch(1);
        scroll->setWidget(list);
        column->addWidget(scroll, 1);
        return content;
    });
    if (!sheet)
        co_return std::nullopt;
    auto answer = sheetResult(sheet);
    const QVariant chosen = co_await std::move(answer);
    // Both checks are needed so that the caller gets either nullopt or an id with text in it.
    if (!chosen.isValid() || chosen.toString().isEmpty())
        co_return std::nullopt;
    co_return chosen.toString();
}

} // namespace quillmere
