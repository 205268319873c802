/*
 * Lays out a title and a column of tappable rows from a list of entries, and runs the tapped
 * entry's action after finishing the enclosing sheet. The constructor walks the entries in order,
 * drawing dividers directly and handing the others to addRow(), which builds a button and connects
 * its click. The finished buttons are kept in m_rows, so lookups by object name see the rows but
 * not the dividers.
 */
#include "ui/screens/shopping/shopping_action_sheet.h"

#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/layout_button.h"
#include "ui/widgets/plain_text.h"
#include "ui/widgets/sheet_chrome.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

ShoppingActionSheet::ShoppingActionSheet(const QString& title, const QList<ShoppingSheetEntry>& entries, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("shoppingActionSheet"));
    const AppColors colors = appColors(parent ? parent : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 16);
    column->setSpacing(2);
    column->addWidget(new SheetHandle(8, 8, this));
    if (!title.isEmpty()) {
        QLabel* heading = plainTextLabel(title, 20, QFont::DemiBold, colors.ink, this);
        heading->setObjectName(QStringLiteral("shoppingSheetTitle"));
        heading->setContentsMargins(8, 0, 8, 8);
        heading->setWordWrap(true);
        column->addWidget(heading);
    }
    for (const ShoppingSheetEntry& entry : entries) {
        if (entry.divider) {
            auto* rule = new QFrame(this);
            rule->setFixedHeight(1);
            rule->setStyleSheet(QStringLiteral("background: %1;").arg(colors.border.name(QColor::HexArgb)));
            column->addSpacing(4);
            column->addWidget(rule);
            column->addSpacing(4);
            continue;
        }
        // Dividers have left the loop by now, so positions in m_rows differ from those in the
        // entries once a divider came before.
        m_rows.append(addRow(entry));
    }
}

QPushButton* ShoppingActionSheet::addRow(const ShoppingSheetEntry& entry)
{
    const AppColors colors = appColors(this);
    auto* row = new LayoutButton(this);
    row->setObjectName(entry.objectName);
    row->setCursor(Qt::PointingHandCursor);
    row->setAccessibleName(entry.title);
    row->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: 12px; background: transparent; "
                                      "text-align: left; } QPushButton:hover { background: %1; }")
                           .arg(colors.surfaceHigh.name(QColor::HexArgb)));
    auto* line = new QHBoxLayout(row);
    // A row without a subtitle gets 12 px above and below instead of 10, which makes up a little
    // for the missing line.
    line->setContentsMargins(8, entry.subtitle.isEmpty() ? 12 : 10, 8, entry.subtitle.isEmpty() ? 12 : 10);
    line->setSpacing(16);
    // The reason text is the switch itself: an entry with any disabledReason is drawn muted and
    // disabled, one without is active.
    const bool enabled = entry.disabledReason.isEmpty();
    const QColor glyphInk = enabled ? colors.accent : colors.inkMuted;
    auto* glyph = new QLabel(row);
    glyph->setAlignment(Qt::AlignCenter);
    // The box size and background follow `badged` alone. A badge text on an entry that does not
    // set it is drawn in the plain 28 px box.
    if (entry.badged) {
        glyph->setFixedSize(44, 44);
        glyph->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px; color: %2; font-weight: 700; font-size: 15px;")
                                 .arg(colors.surfaceHigh.name(QColor::HexArgb), glyphInk.name(QColor::HexArgb)));
    } else {
        glyph->setFixedSize(28, 28);
    }
    // Badge text wins over the icon when an entry has both; with neither, the empty box still
    // keeps the titles aligned with the other rows.
    if (!entry.badge.isEmpty()) {
        glyph->setTextFormat(Qt::PlainText);
        glyph->setText(entry.badge);
    } else if (!entry.icon.isEmpty()) {
        glyph->setPixmap(AppIcons::pixmap(entry.icon, 24, glyphInk, devicePixelRatioF()));
    }
    line->addWidget(glyph);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // Title and subtitle stay together in the middle of a taller row.
    texts->addStretch(1);
    QLabel* heading = plainTextLabel(entry.title, 15, QFont::DemiBold, enabled ? colors.ink : colors.inkMuted, row);
    texts->addWidget(heading);
    QList<QLabel*> labels{glyph, heading};
    if (!entry.subtitle.isEmpty()) {
        QLabel* below = plainTextLabel(entry.subtitle, 13, QFont::Normal, colors.inkSecondary, row);
        below->setWordWrap(true);
        texts->addWidget(below);
        labels.append(below);
    }
    texts->addStretch(1);
    line->addLayout(texts, 1);
    // The labels cover most of the button, so they let mouse events through; clicks and hovering
    // over the text then reach the row itself.
    for (QLabel* label : labels)
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (!enabled) {
        row->setEnabled(false);
        row->setToolTip(entry.disabledReason);
    }
    // The cast relies on the constructor having installed its QVBoxLayout before the first row is
    // added.
    static_cast<QVBoxLayout*>(layout())->addWidget(row);
    connect(row, &QPushButton::clicked, this, [this, action = entry.action] {
        // The action is copied to the stack before the sheet is finished. Finishing may destroy
        // this widget, and with it the connected lambda and its captured action, so nothing after
        // that call may touch `this`. An entry with an empty action just closes the sheet.
        std::function<void()> run = action;
        if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
            sheet->finish(true);
        if (run)
            run();
    });
    return row;
}

// A linear search in display order, so the first row wins if two entries share an object name.
QPushButton* ShoppingActionSheet::row(const QString& objectName) const
{
    for (QPushButton* row : m_rows) {
        if (row->objectName() == objectName)
            return row;
    }
    return nullptr;
}

QStringList ShoppingActionSheet::rowNames() const
{
    QStringList names;
    for (const QPushButton* row : m_rows)
        names.append(row->objectName());
    return names;
}

} // namespace quillmere

#include "moc_shopping_action_sheet.cpp"
