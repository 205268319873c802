/*
 * Builds a small card for one invite link and carries out its two actions. The constructor lays
 * out two rows, the elided address with the copy button and the audience line with the share
 * button, and wires the clicks to copy() and share(). Both actions take the address from m_link,
 * so eliding the label does not shorten what leaves the card. Copying is a plain call, while
 * sharing starts a coroutine that may go on after share() has returned.
 */
#include "ui/widgets/resource_share_sheet/share_link_card.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "platform/clipboard_text.h"
#include "platform/plugin_registry.h"
#include "platform/share_sheet_client.h"
#include "theme/app_icons.h"
#include "theme/color_math.h"
#include "theme/theme_context.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/share_text.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// The client lives as long as the share it started.
QCoro::Task<void> shareLinkText(QPointer<QWidget> view, const PluginRegistry& plugins, QString text, QString subject)
{
    // Text and subject are taken by value because share() may return at the first suspension, when
    // a reference to its temporary subject would dangle. plugins stays a reference, so the
    // registry has to outlive the share.
    const ShareSheetClient client(plugins);
    co_await shareText(view, client, std::move(text), std::move(subject));
}

} // namespace

ShareLinkCard::ShareLinkCard(ShareLinkInfo link, const PluginRegistry* plugins, QWidget* parent)
    : QWidget(parent), m_link(std::move(link)), m_plugins(plugins)
{
    setObjectName(QStringLiteral("shareLinkCard"));
    // A QWidget subclass without a paintEvent() of its own shows no style sheet background unless
    // this attribute is set, and the tint below would be missing.
    setAttribute(Qt::WA_StyledBackground);
    const auto l10n = contextCatalogue(parent ? parent : this);
    const AppColors colors = appColors(parent ? parent : this);
    // The id selector keeps the tint and the rounding off the child widgets. HexArgb keeps the
    // alpha in the colour string, which the default name() would drop.
    setStyleSheet(QStringLiteral("#shareLinkCard { background: %1; border-radius: 12px; }")
            .arg(color::withOpacity(colors.accent, 0.08).name(QColor::HexArgb)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 8, 8, 8);
    column->setSpacing(4);
    auto* top = new QHBoxLayout;
    const QString mono = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    m_url = new ElidedLabel(m_link.url, TextLook(13, 400, 0, mono), [](const AppColors& c) { return c.ink; }, 1, this);
    m_url->setObjectName(QStringLiteral("shareLinkUrl"));
    top->addWidget(m_url, 1);
    m_copy = new QToolButton(this);
    m_copy->setObjectName(QStringLiteral("shareLinkCopy"));
    m_copy->setIcon(AppIcons::icon(QStringLiteral(":/icons/content_copy.svg"), colors.inkSecondary, 20));
    m_copy->setIconSize({20, 20});
    m_copy->setAutoRaise(true);
    m_copy->setCursor(Qt::PointingHandCursor);
    m_copy->setToolTip(l10n->copyLabel());
    connect(m_copy, &QToolButton::clicked, this, &ShareLinkCard::copy);
    top->addWidget(m_copy);
    column->addLayout(top);
    auto* below = new QHBoxLayout;
    below->setSpacing(8);
    below->addWidget(new IconView(QStringLiteral(":/icons/groups_outlined.svg"), 16, [](const AppColors& c) { return c.inkMuted; },
        this));
    auto* who = new QLabel(l10n->shareAnyoneWithLinkCanJoin(), this);
    who->setTextFormat(Qt::PlainText);
    who->setStyleSheet(QStringLiteral("font-size: 12px; color: %1;").arg(colors.inkMuted.name(QColor::HexArgb)));
    below->addWidget(who, 1);
    m_share = new QPushButton(AppIcons::icon(QStringLiteral(":/icons/share.svg"), colors.accent, 18), l10n->actionShare(), this);
    m_share->setObjectName(QStringLiteral("shareLinkShare"));
    m_share->setCursor(Qt::PointingHandCursor);
    m_share->setStyleSheet(QStringLiteral("#shareLinkShare { background: transparent; border: none; color: %1; font-weight: 600;"
                                          " padding: 4px 8px; }")
            .arg(colors.accent.name(QColor::HexArgb)));
    connect(m_share, &QPushButton::clicked, this, &ShareLinkCard::share);
    below->addWidget(m_share);
    column->addLayout(below);
}

void ShareLinkCard::copy()
{
    ClipboardText::write(m_link.url);
    AppSnackbar::success(this, contextCatalogue(this)->linkCopied());
}

void ShareLinkCard::share()
{
    // The QPointer turns null if the card is destroyed while the share is under way; a raw pointer
    // would give no sign of that.
    if (m_plugins)
        shareLinkText(QPointer<QWidget>(this), *m_plugins, m_link.url, contextCatalogue(this)->shareFromApp());
}

} // namespace quillmere

#include "moc_share_link_card.cpp"
