#pragma once

#include <QString>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

namespace quillmere {

class MethodChannel;
class PluginRegistry;

// What became of one share. `copied`: this desktop has no share sheet, so the text went to
// the clipboard for the user to paste where they like; `saved`: for the same reason a shared
// file was saved where the user chose.
enum class ShareOutcome { shared, copied, saved, dismissed, unavailable, failed };

// The app's typed view of the share-sheet channel: a text or one file, each with a subject
// line. A missing or failing plugin answers `unavailable` or `failed`, never throws. UI thread.
class ShareSheetClient {
public:
    explicit ShareSheetClient(const PluginRegistry& registry);

    QCoro::Task<ShareOutcome> shareText(QString text, QString subject) const;
    QCoro::Task<ShareOutcome> shareFile(QString path, QString subject) const;

private:
    QCoro::Task<ShareOutcome> invoke(QString method, QVariantMap arguments) const;

    MethodChannel* m_channel = nullptr;
};

} // namespace quillmere
