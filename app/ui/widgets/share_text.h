#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace quillmere {

class ShareSheetClient;

// Shares a text through the share sheet and tells the user what happened: "Copied to
// clipboard" when the desktop put it on the clipboard, the generic error when the share could
// not be made. A share the user dismissed says nothing. The view may close meanwhile; the toast
// is then skipped. UI thread.
QCoro::Task<> shareText(QPointer<QWidget> view, const ShareSheetClient& shareSheet, QString text, QString subject);

} // namespace quillmere
