#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

namespace quillmere {

class MethodChannel;
class PluginRegistry;

// What became of one share. `copied`: this desktop has no share sheet, so the text went to
// the clipboard for the user to paste where they like.
enum class ShareOutcome { shared, copied, dismissed, unavailable, failed };

// The app's typed view of the share-sheet channel: a text with a subject line. A missing or
// failing plugin answers `unavailable` or `failed`, never throws. UI thread.
class ShareSheetClient {
public:
    explicit ShareSheetClient(const PluginRegistry& registry);

    QCoro::Task<ShareOutcome> shareText(QString text, QString subject) const;

private:
    MethodChannel* m_channel = nullptr;
};

} // namespace quillmere
