#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QToolButton;

namespace quillmere {

// The link just made: a check, "Link created", the fixed expiry line, the address in a box with
// a copy button (the clipboard, then the "Link copied" toast) and Done and Share buttons.
// Content of an adaptive sheet, which owns it; GUI thread.
class CookbookLinkSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CookbookLinkSheet)

public:
    CookbookLinkSheet(const QString& url, std::function<void(const QString& url)> onShare, QWidget* parent = nullptr);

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
