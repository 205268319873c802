#include "ui/platform_plugins/file_dialog_plugin.h"

#include <QApplication>
#include <QFileDialog>
#include <QVariantMap>

namespace quillmere {

namespace {

QString filterFor(const QVariantMap& args)
{
    QStringList patterns;
    for (const QVariant& ext : args.value(QStringLiteral("extensions")).toList()) {
        QString text = ext.toString().trimmed();
        if (text.startsWith(QLatin1Char('.')))
            text.remove(0, 1);
        if (!text.isEmpty() && !text.contains(QLatin1Char(')')) && !text.contains(QLatin1Char(';')))
            patterns.append(QStringLiteral("*.") + text);
    }
    return patterns.isEmpty() ? QString() : QStringLiteral("(%1)").arg(patterns.join(QLatin1Char(' ')));
}

} // namespace

QCoro::Task<ChannelReply> handleFileDialog(QString method, QVariant arguments)
{
    const QVariantMap args = arguments.toMap();
    QWidget* parent = QApplication::activeWindow();
    const QString title = args.value(QStringLiteral("dialogTitle")).toString();
    if (method == QLatin1String("pickFiles")) {
        QStringList paths;
        if (args.value(QStringLiteral("allowMultiple")).toBool())
            paths = QFileDialog::getOpenFileNames(parent, title, {}, filterFor(args));
        else if (const QString path = QFileDialog::getOpenFileName(parent, title, {}, filterFor(args)); !path.isEmpty())
            paths.append(path);
        co_return ChannelReply::success(paths);
    }
    if (method == QLatin1String("getSaveLocation")) {
        const QString path = QFileDialog::getSaveFileName(parent, title,
            args.value(QStringLiteral("suggestedName")).toString(), filterFor(args));
        co_return ChannelReply::success(path.isEmpty() ? QVariant() : QVariant(path));
    }
    if (method == QLatin1String("getDirectoryPath")) {
        const QString path = QFileDialog::getExistingDirectory(parent, title);
        co_return ChannelReply::success(path.isEmpty() ? QVariant() : QVariant(path));
    }
    co_return ChannelReply::notImplemented(method);
}

} // namespace quillmere
