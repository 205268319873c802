/*
 * Answers "pickImage" calls from a file chosen beforehand. Each call is recorded first, even one
 * that then fails, and is answered with a null value, an error or the path of a fresh copy.
 */
#include "support/prepared_pick_plugin.h"

#include "services/images/picks_folder.h"

#include <QFile>

namespace quillmere::test {

void PreparedPickPlugin::registerWith(PluginRegistrar& registrar)
{
    registrar.channel(QStringLiteral("quillmere/file_open"))
        .setHandler([this](const QString& method, const QVariant& arguments) {
            if (method == QLatin1String("pickImage"))
                return pickImage(arguments.toMap());
            return ChannelReply::notImplemented(method);
        });
}

ChannelReply PreparedPickPlugin::pickImage(const QVariantMap& arguments)
{
    m_requests.append(arguments);
    if (m_file.isEmpty())
        return ChannelReply::success(QVariant());
    QFile source(m_file);
    if (!source.open(QIODevice::ReadOnly))
        return ChannelReply::error(QStringLiteral("pick_failed"), source.errorString());
    const PicksFolder folder(arguments.value(QStringLiteral("folder")).toString());
    // The stamp rises before each write, so the first copy gets 1 and the next 2, and repeated
    // picks of one file do not ask for the same stamp.
    const PicksWriteResult written = folder.write(u"pick_", ++m_stamp, source.readAll());
    if (!written.ok())
        return ChannelReply::error(QStringLiteral("pick_failed"), written.errorText);
    return ChannelReply::success(written.path);
}

} // namespace quillmere::test
