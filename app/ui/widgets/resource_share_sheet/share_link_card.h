#pragma once

#include "services/family/share_link_info.h"

#include <QWidget>

class QPushButton;
class QToolButton;

namespace quillmere {

class ElidedLabel;
class PluginRegistry;

// The invite link made in the share sheet: its address in a monospace line with a copy button,
// and under it who may use it and a button that hands the address to the system share sheet.
// The expiry is not shown. Owned by the share sheet; GUI thread.
class ShareLinkCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShareLinkCard)

public:
    // `plugins` carries the system share sheet; none leaves Share doing nothing.
    ShareLinkCard(ShareLinkInfo link, const PluginRegistry* plugins, QWidget* parent = nullptr);

    const ShareLinkInfo& link() const { return m_link; }
    ElidedLabel* urlLabel() const { return m_url; }
    QToolButton* copyButton() const { return m_copy; }
    QPushButton* shareButton() const { return m_share; }

    void copy();
    void share();

private:
    ShareLinkInfo m_link;
    const PluginRegistry* m_plugins = nullptr;
    ElidedLabel* m_url = nullptr;
    QToolButton* m_copy = nullptr;
    QPushButton* m_share = nullptr;
};

} // namespace quillmere
