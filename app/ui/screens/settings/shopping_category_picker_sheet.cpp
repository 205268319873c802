#include "ui/screens/settings/shopping_category_picker_sheet.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "services/shopping/shopping_categories.h"
#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/sheet_answer.h"
#include "ui/widgets/sheet_chrome.h"
#include "ui/widgets/touch_row.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quillmere {

ShoppingCategoryPickerSheet::ShoppingCategoryPickerSheet(const Parts& parts, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("shoppingCategoryPickerSheet"));
    const auto l10n = contextCatalogue(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 16);
    column->setSpacing(8);
    column->addWidget(new SheetHandle(8, 8, this));

    auto* titleRow = new QHBoxLayout;
    m_title = new QLabel(parts.title, this);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    QFont font = m_title->font();
    font.setBold(true);
    font.setPixelSize(18);
    m_title->setFont(font);
    m_title->setContentsMargins(4, 8, 4, 4);
    titleRow->addWidget(m_title, 1);
    if (!parts.resetLabel.isEmpty()) {
        m_reset = new QPushButton(parts.resetLabel, this);
        m_reset->setObjectName(QStringLiteral("shoppingCategoryReset"));
        m_reset->setProperty("variant", QStringLiteral("text"));
        m_reset->setCursor(Qt::PointingHandCursor);
        connect(m_reset, &QPushButton::clicked, this, [this] {
            if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
                sheet->finish(QString());
        });
        titleRow->addWidget(m_reset);
    }
    column->addLayout(titleRow);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget(scroll);
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (const QString& id : parts.categoryIds) {
        QWidget* check = nullptr;
        if (id == parts.current)
            check = new IconView(QStringLiteral(":/icons/check.svg"), 22, [](const AppColors& colors) { return colors.accent; }, list);
        auto* row = new TouchRow({getCategoryEmoji(id), formatCategoryDisplayName(id, *l10n), {}, check, false, false},
            [this, id] {
                if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
                    sheet->finish(id);
            },
            list);
        row->setObjectName(QStringLiteral("category_") + id);
        rows->addWidget(row);
        m_rows.append(row);
    }
    rows->addStretch(1);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
}

QCoro::Task<std::optional<QString>> ShoppingCategoryPickerSheet::ask(QWidget* context, Parts parts)
{
    const QWidget* window = context ? context->window() : nullptr;
    if (!window)
        co_return std::nullopt;
    AdaptiveSheetOptions options;
    options.desktopMaxHeight = window->height() * 0.8;
    AdaptiveSheet* sheet = showAdaptiveSheet(context,
        [parts = std::move(parts)](QWidget* host) { return new ShoppingCategoryPickerSheet(parts, host); }, options);
    if (!sheet)
        co_return std::nullopt;
    auto answer = sheetResult(sheet);
    const QVariant result = co_await answer;
    if (!result.isValid())
        co_return std::nullopt;
    co_return result.toString();
}

} // namespace quillmere

#include "moc_shopping_category_picker_sheet.cpp"
