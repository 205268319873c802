#include "ui/platform_plugins/file_dialog_plugin.h"

#include "l10n/context_catalogue.h"
#include "services/images/picked_image_normalizer.h"
#include "services/images/picks_folder.h"

#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QHeaderView>
#include <QImageReader>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QTreeView>
#include <QVariantMap>

#include <qcoro/qcorosignal.h>

#include <algorithm>
#include <chrono>

namespace quillmere {

namespace {

// "Name (*.a *.b)" for the asked kinds, then every file; a name the caller gave, else the
// kinds alone. The kinds go through the desktop's chooser as they are, so nothing that could
// end or split a pattern is let in.
QStringList filtersFor(const QVariantMap& args, const QString& allFiles)
{
    QStringList patterns;
    for (const QVariant& ext : args.value(QStringLiteral("extensions")).toList()) {
        QString text = ext.toString().trimmed();
        if (text.startsWith(QLatin1Char('.')))
            text.remove(0, 1);
        static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9_+-]+$"));
        if (safe.match(text).hasMatch())
            patterns.append(QStringLiteral("*.") + text);
    }
    const QString everything = QStringLiteral("%1 (*)").arg(allFiles);
    if (patterns.isEmpty())
        return {everything};
    const QString name = args.value(QStringLiteral("filterName")).toString().remove(QLatin1Char('(')).remove(QLatin1Char(')')).trimmed();
    const QString kinds = QStringLiteral("(%1)").arg(patterns.join(QLatin1Char(' ')));
    return {name.isEmpty() ? kinds : name + QLatin1Char(' ') + kinds, everything};
}

// The kinds this build's image reader opens among those a photo comes in; HEIC is not one.
QStringList pictureFilters(const AppLocalizations& l10n)
{
    const QList<QByteArray> readable = QImageReader::supportedImageFormats();
    const std::pair<const char*, const char*> kinds[] = {{"png", "*.png"}, {"jpeg", "*.jpg *.jpeg"},
        {"gif", "*.gif"}, {"webp", "*.webp"}, {"bmp", "*.bmp"}};
    QStringList patterns;
    for (const auto& [format, pattern] : kinds) {
        if (readable.contains(QByteArray(format)))
            patterns.append(QString::fromLatin1(pattern));
    }
    return {QStringLiteral("%1 (%2)").arg(l10n.fileFilterPictures(), patterns.join(QLatin1Char(' ')))};
}

// The window a dialog belongs to: the active one, but never a dialog (a file dialog that just
// closed stays active until it is deleted, and would take its child along).
QWidget* dialogParent()
{
    QWidget* window = QApplication::activeWindow();
    while (window && (qobject_cast<QDialog*>(window) || !window->isVisible()))
        window = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    return window;
}

// Qt's own dialog opens at 657x452 with its columns cut; it gets room for names and dates,
// within the screen it opens on. A desktop chooser ignores the size and keeps its own.
QSize roomyDialogSize(const QWidget* parent)
{
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QSize wanted(960, 640);
    if (!screen)
        return wanted;
    const QSize room = screen->availableGeometry().size() * 0.9;
    return wanted.boundedTo(room).expandedTo(QSize(480, 360).boundedTo(room));
}

// A window-modal dialog opened with open() and awaited, so the event loop keeps running. The
// chosen paths, none when cancelled or when the dialog went away.
QCoro::Task<QStringList> runDialog(QPointer<QFileDialog> dialog)
{
    dialog->resize(roomyDialogSize(dialog->parentWidget()));
    dialog->open();
    const int outcome = co_await qCoro(dialog.data(), &QFileDialog::finished);
    if (!dialog)
        co_return QStringList();
    const QStringList chosen = outcome == QDialog::Accepted ? dialog->selectedFiles() : QStringList();
    dialog->deleteLater();
    co_return chosen;
}

QPointer<QFileDialog> makeDialog(QWidget* parent, const QString& title, QFileDialog::FileMode mode,
    QFileDialog::AcceptMode accept, const QStringList& filters)
{
    QPointer<QFileDialog> dialog = new QFileDialog(parent, title);
    dialog->setFileMode(mode);
    dialog->setAcceptMode(accept);
    if (!filters.isEmpty())
        dialog->setNameFilters(filters);
    // Qt's own dialog keeps its columns at their first widths however wide it is, cutting sizes
    // and dates to "2...B"; the name takes what is left. A desktop chooser has no such view.
    if (auto* details = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
        // Sized to what they show; the header measures at most its first thousand rows.
        QHeaderView* header = details->header();
        header->setStretchLastSection(false);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    return dialog;
}

// The chosen file is copied upright and fitted into the picks folder, never handed on as it is.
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

    const QStringList filters = pictureFilters(*contextCatalogue(parent));
    const QStringList picked = co_await runDialog(
        makeDialog(parent, title, QFileDialog::ExistingFile, QFileDialog::AcceptOpen, filters));
    const QString chosen = picked.value(0);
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
    QWidget* parent = dialogParent();
    const QString title = args.value(QStringLiteral("dialogTitle")).toString();
    if (method == QLatin1String("pickImage"))
        co_return co_await pickImage(parent, title, args);
    const QStringList filters = filtersFor(args, contextCatalogue(parent)->fileFilterAllFiles());
    if (method == QLatin1String("pickFiles")) {
        const bool several = args.value(QStringLiteral("allowMultiple")).toBool();
        const QStringList paths = co_await runDialog(makeDialog(parent, title,
            several ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile, QFileDialog::AcceptOpen, filters));
        co_return ChannelReply::success(several ? paths : paths.mid(0, 1));
    }
    if (method == QLatin1String("getSaveLocation")) {
        QPointer<QFileDialog> dialog = makeDialog(parent, title, QFileDialog::AnyFile, QFileDialog::AcceptSave, filters);
        dialog->selectFile(args.value(QStringLiteral("suggestedName")).toString());
        const QString path = (co_await runDialog(dialog)).value(0);
        co_return ChannelReply::success(path.isEmpty() ? QVariant() : QVariant(path));
    }
    if (method == QLatin1String("getDirectoryPath")) {
        QPointer<QFileDialog> dialog = makeDialog(parent, title, QFileDialog::Directory, QFileDialog::AcceptOpen, {});
        dialog->setOption(QFileDialog::ShowDirsOnly);
        const QString path = (co_await runDialog(dialog)).value(0);
        co_return ChannelReply::success(path.isEmpty() ? QVariant() : QVariant(path));
    }
    co_return ChannelReply::notImplemented(method);
}

} // namespace quillmere
