#pragma once

#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

namespace quillmere {

class MethodChannel;
class PluginRegistry;

// What became of asking the desktop to open a link in the system browser.
struct [[nodiscard]] UrlLaunchResult {
    enum class Outcome { opened, notOpened, failed };
    Outcome outcome = Outcome::opened;
    QString error; // for `failed`: the plugin's text

    bool opened() const { return outcome == Outcome::opened; }
};

// Where a link opens: the user's own program, or a web view inside the app (a form this desktop
// does not have; its plugin answers unavailable, which reads as `failed`).
enum class UrlLaunchMode { externalApplication, inAppWebView };

// The app's typed view of the URL launcher channel: opens http, https and mailto links in the
// user's programs and refuses every other link before any plugin sees it (`failed` with
// refusedText()). A missing plugin reads as `notOpened`. UI thread.
class UrlLauncherClient {
public:
    explicit UrlLauncherClient(const PluginRegistry* registry);

    QCoro::Task<UrlLaunchResult> launch(QUrl url, UrlLaunchMode mode = UrlLaunchMode::externalApplication) const;

    static QString refusedText() { return QStringLiteral("This link cannot be opened."); }
    static QString noWebViewText() { return QStringLiteral("There is no in-app web view on this desktop."); }

private:
    MethodChannel* m_channel = nullptr;
};

} // namespace quillmere
