#pragma once

#include "platform/platform_channel.h"
#include "platform/plugin_registry.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace quillmere {

// The share sheet's desktop form. The Linux desktop has no system share sheet, so a shared
// text is put on the clipboard and the answer says "copied"; the app then tells the user.
ChannelReply handleShareSheet(const QString& method, const QVariant& arguments);

// The share sheet's channel, "quillmere/share_sheet": "shareText" {text, subject} as above, and
// "shareFile" {path, subject}, which on this desktop asks where to save a copy of the file
// (suggesting its own name) and answers "saved" or "dismissed". The question is a hook so that
// tests answer it with a path. UI thread.
class ShareSheetPlugin final : public PlatformPlugin {
public:
    static constexpr auto kChannel = "quillmere/share_sheet";
    // Where to save the copy, or none when the user closed the dialog.
    using AskSavePath = std::function<std::optional<QString>(const QString& suggestedName, QWidget* parent)>;

    explicit ShareSheetPlugin(AskSavePath ask = {});
    // The desktop's save dialog, the hook's default.
    static std::optional<QString> askWithDialog(const QString& suggestedName, QWidget* parent);

    QString registrationName() const override { return QStringLiteral("ShareSheetPlugin"); }
    void registerWith(PluginRegistrar& registrar) override;

    ChannelReply shareFile(const QVariant& arguments) const;

private:
    AskSavePath m_ask;
};

} // namespace quillmere
