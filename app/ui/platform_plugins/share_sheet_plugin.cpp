#include "ui/platform_plugins/share_sheet_plugin.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QVariantMap>

namespace quillmere {

ChannelReply handleShareSheet(const QString& method, const QVariant& arguments)
{
    if (method != QLatin1String("shareText"))
        return ChannelReply::notImplemented(method);
    const QString text = arguments.toMap().value(QStringLiteral("text")).toString();
    if (text.isEmpty())
        return ChannelReply::error(QStringLiteral("bad_args"), QStringLiteral("Nothing to share."));
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return ChannelReply::unavailable(QStringLiteral("no clipboard"));
    // The subject line is for mail-like targets; a pasted text carries the message alone.
    clipboard->setText(text);
    return ChannelReply::success(QStringLiteral("copied"));
}

} // namespace quillmere
