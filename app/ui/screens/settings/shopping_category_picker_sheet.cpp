/*
 * Builds a scrollable list of category rows inside an adaptive sheet and hands the tapped id back
 * to a waiting coroutine. ask() sizes and shows the sheet, then suspends on its result; a row tap
 * or Reset calls finish() on the sheet that encloses this widget. The rows paint themselves from
 * values captured while the list is built, so a later change to the category list does not reach
 * an open sheet.
 */
#include "ui/screens/settings/shopping_category_picker_sheet.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "services/shopping/shopping_categories.h"
#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "theme/color_math.h"
#include "theme/emoji_font.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/clickable.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/sheet_answer.h"
#include "ui/widgets/sheet_chrome.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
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
    // With an empty label m_reset stays null and the title has the row to itself.
    if (!parts.resetLabel.isEmpty()) {
        m_reset = new QPushButton(parts.resetLabel, this);
        m_reset->setObjectName(QStringLiteral("shoppingCategoryReset"));
        m_reset->setProperty("variant", QStringLiteral("text"));
        m_reset->setCursor(Qt::PointingHandCursor);
        // The null QString still makes a valid QVariant, which is how ask() tells Reset from a
        // dismissal.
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
    // Rows follow the order of categoryIds without sorting or removing duplicates; an id listed
    // twice gives two rows.
    for (const QString& id : parts.categoryIds) {
        const bool current = id == parts.current;
        const QString emoji = getCategoryEmoji(id);
        const QString name = formatCategoryDisplayName(id, *l10n);
        const QColor tint = getCategoryColor(id);
        // The painter callback runs long after this loop pass, so emoji, name, tint and current
        // are captured by value. The list pointer is the row's own parent and so outlives it.
        auto* row = new Clickable(
            [list, emoji, name, tint, current](QPainter& painter, const QRect& rect, bool highlighted) {
                // Colours are looked up on each paint rather than captured, so a repaint uses the
                // colours then in force.
                const AppColors colors = appColors(list);
                painter.setRenderHint(QPainter::Antialiasing);
                if (highlighted)
                    painter.fillRect(rect, ChromeTones::of(colors).hoverFill);
                // In a 52 px row starting at 0, center().y() is 25, so the badge runs from 8 to 44
                // with 8 px free above and below.
                const QRectF badge(rect.left() + 8, rect.center().y() - 17, 36, 36);
                painter.setPen(Qt::NoPen);
                painter.setBrush(color::withOpacity(tint, 0.15));
                painter.drawEllipse(badge);
                painter.setFont(withColorEmoji(controlFont(list, {20, 400})));
                painter.setPen(colors.ink);
                painter.drawText(badge, Qt::AlignCenter, emoji);
                const QFont font = controlFont(list, {15, current ? 600 : 400});
                painter.setFont(font);
                // For a 300 px row starting at 0, the badge ends at 44, the text starts at 58 and
                // is 198 px wide, ending at 256. The check mark's box starts at 263, so a long
                // name is elided before it reaches the mark.
                const QRect text(int(badge.right()) + 14, rect.top(), rect.width() - int(badge.right()) - 14 - 44, rect.height());
                painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, QFontMetrics(font).elidedText(name, Qt::ElideRight, text.width()));
                if (current)
                    paintIcon(painter, list, QRect(rect.right() - 36, rect.top(), 28, rect.height()), QStringLiteral(":/icons/check.svg"),
                        22, colors.accent);
            },
            [this, id] {
                if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
                    sheet->finish(id);
            },
            name, list);
        row->setObjectName(QStringLiteral("category_") + id);
        row->setFixedHeight(kRowHeight);
        rows->addWidget(row);
        // These pointers do not own the rows; the list widget does, as their parent.
        m_rows.append(row);
    }
    // The stretch takes up spare height, so a short list stays at the top.
    rows->addStretch(1);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
}

QCoro::Task<std::optional<QString>> ShoppingCategoryPickerSheet::ask(QWidget* context, Parts parts)
{
    // The window is needed for its height below; without a context the answer is the same as for a
    // dismissal.
    const QWidget* window = context ? context->window() : nullptr;
    if (!window)
        co_return std::nullopt;
    AdaptiveSheetOptions options;
    // The cap is a share of the window's height when the sheet opens: a 900 px window gives 720.
    options.desktopMaxHeight = window->height() * 0.8;
    AdaptiveSheet* sheet = showAdaptiveSheet(context,
        [parts = std::move(parts)](QWidget* host) { return new ShoppingCategoryPickerSheet(parts, host); }, options);
    if (!sheet)
        co_return std::nullopt;
    auto answer = sheetResult(sheet);
    const QVariant result = co_await answer;
    // A valid but empty result is Reset and passes on as an empty string; only an invalid one
    // becomes nullopt.
    if (!result.isValid())
        co_return std::nullopt;
    co_return result.toString();
}

} // namespace quillmere

#include "moc_shopping_category_picker_sheet.cpp"
