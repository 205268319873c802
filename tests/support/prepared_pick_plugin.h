#pragma once

#include "platform/plugin_registry.h"

#include <QList>
#include <QString>
#include <QVariantMap>

namespace quillmere::test {

// The file-open plugin for screens that pick a picture, without the file dialog, which cannot be
// answered reliably offscreen (the dialog itself is driven by FileDialogDriver in the picker's own
// tests): "pickImage" answers with a copy of the file the test chose, written into the folder the
// call names, as the desktop's plugin answers once the user chose a file. The copy keeps the file's
// bytes; the real plugin's fitting is tested with the picker itself. Other calls are not
// implemented. Owned by the registry it is added to; UI thread.
class PreparedPickPlugin final : public PlatformPlugin {
public:
    QString registrationName() const override { return QStringLiteral("FileOpenPlugin"); }
    void registerWith(PluginRegistrar& registrar) override;

    // The file the next picks answer with; an empty path answers as a cancelled dialog.
    void choose(QString file) { m_file = std::move(file); }
    // The arguments of every "pickImage" call, oldest first.
    const QList<QVariantMap>& requests() const { return m_requests; }

private:
    ChannelReply pickImage(const QVariantMap& arguments);

    QString m_file;
    QList<QVariantMap> m_requests;
    qint64 m_stamp = 0;
};

} // namespace quillmere::test
