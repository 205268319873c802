/*
 * Shows the state of the Discord link and the one action that fits it. The linked flag is read at
 * construction and picks the badge, the row's texts and the callback, so a later change needs a
 * new sheet. Tapping the row closes the sheet and then runs the chosen callback; the show function
 * wraps this widget in an adaptive sheet.
 */
#include "ui/screens/account/discord_sheet.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/color_math.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/sheet_chrome.h"
#include "ui/widgets/touch_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace quillmere {

DiscordSheet::DiscordSheet(bool linked, std::function<void()> onLink, std::function<void()> onUnlink, QWidget* parent)
    : QWidget(parent), m_linked(linked)
{
    setObjectName(QStringLiteral("discordSheet"));
    const auto l10n = contextCatalogue(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 0, 8, 16);
    column->setSpacing(8);
    column->addWidget(new SheetHandle(12, 4, this));
    auto* head = new QHBoxLayout;
    head->setContentsMargins(16, 0, 16, 0);
    head->setSpacing(12);
    // This icon keeps one fixed, opaque colour and ignores the theme's colours it is handed.
    head->addWidget(new IconView(QStringLiteral(":/icons/forum_outlined.svg"), 28, [](const AppColors&) {
        return color::fromArgb(0xFF5865F2);
    }, this));
    head->addWidget(new ElidedLabel(l10n->discord(), TextLook(20, 700), [](const AppColors& c) { return c.ink; }, 1, this));
    if (linked) {
        auto* badge = new QLabel(l10n->integrationsLinked(), this);
        badge->setObjectName(QStringLiteral("discordLinkedBadge"));
        // Qt reads eight digits as alpha first: 1F is 31 of 255, so the background is the text's
        // own green at about 12 percent.
        badge->setStyleSheet(QStringLiteral("#discordLinkedBadge { background: #1F2E7D32; color: #2E7D32; border-radius: 8px;"
                                            " padding: 2px 8px; font-weight: 600; }"));
        head->addWidget(badge);
    }
    head->addStretch(1);
    column->addLayout(head);

    TouchRow::Parts parts = linked
        ? TouchRow::Parts{QStringLiteral(":/icons/link_off.svg"), l10n->discordUnlink(), l10n->discordUnlinkSubtitle()}
        : TouchRow::Parts{QStringLiteral(":/icons/link.svg"), l10n->discordLinkAccount(), l10n->discordLinkSubtitle()};
    // Only unlinking is styled as destructive; linking gets the ordinary row.
    parts.destructive = linked;
    m_row = new TouchRow(parts, {}, this);
    // Just the callback that matches the state is moved into the row; the other is dropped when
    // the constructor ends.
    m_row->setAction([this, action = linked ? std::move(onUnlink) : std::move(onLink)] {
        // A copy on the stack, since the sheet's end may take this widget and the closure with it.
        const std::function<void()> run = action;
        if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
            sheet->finish();
        if (run)
            run();
    });
    column->addWidget(m_row);
}

AdaptiveSheet* showDiscordSheet(QWidget* context, bool linked, std::function<void()> onLink, std::function<void()> onUnlink)
{
    AdaptiveSheetOptions options;
    options.desktopMaxWidth = 420;
    // Runs the builder with references to this call's parameters and moves both callbacks on, so
    // it has to be called once, before the function returns.
    return showAdaptiveSheet(context, [&](QWidget* host) {
        return new DiscordSheet(linked, std::move(onLink), std::move(onUnlink), host);
    }, options);
}

} // namespace quillmere

#include "moc_discord_sheet.cpp"
