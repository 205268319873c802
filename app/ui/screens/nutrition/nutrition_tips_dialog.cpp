/*
 * Builds a dialog of icon and text rows with one closing button, and returns the sheet at once
 * without waiting for the user.
 */
#include "ui/screens/nutrition/nutrition_tips_dialog.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/nutrition/nutrition_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

AdaptiveSheet* showNutritionTips(QWidget* context)
{
    // The dialog belongs to the top-level window, not to the widget that asked. A null context
    // gives no window, so the caller gets null and must be ready for it.
    QWidget* window = context ? context->window() : nullptr;
    if (!window)
        return nullptr;
    AdaptiveSheetOptions options;
    options.desktopMaxWidth = 420;
    // The content is created by a builder that receives its host, so texts, inks and the pixel
    // ratio are read from widgets inside the sheet.
    auto* sheet = new AdaptiveSheet(window, SheetForm::Dialog, [](QWidget* host) {
        const auto l10n = contextCatalogue(host);
        const NutritionInks inks = NutritionInks::of(host);
        auto* content = new QWidget(host);
        content->setObjectName(QStringLiteral("nutritionTips"));
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(24, 20, 24, 16);
        column->setSpacing(12);
        auto* title = new QLabel(l10n->nutritionHowToImproveAccuracy(), content);
        QFont font = title->font();
        font.setPixelSize(18);
        font.setWeight(QFont::DemiBold);
        title->setFont(font);
        column->addWidget(title);
        const std::pair<const char*, QString> tips[] = {{":/icons/help.svg", l10n->nutritionTipMatch()},
            {":/icons/edit.svg", l10n->nutritionTipManual()}, {":/icons/restaurant.svg", l10n->nutritionTipSpecific()},
            {":/icons/refresh.svg", l10n->nutritionTipSaved()}};
        for (const auto& [icon, text] : tips) {
            auto* row = new QHBoxLayout;
            auto* mark = new QLabel(content);
            mark->setPixmap(AppIcons::pixmap(QString::fromLatin1(icon), 20, inks.primary, content->devicePixelRatioF()));
            // A 24 pixel box around the 20 pixel icon gives the rows' texts the same left edge,
            // and the top alignment keeps the icon beside the first line of a wrapped text.
            mark->setFixedSize(24, 24);
            row->addWidget(mark, 0, Qt::AlignTop);
            auto* line = new QLabel(text, content);
            line->setWordWrap(true);
            row->addWidget(line, 1);
            column->addLayout(row);
        }
        auto* gotIt = new QPushButton(l10n->nutritionGotIt(), content);
        gotIt->setDefault(true);
        // The sheet is looked up at the click, since the builder is given only a plain host
        // widget.
        QObject::connect(gotIt, &QPushButton::clicked, content, [content] {
            if (AdaptiveSheet* owner = AdaptiveSheet::of(content))
                owner->finish();
        });
        column->addWidget(gotIt, 0, Qt::AlignRight);
        return content;
    }, options);
    sheet->show();
    sheet->raise();
    return sheet;
}

} // namespace quillmere
