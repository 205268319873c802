#pragma once

#include <QPixmap>
#include <QPointer>
#include <QTimeZone>
#include <QWidget>

#include <vector>

#include <qcoro/qcorotask.h>

namespace quillmere {

class AboutLinkRow;
class AppContext;
class ElidedLabel;
class UrlLauncherClient;

// The page of "/about": the app's icon, name, version and description, three cards of links
// (web site, privacy, terms; community, bug report, rating; the open-source licences) and the
// footer. Links open in the desktop's programs through the URL launcher; one that cannot be
// opened says so while the page is still shown. Holds no state. Owned by the router view; UI
// thread.
class AboutScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AboutScreen)

public:
    static constexpr int kIconSize = 96;

    enum class Link { website, privacy, terms, community, bugReport, rateApp, licences };

    explicit AboutScreen(AppContext& context, QWidget* parent = nullptr);

    AboutLinkRow* row(Link link) const { return m_rows[size_t(link)]; }
    // The address a link row opens; empty for the licences.
    QString address(Link link) const;
    QString versionText() const;
    QString footerText() const;
    bool showsIconPicture() const { return m_iconPicture; }

    // Pushes the licence page on the navigator this page is in (it has no location of its own).
    void openLicences();

    // The app's icon at `size` with rounded corners; null when the picture cannot be loaded.
    static QPixmap appIconPixmap(int size, double radius, qreal ratio);
    // "© 2026 Maker": the year of the instant in the zone.
    static QString copyrightLine(qint64 nowMs, const QTimeZone& zone, const QString& maker);
    // The web site's page at `path`, joined without a doubled or missing slash.
    static QString webSitePage(const QString& site, const QString& path);
    // The host of an address, for the Website row ("quillmere.app").
    static QString hostOf(const QString& address);

    // Opens one address; says so when it cannot be opened and the page is still shown. Never throws.
    static QCoro::Task<void> launch(QPointer<AboutScreen> self, const UrlLauncherClient& launcher, QString address);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    AppContext& m_context;
    std::vector<AboutLinkRow*> m_rows;
    ElidedLabel* m_version = nullptr;
    ElidedLabel* m_footer = nullptr;
    bool m_iconPicture = false;
};

} // namespace quillmere
