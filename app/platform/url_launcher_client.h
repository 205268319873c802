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

// The app's typed view of the URL launcher channel: opens http, https and mailto links in the
// user's programs and refuses every other link before any plugin sees it (`failed` with
// refusedText()). A missing plugin reads as `notOpened`. UI thread.
class UrlLauncherClient {
public:
    explicit UrlLauncherClient(const PluginRegistry* registry);

    QCoro::Task<UrlLaunchResult> launch(QUrl url) const;

    static QString refusedText() { return QStringLiteral("This link cannot be opened."); }

private:
    MethodChannel* m_channel = nullptr;
};

} // namespace quillmere
