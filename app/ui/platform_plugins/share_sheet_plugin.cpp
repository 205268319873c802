/*
 * Answers share requests by putting text on the clipboard or by saving a copy of a file where the
 * user chooses. The channel handler sends "shareFile" to the plugin's own method and everything
 * else to handleShareSheet, which turns down methods it does not know. A file is opened before the
 * user is asked, so an unreadable one brings up no dialog. Closing the dialog is a successful
 * answer, "dismissed", and not an error.
 */
#include "ui/platform_plugins/share_sheet_plugin.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QStandardPaths>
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

ShareSheetPlugin::ShareSheetPlugin(AskSavePath ask) : m_ask(ask ? std::move(ask) : AskSavePath(askWithDialog)) {}

std::optional<QString> ShareSheetPlugin::askWithDialog(const QString& suggestedName, QWidget* parent)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString chosen = QFileDialog::getSaveFileName(parent, QString(), QDir(folder).filePath(suggestedName));
    // Qt answers an empty string when the dialog is cancelled; it becomes nullopt so that callers
    // test one thing.
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

void ShareSheetPlugin::registerWith(PluginRegistrar& registrar)
{
    registrar.channel(QString::fromLatin1(kChannel)).setHandler([this](const QString& method, const QVariant& arguments) {
        if (method == QLatin1String("shareFile"))
            return shareFile(arguments);
        return handleShareSheet(method, arguments);
    });
}

ChannelReply ShareSheetPlugin::shareFile(const QVariant& arguments) const
{
    const QString path = arguments.toMap().value(QStringLiteral("path")).toString();
    QFile source(path);
    if (path.isEmpty() || !source.open(QIODevice::ReadOnly))
        return ChannelReply::error(QStringLiteral("bad_args"), QStringLiteral("The file to share cannot be read."));
    const std::optional<QString> target = m_ask(QFileInfo(path).fileName(), QApplication::activeWindow());
    if (!target)
        return ChannelReply::success(QStringLiteral("dismissed"));
    // Saving onto the source itself needs no copy, since the file is already where the user wants
    // it.
    if (QFileInfo(*target).absoluteFilePath() == QFileInfo(path).absoluteFilePath())
        return ChannelReply::success(QStringLiteral("saved"));
    // Written beside the target and renamed over it, so a failed copy leaves the old file whole;
    // copied in pieces, since a full backup holds every picture of the library.
    QSaveFile out(*target);
    if (!out.open(QIODevice::WriteOnly))
        return ChannelReply::error(QStringLiteral("write_failed"), out.errorString());
    while (!source.atEnd()) {
        // One piece is at most 1 MiB, so a file of 2.5 MiB takes three rounds and memory use does
        // not grow with the file.
        const QByteArray piece = source.read(1 << 20);
        // An empty piece before the end means that reading failed, and a short count means that
        // writing did; the reply takes its text from whichever side failed.
        if (piece.isEmpty() || out.write(piece) != piece.size()) {
            out.cancelWriting();
            return ChannelReply::error(QStringLiteral("write_failed"),
                piece.isEmpty() ? source.errorString() : out.errorString());
        }
    }
    // The target changes only here. Buffered data is flushed as well, so a full disk may first
    // show up at this point.
    if (!out.commit())
        return ChannelReply::error(QStringLiteral("write_failed"), out.errorString());
    return ChannelReply::success(QStringLiteral("saved"));
}

} // namespace quillmere
