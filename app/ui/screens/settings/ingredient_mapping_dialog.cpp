/*
 * Collects an ingredient name and a category and hands them back as the result of the sheet that
 * hosts the dialog. Both Enter in the name field and the confirm button lead to add(), which
 * finishes the sheet with a two-entry string list; ask() waits for that result and unpacks it. The
 * category lives in m_categoryId and changes through setCategoryId(), which also redraws the
 * button, so the two stay equal.
 */
#include "ui/screens/settings/ingredient_mapping_dialog.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "services/shopping/ingredient_mapping_rows.h"
#include "services/shopping/shopping_categories.h"
#include "theme/app_icons.h"
#include "theme/emoji_font.h"
#include "theme/theme_context.h"
#include "ui/screens/settings/shopping_category_picker_sheet.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/dialog_footer.h"
#include "ui/widgets/dialog_sheet.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace quillmere {

IngredientMappingDialog::IngredientMappingDialog(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ingredientMappingDialog"));
    const auto l10n = contextCatalogue(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(10);
    auto* title = new QLabel(l10n->shoppingAddIngredient(), this);
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700;"));
    column->addWidget(title);

    auto* nameLabel = new QLabel(l10n->shoppingIngredientName(), this);
    nameLabel->setTextFormat(Qt::PlainText);
    column->addWidget(nameLabel);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("ingredientMappingName"));
    m_field->setPlaceholderText(l10n->shoppingIngredientHint());
    m_field->setMinimumHeight(44);
    nameLabel->setBuddy(m_field);
    column->addWidget(m_field);

    auto* categoryLabel = new QLabel(l10n->shoppingMappingCategory(), this);
    categoryLabel->setTextFormat(Qt::PlainText);
    column->addWidget(categoryLabel);
    m_category = new QPushButton(this);
    m_category->setObjectName(QStringLiteral("ingredientMappingCategory"));
    m_category->setProperty("variant", QStringLiteral("outlined"));
    m_category->setCursor(Qt::PointingHandCursor);
    m_category->setMinimumHeight(44);
    // The reversed direction puts the button's icon, the drop-down arrow, to the right of its
    // text.
    m_category->setLayoutDirection(Qt::RightToLeft);
    m_category->setFont(withColorEmoji(m_category->font()));
    categoryLabel->setBuddy(m_category);
    connect(m_category, &QPushButton::clicked, this, [this] { chooseCategory(); });
    column->addWidget(m_category);
    // Gives the button its first text and icon from the member's default; m_category has to exist
    // by now.
    setCategoryId(m_categoryId);

    m_footer = new DialogFooter(l10n->actionCancel(), l10n->actionAdd(), this);
    column->addWidget(m_footer);
    connect(m_field, &QLineEdit::returnPressed, this, &IngredientMappingDialog::add);
    connect(m_footer->confirmButton(), &QPushButton::clicked, this, &IngredientMappingDialog::add);
    connect(m_footer->cancelButton(), &QPushButton::clicked, this, [this] {
        if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
            sheet->finish();
    });
    // Focus is asked for once control is back in the event loop, after the constructor's caller
    // has had the chance to place and show the dialog. With the field as context, the call is
    // dropped if the field is destroyed first.
    QTimer::singleShot(0, m_field, [field = m_field] { field->setFocus(Qt::OtherFocusReason); });
}

void IngredientMappingDialog::setCategoryId(const QString& id)
{
    m_categoryId = id;
    const auto l10n = contextCatalogue(this);
    m_category->setText(getCategoryEmoji(id) + QLatin1Char(' ') + formatCategoryDisplayName(id, *l10n));
    m_category->setIcon(AppIcons::icon(QStringLiteral(":/icons/arrow_drop_down.svg"), appColors(this).inkSecondary, 22));
}

QCoro::Task<> IngredientMappingDialog::chooseCategory()
{
    // The dialog can be destroyed while the picker is open, so after the wait no member may be
    // touched before this pointer is checked.
    QPointer<IngredientMappingDialog> alive(this);
    const auto l10n = contextCatalogue(this);
    auto asking = ShoppingCategoryPickerSheet::ask(this,
        {l10n->shoppingSelectCategory(), IngredientMappingRows::pickerCategoryIds(), m_categoryId, {}});
    const std::optional<QString> chosen = co_await std::move(asking);
    // No answer and an empty answer both keep the present category; the empty string stands for a
    // reset in the mappings tab, and there is nothing to reset here.
    if (alive && chosen && !chosen->isEmpty())
        setCategoryId(*chosen);
}

// A name of spaces alone trims to nothing and returns early, leaving the sheet open. Otherwise the
// order of the list matters: ask() reads the name at 0 and the category id at 1.
void IngredientMappingDialog::add()
{
    const QString name = m_field->text().trimmed();
    if (name.isEmpty())
        return;
    if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
        sheet->finish(QStringList{name, m_categoryId});
}

QCoro::Task<std::optional<IngredientMappingChoice>> IngredientMappingDialog::ask(QWidget* context)
{
    auto asking = askDialogSheet(context, [](QWidget* host) { return new IngredientMappingDialog(host); }, 420);
    const QVariant result = co_await std::move(asking);
    const QStringList parts = result.toStringList();
    // Cancelling finishes the sheet without such a list, and a result that does not convert to
    // exactly two strings counts as no choice.
    if (parts.size() != 2)
        co_return std::nullopt;
    co_return IngredientMappingChoice{parts.at(0), parts.at(1)};
}

} // namespace quillmere

#include "moc_ingredient_mapping_dialog.cpp"
