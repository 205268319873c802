/*
 * Builds the whole content in the constructor and then only reacts to its three buttons. Labels,
 * icons and colours are read from the parent's catalogue and theme once, so widgets already built
 * keep them if either changes later. The address passes through unchanged: the label shows it, and
 * the copy and share handlers each hold their own copy. Done finishes the surrounding sheet, while
 * Share just runs the caller's callback.
 */
#include "ui/widgets/share_link_sheet.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/sheet_chrome.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace quillmere {

ShareLinkSheet::ShareLinkSheet(const QString& url, std::function<void(const QString&)> onShare, QWidget* parent,
    const QString& copyTooltip)
    : QWidget(parent)
{
    // The parent must already lead to a catalogue, because the texts below are read from it
    // directly.
    const auto l10n = contextCatalogue(parent);
    const AppColors colors = appColors(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 0, 24, 20);
    column->setSpacing(8);
    column->addWidget(new SheetHandle(8, 8, this));
    auto* check = new QLabel(this);
    check->setAlignment(Qt::AlignCenter);
    // The green is fixed and does not follow the theme. The pixel ratio is passed so that the icon
    // can be rendered for the screen's density.
    check->setPixmap(AppIcons::pixmap(QStringLiteral(":/icons/check_circle.svg"), 48, QColor(0x2e, 0x7d, 0x32), devicePixelRatioF()));
    column->addWidget(check);
    auto* created = new QLabel(l10n->linkCreated(), this);
    created->setAlignment(Qt::AlignCenter);
    // HexArgb writes the alpha channel as well, in the #AARRGGBB form style sheets accept; the
    // default name would turn a translucent colour opaque.
    created->setStyleSheet(QStringLiteral("color: %1; font-size: 17px; font-weight: 700;").arg(colors.ink.name(QColor::HexArgb)));
    column->addWidget(created);
    auto* expiry = new QLabel(l10n->expiresIn24Hours(), this);
    expiry->setAlignment(Qt::AlignCenter);
    expiry->setStyleSheet(QStringLiteral("color: %1; font-size: 13px;").arg(colors.inkMuted.name(QColor::HexArgb)));
    column->addWidget(expiry);

    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("linkBox"));
    // The #linkBox selector keeps these rules on the box itself. Without it the label and the copy
    // button inside would take on the border and background too.
    box->setStyleSheet(QStringLiteral("#linkBox { background: %1; border: 1px solid %2; border-radius: 10px; }")
                           .arg(colors.surfaceHigh.name(QColor::HexArgb), colors.border.name(QColor::HexArgb)));
    auto* boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(12, 8, 6, 8);
    m_url = new QLabel(url, box);
    // QLabel otherwise guesses the format, and an address that looks like markup would be rendered
    // instead of shown literally.
    m_url->setTextFormat(Qt::PlainText);
    m_url->setWordWrap(true);
    m_url->setMaximumHeight(2 * QFontMetrics(m_url->font()).lineSpacing() + 4);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(13);
    m_url->setFont(mono);
    m_url->setStyleSheet(QStringLiteral("color: %1;").arg(colors.ink.name(QColor::HexArgb)));
    m_url->setTextInteractionFlags(Qt::TextSelectableByMouse);
    boxRow->addWidget(m_url, 1);
    m_copy = new QToolButton(box);
    m_copy->setIcon(AppIcons::icon(QStringLiteral(":/icons/content_copy.svg"), colors.inkSecondary, 18));
    m_copy->setToolTip(copyTooltip.isEmpty() ? l10n->copyLabel() : copyTooltip);
    m_copy->setAutoRaise(true);
    m_copy->setCursor(Qt::PointingHandCursor);
    boxRow->addWidget(m_copy);
    column->addWidget(box);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    m_done = new QPushButton(l10n->actionDone(), this);
    m_done->setProperty("variant", QStringLiteral("outlined"));
    m_done->setCursor(Qt::PointingHandCursor);
    m_share = new QPushButton(AppIcons::icon(QStringLiteral(":/icons/share.svg"), colors.onAccent), l10n->actionShare(), this);
    m_share->setCursor(Qt::PointingHandCursor);
    buttons->addWidget(m_done, 1);
    buttons->addWidget(m_share, 1);
    column->addLayout(buttons);

    // url is a reference parameter, so it is captured by value to remain valid after the
    // constructor returns. The toast looks the catalogue up again and so uses the language in
    // force at the click.
    connect(m_copy, &QToolButton::clicked, this, [this, url] {
        QGuiApplication::clipboard()->setText(url);
        AppSnackbar::success(this, contextCatalogue(this)->linkCopied());
    });
    connect(m_done, &QPushButton::clicked, this, [this] {
        // Outside an adaptive sheet there is nothing to finish, and the click has no effect.
        if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
            sheet->finish(true);
    });
    // The callback is moved into the handler, which lives as long as the connection. An empty one
    // makes the click do nothing.
    connect(m_share, &QPushButton::clicked, this, [url, onShare = std::move(onShare)] {
        if (onShare)
            onShare(url);
    });
}

} // namespace quillmere

#include "moc_share_link_sheet.cpp"
