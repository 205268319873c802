/*
 * Shows a sheet with one title field and wires its controls by object name. The builder lambda
 * makes the widgets, findChild then fetches them from the sheet, and one confirm handler serves
 * both the Rename button and the Return key. A confirmed title goes first to the callback and then
 * to the sheet as its answer, while Cancel finishes the sheet with none.
 */
#include "ui/screens/import/rename_recipe_dialog.h"

#include "ui/widgets/adaptive_sheet.h"
#include "utils/js_string.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

AdaptiveSheet* showRenameRecipeDialog(QWidget* context, const QString& title, std::function<void(QString)> renamed)
{
    QWidget* window = context ? context->window() : nullptr;
    if (!window)
        return nullptr;
    AdaptiveSheetOptions options;
    options.desktopMaxWidth = 400;
    // The title is captured by reference, so the builder must run before this function returns;
    // the findChild calls below need its widgets even sooner, right after construction.
    auto* sheet = new AdaptiveSheet(window, SheetForm::Dialog, [&title](QWidget* host) {
        auto* content = new QWidget(host);
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(24, 18, 24, 12);
        column->setSpacing(12);
        auto* heading = new QLabel(QStringLiteral("Rename Recipe"), content);
        heading->setProperty("textStyle", QStringLiteral("titleLarge"));
        column->addWidget(heading);
        auto* label = new QLabel(QStringLiteral("Title"), content);
        column->addWidget(label);
        auto* field = new QLineEdit(title, content);
        // The object names set in this builder must match the findChild calls below.
        field->setObjectName(QStringLiteral("renameField"));
        field->setAccessibleName(QStringLiteral("Title"));
        label->setBuddy(field);
        column->addWidget(field);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        auto* cancel = new QPushButton(QStringLiteral("Cancel"), content);
        cancel->setObjectName(QStringLiteral("renameCancel"));
        cancel->setProperty("variant", QStringLiteral("text"));
        auto* rename = new QPushButton(QStringLiteral("Rename"), content);
        rename->setObjectName(QStringLiteral("renameConfirm"));
        buttons->addWidget(cancel);
        buttons->addWidget(rename);
        column->addLayout(buttons);
        return content;
    }, options);
    auto* field = sheet->findChild<QLineEdit*>(QStringLiteral("renameField"));
    // The connections hold copies of the callback, as this function returns while the sheet is
    // still open.
    const auto confirm = [sheet, field, renamed] {
        const QString text = jsTrim(field->text());
        if (text.isEmpty())
            return;
        renamed(text);
        sheet->finish(text);
    };
    QObject::connect(sheet->findChild<QPushButton*>(QStringLiteral("renameCancel")), &QPushButton::clicked, sheet,
        [sheet] { sheet->finish(); });
    QObject::connect(sheet->findChild<QPushButton*>(QStringLiteral("renameConfirm")), &QPushButton::clicked, sheet, confirm);
    QObject::connect(field, &QLineEdit::returnPressed, sheet, confirm);
    sheet->show();
    sheet->raise();
    field->setFocus();
    // With the old title selected, typing replaces it at once.
    field->selectAll();
    return sheet;
}

} // namespace quillmere
