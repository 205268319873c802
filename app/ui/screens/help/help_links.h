#pragma once

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace quillmere {

class UrlLauncherClient;

// Opens a web address in the desktop's browser. A launcher that could not open it says "Could
// not open " and the address; one that failed says "Could not open link: " and why. The toast
// is skipped when the view has gone meanwhile. GUI thread.
QCoro::Task<> launchExternalUrl(QPointer<QWidget> view, const UrlLauncherClient& launcher, QUrl url);

// Opens the mail program on a new message to the support address with the subject
// "Quillmere — Support Request"; failures say "Could not open email client" or "Could not open
// email: " and why. GUI thread.
QCoro::Task<> launchSupportEmail(QPointer<QWidget> view, const UrlLauncherClient& launcher, QString address);

// The mailto link of a support message to the address.
QUrl supportMailUrl(const QString& address);

} // namespace quillmere
