#include "ui/platform_plugins/file_dialog_plugin.h"

#include "services/images/picked_image_normalizer.h"
#include "services/images/picks_folder.h"

#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QImageReader>
#include <QPointer>
#include <QVariantMap>

#include <qcoro/qcorosignal.h>

#include <algorithm>
#include <chrono>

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

// The kinds this build's image reader opens among those a photo comes in; HEIC is not one.
QString pictureFilter()
{
    const QList<QByteArray> readable = QImageReader::supportedImageFormats();
    const std::pair<const char*, const char*> kinds[] = {{"png", "*.png"}, {"jpeg", "*.jpg *.jpeg"},
        {"gif", "*.gif"}, {"webp", "*.webp"}, {"bmp", "*.bmp"}};
    QStringList patterns;
    for (const auto& [format, pattern] : kinds) {
        if (readable.contains(QByteArray(format)))
            patterns.append(QString::fromLatin1(pattern));
    }
    return QStringLiteral("Pictures (%1)").arg(patterns.join(QLatin1Char(' ')));
}

// The window a picture dialog belongs to: the active one, but never a dialog (a file dialog
// that just closed stays active until it is deleted, and would take its child along).
QWidget* pictureDialogParent()
{
    QWidget* window = QApplication::activeWindow();
    while (window && (qobject_cast<QDialog*>(window) || !window->isVisible()))
        window = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    return window;
}

// A window-modal dialog opened with open() and awaited, so the event loop keeps running; the
// chosen file is then copied upright and fitted into the picks folder, never handed on as it is.
QCoro::Task<ChannelReply> pickImage(QWidget* parent, QString title, QVariantMap args)
{
    const QString folder = args.value(QStringLiteral("folder")).toString();
    if (folder.isEmpty())
        co_return ChannelReply::error(QStringLiteral("no_folder"), QStringLiteral("No folder for picked photos."));
    const PicksFolder picks(folder);
    // Whatever a crash or a forgotten caller left behind goes once it is a day old.
    const int swept = picks.removeOlderThan(QDateTime::currentDateTime().addSecs(
        -std::chrono::duration_cast<std::chrono::seconds>(PicksFolder::kMaxAge).count()));
    Q_UNUSED(swept);
    PickNormalizeOptions options;
    options.maxSize = QSize(std::max(1, args.value(QStringLiteral("maxWidth"), 1200).toInt()),
        std::max(1, args.value(QStringLiteral("maxHeight"), 1200).toInt()));
    options.quality = std::clamp(args.value(QStringLiteral("imageQuality"), 85).toInt(), 1, 100);

    QPointer<QFileDialog> dialog = new QFileDialog(parent, title);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilter(pictureFilter());
    dialog->open();
    const int outcome = co_await qCoro(dialog.data(), &QFileDialog::finished);
    if (!dialog)
        co_return ChannelReply::success(QVariant());
    const QString chosen = outcome == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
    dialog->deleteLater();
    if (chosen.isEmpty())
        co_return ChannelReply::success(QVariant());
    auto normalizing = PickedImageNormalizer::normalize(chosen, folder, options, QDateTime::currentMSecsSinceEpoch());
    const NormalizedPick pick = co_await std::move(normalizing);
    switch (pick.status) {
    case NormalizeStatus::normalized:
        co_return ChannelReply::success(pick.path);
    case NormalizeStatus::notAPicture:
        co_return ChannelReply::error(QStringLiteral("not_a_picture"), pick.errorText);
    case NormalizeStatus::failed:
        break;
    }
    co_return ChannelReply::error(QStringLiteral("pick_failed"), pick.errorText);
}

} // namespace

QCoro::Task<ChannelReply> handleFileDialog(QString method, QVariant arguments)
{
    const QVariantMap args = arguments.toMap();
    QWidget* parent = QApplication::activeWindow();
    const QString title = args.value(QStringLiteral("dialogTitle")).toString();
    if (method == QLatin1String("pickImage"))
        co_return co_await pickImage(pictureDialogParent(), title, args);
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
