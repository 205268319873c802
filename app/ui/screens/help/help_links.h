#pragma once

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace quillmere {

class UrlLauncherClient;

// Opens a web address in the desktop's browser. A launcher that could not open it, or failed,
// says "Could not open " and the address; why it failed goes to the log. The toast is skipped
// when the view has gone meanwhile. GUI thread.
QCoro::Task<> launchExternalUrl(QPointer<QWidget> view, const UrlLauncherClient& launcher, QUrl url);

// Opens the mail program on a new message to the support address with the subject
// "Quillmere — Support Request"; a failure says "Could not open email client" and logs why. GUI
// thread.
QCoro::Task<> launchSupportEmail(QPointer<QWidget> view, const UrlLauncherClient& launcher, QString address);

// The mailto link of a support message to the address.
QUrl supportMailUrl(const QString& address);

} // namespace quillmere
