/*
 * Shows a family's invite as a QR code, a link and a code that can be copied, with a button that
 * shares them as a message. The link is worked out once in the constructor, and its absence
 * decides the rest: no QR tile, no link row and a disabled share button, while the code row stays.
 * showFamilyInviteSheet puts the widget in a scroll area inside an adaptive sheet and waits until
 * that closes. Sharing runs as a coroutine of its own beside it.
 */
#include "ui/widgets/family_invite_sheet.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "platform/clipboard_text.h"
#include "platform/plugin_registry.h"
#include "platform/share_sheet_client.h"
#include "providers/app_context.h"
#include "services/images/qr_code_image.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_context_scope.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/share_text.h"
#include "ui/widgets/sheet_answer.h"
#include "ui/widgets/sheet_chrome.h"
#include "utils/build_settings.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kQrSide = 200;
constexpr double kInviteSheetMaxHeight = 720;

// The share sheet client lives as long as the share it started.
QCoro::Task<void> shareInvite(QPointer<QWidget> view, const PluginRegistry& plugins, QString text, QString subject)
{
    const ShareSheetClient client(plugins);
    // Text and subject are parameters by value, so they live in the coroutine and outlast the
    // click that started it. The QPointer turns null if the sheet is closed while the share is
    // still running.
    co_await shareText(view, client, std::move(text), std::move(subject));
}

const PluginRegistry& invitePlugins(const QWidget* widget)
{
    // The function returns a reference, so the empty fallback is static: a local registry would be
    // gone by the time the caller used it.
    static const PluginRegistry none;
    const AppContext* app = AppContextScope::of(widget);
    return app && app->plugins() ? *app->plugins() : none;
}

} // namespace

FamilyInviteSheet::FamilyInviteSheet(const FamilyInfo& family, const QString& webSiteUrl, QWidget* parent)
    : QWidget(parent), m_family(family), m_link(family.shareLink(webSiteUrl).value_or(QString()))
{
    setObjectName(QStringLiteral("familyInviteSheet"));
    // Without a parent the widget itself serves as the place to look up language and colours.
    const auto l10n = contextCatalogue(parent ? parent : this);
    const AppColors colors = appColors(parent ? parent : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 0, 24, 20);
    column->setSpacing(14);
    column->addWidget(new SheetHandle(0, 8, this));

    auto* title = new QLabel(l10n->familyInviteSheetTitle(family.name), this);
    title->setObjectName(QStringLiteral("familyInviteTitle"));
    // The title contains the family's name, and plain text format shows any markup in it literally
    // instead of rendering it.
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    title->setProperty("textStyle", QStringLiteral("titleLarge"));
    column->addWidget(title);

    const int members = int(family.members.size());
    // With 4 members of at most 6, the line holds the count text for 4 and 6, a dot, and the text
    // for 6 - 4 = 2 free seats.
    m_count = new QLabel(l10n->familyMembersCount(members, family.maxMembers) + QStringLiteral(" · ")
            + l10n->familySeatsLeft(family.maxMembers - members),
        this);
    m_count->setObjectName(QStringLiteral("familyInviteCount"));
    m_count->setTextFormat(Qt::PlainText);
    m_count->setStyleSheet(QStringLiteral("color: %1;").arg(colors.inkSecondary.name()));
    column->addWidget(m_count);

    if (!m_link.isEmpty()) {
        const QImage symbol = qrCodeImage(m_link, QrCorrection::Medium);
        auto* tile = new QWidget(this);
        tile->setObjectName(QStringLiteral("familyInviteQrTile"));
        // A plain QWidget needs this attribute to paint the background from its style sheet.
        tile->setAttribute(Qt::WA_StyledBackground);
        // The tile is white whatever the theme, so a dark theme does not take the contrast from
        // the symbol.
        tile->setStyleSheet(QStringLiteral("#familyInviteQrTile { background: #ffffff; border-radius: 16px; }"));
        auto* tileLayout = new QVBoxLayout(tile);
        tileLayout->setContentsMargins(12, 12, 12, 12);
        m_qr = new QLabel(tile);
        m_qr->setObjectName(QStringLiteral("familyInviteQr"));
        // The label has a picture and no text, so a screen reader needs this name.
        m_qr->setAccessibleName(l10n->familyInviteLink());
        // When no symbol could be made, the label stays without a pixmap and qrCode() gives a null
        // image.
        if (!symbol.isNull()) {
            // Whole pixels per module keep every edge sharp for a camera.
            const int scale = qMax(1, kQrSide / symbol.width());
            // The scale is an integer division: a symbol 37 wide gets 200 / 37 = 5 and is drawn at
            // 185, not stretched to 200. One wider than 200 keeps its own size through the minimum
            // of 1. The fast transformation repeats pixels, where a smooth one would blur the
            // edges.
            m_qr->setPixmap(QPixmap::fromImage(symbol.scaled(symbol.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
        }
        tileLayout->addWidget(m_qr);
        column->addWidget(tile, 0, Qt::AlignHCenter);
    }

    auto* body = new QLabel(l10n->familyInviteSheetBody(), this);
    body->setObjectName(QStringLiteral("familyInviteBody"));
    body->setTextFormat(Qt::PlainText);
    body->setWordWrap(true);
    body->setStyleSheet(QStringLiteral("color: %1;").arg(colors.inkSecondary.name()));
    column->addWidget(body);

    if (!m_link.isEmpty())
        column->addWidget(copyRow(l10n->familyInviteLink(), m_link, l10n->familyLinkCopied(), false));
    // The code needs no web address, so its row is there even when the link is not.
    column->addWidget(copyRow(l10n->familyInviteCode(), family.inviteCode, l10n->familyCodeCopied(), true));

    m_share = new QPushButton(AppIcons::icon(QStringLiteral(":/icons/share.svg"), colors.onAccent), l10n->actionShare(), this);
    m_share->setObjectName(QStringLiteral("familyInviteShare"));
    m_share->setMinimumHeight(44);
    m_share->setCursor(Qt::PointingHandCursor);
    // The shared message contains the link, so without one there is nothing to send; share()
    // checks the same again for calls that do not come from the button.
    m_share->setEnabled(!m_link.isEmpty());
    column->addWidget(m_share);
    // Spare height goes below the button instead of spreading between the rows.
    column->addStretch(1);
    connect(m_share, &QPushButton::clicked, this, &FamilyInviteSheet::share);
}

QWidget* FamilyInviteSheet::copyRow(const QString& label, const QString& value, const QString& copied, bool large)
{
    const AppColors colors = appColors(this);
    auto* row = new QWidget(this);
    row->setObjectName(large ? QStringLiteral("familyInviteCodeRow") : QStringLiteral("familyInviteLinkRow"));
    row->setAttribute(Qt::WA_StyledBackground);
    // The selector names the row by its object name, which keeps the border and background off the
    // labels and the button inside it. The name must therefore be set before this line reads it.
    row->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 12px; }")
            .arg(row->objectName(), colors.surfaceHigh.name(), colors.border.name()));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(14, 10, 8, 10);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* caption = new QLabel(label, row);
    caption->setTextFormat(Qt::PlainText);
    caption->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(colors.inkSecondary.name()));
    auto* valueLabel = new QLabel(value, row);
    valueLabel->setObjectName(QStringLiteral("copyValue"));
    valueLabel->setTextFormat(Qt::PlainText);
    valueLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The fixed-width font gives each character the same room, which makes a code easier to read
    // out or compare.
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(large ? 22 : 13);
    if (large) {
        mono.setWeight(QFont::DemiBold);
        // Absolute spacing adds 4 pixels between the characters of the large code; the link, which
        // is much longer, keeps normal spacing.
        mono.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    }
    valueLabel->setFont(mono);
    texts->addWidget(caption);
    texts->addWidget(valueLabel);
    line->addLayout(texts, 1);
    auto* copy = new QToolButton(row);
    copy->setObjectName(QStringLiteral("copyButton"));
    copy->setIcon(AppIcons::icon(QStringLiteral(":/icons/content_copy.svg"), colors.inkSecondary, 20));
    copy->setIconSize({20, 20});
    copy->setAutoRaise(true);
    copy->setCursor(Qt::PointingHandCursor);
    copy->setToolTip(contextCatalogue(this)->copyLabel());
    line->addWidget(copy);
    // Value and copied are references to the caller's strings, some of them temporaries, so the
    // lambda captures copies that last as long as the button.
    connect(copy, &QToolButton::clicked, this, [this, value, copied] {
        ClipboardText::write(value);
        AppSnackbar::success(this, copied);
    });
    return row;
}

QImage FamilyInviteSheet::qrCode() const
{
    // The image is the scaled one as shown; without a link there is no label and the result is a
    // null image.
    return m_qr ? m_qr->pixmap().toImage() : QImage();
}

void FamilyInviteSheet::share()
{
    if (m_link.isEmpty())
        return;
    const auto l10n = contextCatalogue(this);
    // The returned task is dropped on purpose of not waiting: a QCoro task starts running at once,
    // and the click handler returns while the share goes on.
    shareInvite(QPointer<QWidget>(this), invitePlugins(this), l10n->familyShareMessage(m_family.inviteCode, m_link),
        l10n->familyShareSubject());
}

QCoro::Task<void> showFamilyInviteSheet(QWidget* context, FamilyInfo family)
{
    const AppContext* app = AppContextScope::of(context);
    // Outside an app context the address comes from default-made build settings, so the sheet can
    // still open.
    const QString site = app ? app->buildSettings().webSiteUrl : BuildSettings{}.webSiteUrl;
    AdaptiveSheetOptions options;
    options.desktopMaxHeight = kInviteSheetMaxHeight;
    AdaptiveSheet* sheet = showAdaptiveSheet(context, [&](QWidget* host) {
        auto* scroll = new QScrollArea(host);
        scroll->setObjectName(QStringLiteral("familyInviteScroll"));
        scroll->setFrameShape(QFrame::NoFrame);
        // The invite takes the width of the scroll area and scrolls vertically when the sheet, at
        // most 720 high on the desktop, is too short for it.
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidget(new FamilyInviteSheet(family, site, scroll));
        return scroll;
    }, options);
    if (!sheet)
        co_return;
    // The invite has no answer to give, so the result is discarded; the wait just lets the caller
    // continue after the sheet has closed. Family is a parameter by value and stays alive in the
    // coroutine for that time.
    static_cast<void>(co_await sheetResult(sheet));
}

} // namespace quillmere

#include "moc_family_invite_sheet.cpp"
