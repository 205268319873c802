#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QToolButton;

namespace quillmere {

// A share link just made (a cookbook's, a shopping list's): a check, "Link created", the fixed
// expiry line, the address as plain text in a box with a copy button (the clipboard, then the
// "Link copied" toast; the sheet stays) and Done and Share buttons. Content of an adaptive
// sheet, which owns it; GUI thread.
class ShareLinkSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShareLinkSheet)

public:
    // `copyTooltip` names the copy button; the catalogue's copy label when empty.
    ShareLinkSheet(const QString& url, std::function<void(const QString& url)> onShare, QWidget* parent = nullptr,
        const QString& copyTooltip = {});

    QLabel* urlLabel() const { return m_url; }
    QToolButton* copyButton() const { return m_copy; }
    QPushButton* doneButton() const { return m_done; }
    QPushButton* shareButton() const { return m_share; }

private:
    QLabel* m_url = nullptr;
    QToolButton* m_copy = nullptr;
    QPushButton* m_done = nullptr;
    QPushButton* m_share = nullptr;
};

} // namespace quillmere
