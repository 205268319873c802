/*
 * Builds the whole page once in the constructor, from the catalogue's texts, the theme's colours
 * and the build settings, and afterwards only reacts to clicks and Escape. A click on a link row
 * resolves its address from the build settings and starts the launch coroutine, which may finish
 * after the page is gone and therefore holds it through a QPointer. The licences row is the
 * exception: it pushes a page on the navigator instead of opening an address. The Link enum ties
 * it together, as its numeric order gives the row's position, object name and card.
 */
#include "ui/screens/settings/about_screen.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "platform/url_launcher_client.h"
#include "providers/app_context.h"
#include "theme/bundled_assets.h"
#include "theme/theme_context.h"
#include "router/navigator_scope.h"
#include "ui/screens/settings/about_link_row.h"
#include "ui/screens/settings/licence_page.h"
#include "ui/screens/settings/settings_page_frame.h"
#include "ui/shell/shell_navigation.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/touch_group.h"
#include "utils/app_version.h"
#include "utils/diagnostics.h"

#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>
#include <QVBoxLayout>

#include <exception>

namespace quillmere {

namespace {

// Falls back to an emoji on a tinted box when the bundled picture can't be loaded, and reports
// through pictureShown which of the two was used.
QLabel* aboutIconView(const AppColors& colors, const std::optional<ThemeData>& theme, qreal ratio, bool& pictureShown, QWidget* parent)
{
    auto* icon = new QLabel(parent);
    icon->setObjectName(QStringLiteral("aboutIcon"));
    icon->setFixedSize(AboutScreen::kIconSize, AboutScreen::kIconSize);
    icon->setAlignment(Qt::AlignCenter);
    // A corner radius of 22 % of the size: 96 * 0.22 = 21.12 px, which the fallback's style sheet
    // repeats as a rounded 21 px.
    const QPixmap picture = AboutScreen::appIconPixmap(AboutScreen::kIconSize, AboutScreen::kIconSize * 0.22, ratio);
    pictureShown = !picture.isNull();
    if (pictureShown) {
        icon->setPixmap(picture);
    } else {
        const QColor box = theme ? theme->colorScheme.primaryContainer : colors.surfaceHigh;
        icon->setText(QStringLiteral("📖✨"));
        icon->setStyleSheet(QStringLiteral("background: %1; border-radius: 21px; font-size: 34px;").arg(box.name(QColor::HexArgb)));
    }
    auto* shadow = new QGraphicsDropShadowEffect(icon);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 6);
    QColor glow = colors.accent;
    glow.setAlphaF(0.3);
    shadow->setColor(glow);
    icon->setGraphicsEffect(shadow);
    return icon;
}

// Hands the same label back, so that a new label can be centred inside the call that adds it to
// the column.
ElidedLabel* aboutCentred(ElidedLabel* label)
{
    label->setAlignment(Qt::AlignHCenter);
    return label;
}

} // namespace

AboutScreen::AboutScreen(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("aboutScreen"));
    setFocusPolicy(Qt::StrongFocus);
    const auto l10n = contextCatalogue(parent);
    const AppColors colors = appColors(parent ? parent : this);
    const SettingsPageFrame frame = buildSettingsPageFrame(this, l10n->settingsAbout());
    QWidget* content = frame.content;
    QVBoxLayout* column = frame.column;

    column->addSpacing(12);
    column->addWidget(aboutIconView(colors, themeOf(parent ? parent : this), devicePixelRatioF(), m_iconPicture, content), 0, Qt::AlignHCenter);
    column->addSpacing(8);
    column->addWidget(aboutCentred(new ElidedLabel(l10n->appTitle(), TextLook(26, 700), [](const AppColors& c) { return c.ink; }, 1, content)));
    m_version = aboutCentred(new ElidedLabel(versionText(), TextLook(13, 600), [](const AppColors& c) { return c.accent; }, 1, content));
    m_version->setObjectName(QStringLiteral("aboutVersion"));
    m_version->setStyleSheet(QStringLiteral("background: %1; border-radius: 11px; padding: 2px 12px;")
                                 .arg(withOpacity(colors.accent, 0.12).name(QColor::HexArgb)));
    // Asks Qt to draw the style sheet's rounded background, which a plain QWidget subclass does
    // not do by itself.
    m_version->setAttribute(Qt::WA_StyledBackground);
    m_version->setMinimumWidth(90);
    column->addWidget(m_version, 0, Qt::AlignHCenter);
    column->addWidget(
        aboutCentred(new ElidedLabel(l10n->aboutDescription(), TextLook(14, 400), [](const AppColors& c) { return c.inkSecondary; }, 3, content)));
    column->addSpacing(8);

    const UrlLauncherClient& launcher = context.urlLauncher();
    // The link is copied into each action, while the launcher is captured by reference and must
    // outlive the page. The reference names the context's object, not the local variable, so the
    // actions stay valid after the constructor returns. The address is looked up at the click.
    const auto opener = [this, &launcher](Link link) {
        return [this, &launcher, link] { launch(this, launcher, address(link)); };
    };
    // Must list the links in the order of the enum: row() uses the enum value as an index into
    // m_rows, which is filled in this order.
    const struct {
        Link link;
        const char* icon;
        QString title;
        QString subtitle;
    } rows[] = {
        {Link::website, "public", l10n->aboutWebsite(), hostOf(context.buildSettings().webSiteUrl)},
        {Link::privacy, "visibility_outlined", l10n->aboutPrivacyPolicy(), l10n->aboutPrivacyPolicySub()},
        {Link::terms, "description", l10n->aboutTermsOfService(), l10n->aboutTermsOfServiceSub()},
        {Link::community, "forum_outlined", l10n->navCommunity(), l10n->aboutCommunitySub()},
        {Link::bugReport, "bug_report_outlined", l10n->reportBug(), l10n->aboutReportBugSub()},
        {Link::rateApp, "star_outlined", l10n->aboutRateApp(), l10n->aboutRateAppSub()},
        {Link::licences, "text_snippet_outlined", l10n->aboutLicenses(), l10n->aboutLicensesSub()},
    };
    std::vector<QWidget*> cards[3];
    for (const auto& row : rows) {
        // Both branches are wrapped in std::function because the two lambdas have different types
        // and the conditional needs a common one.
        std::function<void()> action =
            row.link == Link::licences ? std::function<void()>([this] { openLicences(); }) : std::function<void()>(opener(row.link));
        auto* view = new AboutLinkRow(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(row.icon)), row.title, row.subtitle,
            std::move(action), content);
        view->setObjectName(QStringLiteral("aboutRow%1").arg(int(row.link)));
        m_rows.push_back(view);
        // Splits by enum value: 0 to 2 go to the first card, 3 to 5 to the second, and 6 (the
        // licences) to the third. A link inserted in the enum shifts these limits.
        cards[int(row.link) < 3 ? 0 : int(row.link) < 6 ? 1 : 2].push_back(view);
    }
    for (const auto& card : cards)
        column->addWidget(new TouchGroup(card, QMargins(), content));

    column->addSpacing(12);
    column->addWidget(
        aboutCentred(new ElidedLabel(l10n->madeWithLove(), TextLook(12, 400), [](const AppColors& c) { return c.inkMuted; }, 2, content)));
    m_footer = aboutCentred(new ElidedLabel(copyrightLine(context.clock().nowMs(), QTimeZone::systemTimeZone(), context.buildSettings().makerName),
        TextLook(12, 400), [](const AppColors& c) { return c.inkMuted; }, 1, content));
    m_footer->setObjectName(QStringLiteral("aboutFooter"));
    column->addWidget(m_footer);
    column->addStretch(1);
}

// Clips the picture to a rounded rectangle on a transparent pixmap, so the corners stay
// see-through.
QPixmap AboutScreen::appIconPixmap(int size, double radius, qreal ratio)
{
    const QImage picture = BundledAssets::loadImage(QStringLiteral("assets/images/icon.png"));
    if (picture.isNull())
        return {};
    // Allocated in device pixels but painted in logical ones: at a ratio of 1.25, a size of 96
    // gives a 120 px pixmap, while the painter still works in 0 to 96. The ratio has to be set
    // before the painter is opened.
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath corners;
    corners.addRoundedRect(QRectF(0, 0, size, size), radius, radius);
    painter.setClipPath(corners);
    painter.drawImage(QRectF(0, 0, size, size), picture);
    return pixmap;
}

// The switch has no default, so a compiler that checks enum switches can point out a link without
// an address.
QString AboutScreen::address(Link link) const
{
    const BuildSettings& settings = m_context.buildSettings();
    switch (link) {
    case Link::website: return settings.webSiteUrl;
    case Link::privacy: return webSitePage(settings.webSiteUrl, QStringLiteral("/privacy"));
    case Link::terms: return webSitePage(settings.webSiteUrl, QStringLiteral("/terms"));
    // The community and the bug reports share the Discord server.
    case Link::community:
    case Link::bugReport: return settings.discordInviteUrl;
    case Link::rateApp: return settings.storeListingUrl;
    case Link::licences: break;
    }
    return {};
}

QString AboutScreen::versionText() const
{
    // The version is known at once; "..." stands only for a build without one.
    const QString version = appVersion();
    return QStringLiteral("v") + (version.isEmpty() ? QStringLiteral("...") : version);
}

QString AboutScreen::footerText() const
{
    return m_footer->text();
}

// The zone matters around New Year, when one instant falls in different years. An empty maker
// leaves a trailing space, which trimmed() removes.
QString AboutScreen::copyrightLine(qint64 nowMs, const QTimeZone& zone, const QString& maker)
{
    const int year = QDateTime::fromMSecsSinceEpoch(nowMs, zone).date().year();
    return QStringLiteral("© %1 %2").arg(year).arg(maker).trimmed();
}

// Strips every slash at the joint and puts one back: "site//" with "/privacy" gives
// "site/privacy". An empty site gives "/privacy", which has no scheme, so launch() reports it as
// not openable.
QString AboutScreen::webSitePage(const QString& site, const QString& path)
{
    QString base = site;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    QString tail = path;
    while (tail.startsWith(QLatin1Char('/')))
        tail.remove(0, 1);
    return base + QLatin1Char('/') + tail;
}

// Text without a scheme parses as a path and has no host; it is then shown unchanged rather than
// as an empty subtitle.
QString AboutScreen::hostOf(const QString& address)
{
    const QUrl url(address);
    return url.host().isEmpty() ? address : url.host();
}

// Static, with the address taken by value, because the coroutine can outlive both the page and the
// click that started it. The launcher is only a reference and must live until the launch has
// finished.
QCoro::Task<void> AboutScreen::launch(QPointer<AboutScreen> self, const UrlLauncherClient& launcher, QString address)
{
    bool opened = false;
    try {
        // An empty, malformed or scheme-less address never reaches the launcher; opened stays
        // false and the user gets the same message as after a failed launch.
        const QUrl url(address, QUrl::StrictMode);
        if (url.isValid() && !url.scheme().isEmpty()) {
            const UrlLaunchResult result = co_await launcher.launch(url);
            opened = result.opened();
            // Both values go into one arg() call, since chained calls would take a percent
            // sequence such as "%2F" in the address for a placeholder.
            if (result.outcome == UrlLaunchResult::Outcome::failed)
                logLine(u"About", QStringLiteral("Opening %1 failed: %2").arg(address, result.error));
        }
    } catch (const std::exception& error) {
        logLine(u"About", QStringLiteral("Opening %1 threw: %2").arg(address, QString::fromUtf8(error.what())));
    } catch (...) {
        logLine(u"About", QStringLiteral("Opening %1 threw").arg(address));
    }
    // A page that was closed (or is no longer shown) meanwhile says nothing.
    if (opened || !self || !self->isVisible())
        co_return;
    AppSnackbar::error(self, contextCatalogue(self)->couldNotOpenUrl(address));
}

// Does nothing when the page is not inside a navigator with a router.
void AboutScreen::openLicences()
{
    const std::optional<Navigator> navigator = Navigator::of(this);
    if (!navigator || !navigator->router)
        return;
    navigator->router->pushPage([](QWidget* parent) { return new LicencePage(parent); });
}

// Escape takes the guarded way back and is consumed here; other keys go to the base class, which
// lets them travel on to the parent.
void AboutScreen::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        guardedBackFrom(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace quillmere

#include "moc_about_screen.cpp"
