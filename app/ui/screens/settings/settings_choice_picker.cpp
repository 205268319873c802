/*
 * Builds a sheet's list of choices and paints its rows by hand. open() hands the sheet a builder
 * that makes the picker, directly or inside a draggable scroller. The constructor then makes one
 * clickable row per choice, and each row's callbacks find their data by index in the two member
 * lists. A click runs the choice's action first and closes the sheet after it.
 */
#include "ui/screens/settings/settings_choice_picker.h"

#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/clickable.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/sheet_chrome.h"

#include <QPainter>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kChoiceRowHeight = 56;

// Lays out one row from both ends: the optional lead from the left, the check mark's slot from the
// right, and the text elided between them.
void paintChoiceRow(QPainter& painter, const QWidget* row, const QRect& rect, bool highlighted,
    const SettingsChoicePicker::Choice& choice)
{
    const AppColors colors = appColors(row);
    painter.setRenderHint(QPainter::Antialiasing);
    if (highlighted)
        painter.fillRect(rect, ChromeTones::of(row).hoverFill);
    int x = rect.left() + 16;
    const QRectF lead(x, rect.top() + (rect.height() - 24) / 2.0, 24, 24);
    // An icon wins over a text lead when both are set. Either moves the text from 16 to 56 px;
    // with neither, the text starts at 16 px.
    if (!choice.leadingIcon.isEmpty()) {
        paintIcon(painter, row, lead, choice.leadingIcon, 24, colors.inkSecondary);
        x += 24 + 16;
    } else if (!choice.leadingText.isEmpty()) {
        painter.setFont(controlFont(row, TextLook(22, 400)));
        painter.setPen(colors.ink);
        // The box grows to 32 x 32 so that an emoji wider than the 24 px slot is not clipped,
        // while the title's start stays the same.
        painter.drawText(lead.adjusted(-4, -4, 4, 4), Qt::AlignCenter, choice.leadingText);
        x += 24 + 16;
    }
    // The check mark's 24 px and its margins are kept free on unchecked rows too, so titles elide
    // at the same place. In a row 400 px wide, right() is 399 and the text ends at 351.
    const int right = rect.right() - 16 - 24 - 8;
    const QFont titleFont = controlFont(row, TextLook(15, 500));
    const QFont subtitleFont = controlFont(row, TextLook(13, 400));
    const QFontMetrics titleMetrics(titleFont);
    const QFontMetrics subtitleMetrics(subtitleFont);
    // Title and subtitle are centred as one block. With font heights of 18 and 16 px the block is
    // 36 px, so in a 56 px row the title starts at 10 and the subtitle at 30.
    const int textHeight = titleMetrics.height() + (choice.subtitle.isEmpty() ? 0 : 2 + subtitleMetrics.height());
    int y = rect.top() + (rect.height() - textHeight) / 2;
    painter.setFont(titleFont);
    painter.setPen(colors.ink);
    painter.drawText(QRect(x, y, right - x, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        titleMetrics.elidedText(choice.title, Qt::ElideRight, right - x));
    if (!choice.subtitle.isEmpty()) {
        y += titleMetrics.height() + 2;
        painter.setFont(subtitleFont);
        painter.setPen(colors.inkSecondary);
        painter.drawText(QRect(x, y, right - x, subtitleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
            subtitleMetrics.elidedText(choice.subtitle, Qt::ElideRight, right - x));
    }
    if (choice.checked)
        paintIcon(painter, row, QRectF(rect.right() - 16 - 24, rect.top() + (rect.height() - 24) / 2.0, 24, 24),
            QStringLiteral(":/icons/check.svg"), 24, colors.accent);
}

} // namespace

SettingsChoicePicker::SettingsChoicePicker(const QString& title, std::vector<Choice> choices, QWidget* parent)
    : QWidget(parent)
    , m_choices(std::move(choices))
{
    setObjectName(QStringLiteral("settingsChoicePicker"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(0);
    column->addWidget(new SheetHandle(0, 0, this));
    auto* heading = new ElidedLabel(title, TextLook(18, 700), [](const AppColors& c) { return c.ink; }, 1, this);
    heading->setObjectName(QStringLiteral("settingsPickerTitle"));
    auto* headingRow = new QHBoxLayout;
    headingRow->setContentsMargins(16, 16, 16, 16);
    headingRow->addWidget(heading);
    column->addLayout(headingRow);
    for (std::size_t i = 0; i < m_choices.size(); ++i) {
        const Choice& choice = m_choices[i];
        // The callbacks capture the index, not the loop's reference. m_rows and m_choices must
        // therefore keep the same order and length for as long as the rows live; the row itself is
        // added to m_rows below, before it can be painted.
        auto* row = new Clickable(
            [this, i](QPainter& painter, const QRect& rect, bool highlighted) {
                paintChoiceRow(painter, m_rows[i], rect, highlighted, m_choices[i]);
            },
            [this, i] {
                // The action may destroy the picker, so the sheet is looked up beforehand and used
                // only if the picker survived. Nothing after the action may touch a member without
                // that check. A choice without an action just closes the sheet.
                QPointer<SettingsChoicePicker> alive(this);
                AdaptiveSheet* sheet = AdaptiveSheet::of(this);
                if (m_choices[i].choose)
                    m_choices[i].choose();
                if (alive && sheet)
                    sheet->finish();
            },
            choice.title, this);
        row->setFixedHeight(kChoiceRowHeight);
        m_rows.push_back(row);
        column->addWidget(row);
    }
    column->addStretch(1);
}

int SettingsChoicePicker::checkedRow() const
{
    // The first checked choice wins if several are marked.
    for (std::size_t i = 0; i < m_choices.size(); ++i) {
        if (m_choices[i].checked)
            return int(i);
    }
    return -1;
}

AdaptiveSheet* SettingsChoicePicker::open(QWidget* context, const QString& title, std::vector<Choice> choices, bool draggable)
{
    if (!draggable) {
        // The captured list is const inside the builder, so the picker receives a copy.
        return showAdaptiveSheet(context, [title, choices = std::move(choices)](QWidget* host) {
            return new SettingsChoicePicker(title, choices, host);
        });
    }
    return showAdaptiveSheet(context, [title, choices = std::move(choices)](QWidget* host) {
        return new AdaptiveDraggableSheet({0.6, 0.3, 0.85, false},
            [title, choices](QScrollArea* scroller) { return new SettingsChoicePicker(title, choices, scroller); }, host);
    });
}

} // namespace quillmere

#include "moc_settings_choice_picker.cpp"
