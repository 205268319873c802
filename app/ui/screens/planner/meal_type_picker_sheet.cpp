/*
 * Shows the known meal types as rows in a sheet and hands the tapped one back to a waiting
 * coroutine. The widget keeps no choice of its own: a click finishes the enclosing sheet with the
 * type's word, and pickMealType() resumes with that result and turns it into an optional string.
 */
#include "ui/screens/planner/meal_type_picker_sheet.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "services/planner/meal_types.h"
#include "theme/emoji_font.h"
#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/sheet_answer.h"
#include "ui/widgets/sheet_chrome.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

MealTypePickerSheet::MealTypePickerSheet(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("plannerMealTypePicker"));
    const AppColors colors = appColors(parent ? parent : this);
    const auto l10n = contextCatalogue(parent ? static_cast<const QObject*>(parent) : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 0, 12, 12);
    column->setSpacing(2);
    column->addWidget(new SheetHandle(8, 4, this));
    auto* title = new QLabel(l10n->plannerChangeMealType(), this);
    title->setFont(controlFont(this, {17, 700}));
    title->setStyleSheet(QStringLiteral("color: %1; padding: 4px 8px 8px 8px;").arg(colors.ink.name()));
    column->addWidget(title);
    for (const MealTypeInfo& type : MealTypes::known()) {
        auto* row = new QPushButton(this);
        // Each row needs its own name because the style sheet below selects by it; that keeps the
        // button's style off the labels inside. The word therefore has to be usable in a style
        // sheet selector.
        row->setObjectName(QStringLiteral("plannerMealTypeRow") + type.word);
        row->setCursor(Qt::PointingHandCursor);
        row->setMinimumHeight(48);
        // The hover colour is written with its alpha, which the plain name() would drop.
        row->setStyleSheet(QStringLiteral("#%1 { border: none; border-radius: 10px; background: transparent; text-align: left; }"
                                          "#%1:hover { background: %2; }")
                               .arg(row->objectName(), colors.surfaceHigh.name(QColor::HexArgb)));
        // The button has no text of its own; the emoji and the label are laid out inside it. Both
        // let the mouse through, so a click on them still reaches the button.
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(12, 0, 12, 0);
        line->setSpacing(14);
        auto* emoji = new QLabel(type.emoji, row);
        emoji->setFont(withColorEmoji(controlFont(this, {22, 400})));
        emoji->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(emoji);
        auto* label = new QLabel(MealTypes::label(*l10n, type.word), row);
        label->setFont(controlFont(this, {15, 500}));
        label->setStyleSheet(QStringLiteral("color: %1;").arg(colors.ink.name()));
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(label, 1);
        // The word is copied because the loop's reference does not last until the click. The sheet
        // is looked up at click time, and without one the click does nothing.
        connect(row, &QPushButton::clicked, this, [this, word = type.word] {
            if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
                sheet->finish(word);
        });
        column->addWidget(row);
        m_rows.append(row);
    }
}

// The context widget is used only to open the sheet, and this coroutine does not touch it after
// the wait.
QCoro::Task<std::optional<QString>> pickMealType(QWidget* context)
{
    AdaptiveSheetOptions options;
    options.isScrollControlled = false;
    options.desktopMaxWidth = 380;
    options.desktopMaxHeight = 460;
    AdaptiveSheet* sheet = showAdaptiveSheet(context, [](QWidget* host) { return new MealTypePickerSheet(host); }, options);
    const QVariant result = co_await sheetResult(sheet);
    // An invalid value means the sheet closed without a choice, which is kept apart from any
    // chosen word.
    if (!result.isValid())
        co_return std::nullopt;
    co_return result.toString();
}

} // namespace quillmere

#include "moc_meal_type_picker_sheet.cpp"
