#pragma once

#include <QPushButton>
#include <QString>

namespace quillmere {

class ProgressRing;

// A full-width filled button of the share viewer (save, add, join) that, while its work runs,
// shows a small spinner in place of its icon and is disabled. Owned by its parent; GUI thread.
class ShareActionButton final : public QPushButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShareActionButton)

public:
    ShareActionButton(const QString& icon, const QString& label, int height, int spinnerSize, QWidget* parent = nullptr);

    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    ProgressRing* spinner() const { return m_spinner; }
    QString iconPath() const { return m_iconPath; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void placeSpinner();
    void applyIcon();

    QString m_iconPath;
    ProgressRing* m_spinner = nullptr;
    bool m_busy = false;
};

} // namespace quillmere
