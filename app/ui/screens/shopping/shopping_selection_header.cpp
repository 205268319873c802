/*
 * Puts a close button and a count label in one row and leaves the selection itself to the caller:
 * the button runs the callback given at construction, and the label shows the number last passed
 * to setCount.
 */
#include "ui/screens/shopping/shopping_selection_header.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/toolbar_icon_button.h"

#include <QHBoxLayout>

namespace quillmere {

ShoppingSelectionHeader::ShoppingSelectionHeader(std::function<void()> clear, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("shoppingSelectionHeader"));
    const auto l10n = contextCatalogue(parent);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 16, 12);
    row->setSpacing(8);
    ToolbarIconButton::Options options;
    options.boxSize = 40;
    options.iconSize = 22;
    m_close = new ToolbarIconButton(QStringLiteral(":/icons/close.svg"), l10n->actionCancel(), std::move(clear),
        options, this);
    m_close->setObjectName(QStringLiteral("shoppingSelectionClose"));
    row->addWidget(m_close);
    // Empty until the first setCount, so the owner calls that before the header is of use.
    m_count = new ElidedLabel({}, {20, 700}, [](const AppColors& c) { return c.ink; }, 1, this);
    m_count->setObjectName(QStringLiteral("shoppingSelectedCount"));
    row->addWidget(m_count, 1);
}

void ShoppingSelectionHeader::setCount(int count)
{
    // The number itself is not kept: countText returns this finished, localized text.
    m_count->setText(contextCatalogue(this)->selectedCount(count));
}

QString ShoppingSelectionHeader::countText() const
{
    return m_count->text();
}

} // namespace quillmere

#include "moc_shopping_selection_header.cpp"
