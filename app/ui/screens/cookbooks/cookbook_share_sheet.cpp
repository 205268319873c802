/*
 * Offers three ways to share a cookbook as clickable rows and runs the caller's function for the
 * one picked. The constructor sets up the column and title, then has addRow build each row, which
 * keeps its own action. A click finishes the surrounding sheet, if there is one, before the action
 * runs.
 */
#include "ui/screens/cookbooks/cookbook_share_sheet.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/layout_button.h"
#include "ui/widgets/sheet_chrome.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

CookbookShareSheet::CookbookShareSheet(const QString& cookbookName, std::function<void()> onLink,
    std::function<void()> onFamily, std::function<void()> onPublish, QWidget* parent)
    : QWidget(parent)
{
    const auto l10n = contextCatalogue(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 16);
    column->setSpacing(4);
    column->addWidget(new SheetHandle(8, 8, this));
    auto* title = new QLabel(l10n->shareNamedCookbook(cookbookName), this);
    title->setObjectName(QStringLiteral("shareSheetTitle"));
    title->setTextFormat(Qt::PlainText);
    title->setProperty("textStyle", QStringLiteral("titleLarge"));
    // The left 8 plus the column's 16 puts the title at 24, in line with the glyph boxes, whose
    // rows add the same 8 inside.
    title->setContentsMargins(8, 0, 8, 8);
    column->addWidget(title);
    // The order of these calls is the order on screen, and addRow needs the column to be the
    // layout already.
    m_link = addRow(QStringLiteral(":/icons/link.svg"), l10n->oneTimeLink(), l10n->oneTimeLinkDescription(), std::move(onLink));
    m_family = addRow(QStringLiteral(":/icons/family_restroom.svg"), l10n->familyShare(), l10n->familyShareDescription(),
        std::move(onFamily));
    m_publish = addRow(QStringLiteral(":/icons/public.svg"), l10n->postToCommunity(), l10n->postToCommunityDescription(),
        std::move(onPublish));
}

QPushButton* CookbookShareSheet::addRow(const QString& icon, const QString& title, const QString& subtitle,
    std::function<void()> action)
{
    const AppColors colors = appColors(this);
    // Its face is a layout of labels; a plain button would size itself below them.
    auto* row = new LayoutButton(this);
    row->setObjectName(QStringLiteral("cookbookShareRow"));
    row->setCursor(Qt::PointingHandCursor);
    row->setAccessibleName(title);
    row->setMinimumHeight(60);
    // The id selectors keep the border and hover colour on the row; bare declarations would reach
    // the labels inside it too.
    row->setStyleSheet(QStringLiteral("#cookbookShareRow { border: none; border-radius: 12px; background: transparent; "
                                      "text-align: left; } #cookbookShareRow:hover { background: %1; }")
                           .arg(colors.surfaceHigh.name(QColor::HexArgb)));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(8, 8, 8, 8);
    line->setSpacing(16);
    auto* glyph = new QLabel(row);
    // A 24 px icon centred in 40 leaves (40 - 24) / 2 = 8 on each side.
    glyph->setFixedSize(40, 40);
    glyph->setAlignment(Qt::AlignCenter);
    glyph->setPixmap(AppIcons::pixmap(icon, 24, colors.accent, devicePixelRatioF()));
    line->addWidget(glyph);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* heading = new QLabel(title, row);
    heading->setTextFormat(Qt::PlainText);
    heading->setStyleSheet(QStringLiteral("color: %1; font-size: 15px; font-weight: 600;").arg(colors.ink.name(QColor::HexArgb)));
    texts->addWidget(heading);
    auto* below = new QLabel(subtitle, row);
    below->setTextFormat(Qt::PlainText);
    below->setWordWrap(true);
    below->setStyleSheet(QStringLiteral("color: %1;").arg(colors.inkSecondary.name(QColor::HexArgb)));
    texts->addWidget(below);
    line->addLayout(texts, 1);
    // Mouse events pass through the labels, so a press anywhere on the face reaches the button.
    for (QLabel* label : {glyph, heading, below})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The cast is unchecked and holds because the constructor made the layout a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->addWidget(row);
    connect(row, &QPushButton::clicked, this, [this, action = std::move(action)] {
        // Copied to the stack first: if finishing the sheet destroys the row, this closure and its
        // captured action go with it, and from then on only the local copy is used.
        std::function<void()> run = action;
        if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
            sheet->finish(true);
        // An empty function is allowed; the row then just closes the sheet.
        if (run)
            run();
    });
    return row;
}

} // namespace quillmere

#include "moc_cookbook_share_sheet.cpp"
