#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

namespace quillmere {

// The dimmed layer over the preview's body while a save runs: it takes every click, and its
// card shows the progress and the current step. Owned by the preview; GUI thread.
class ImportLoadingOverlay final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ImportLoadingOverlay)

public:
    explicit ImportLoadingOverlay(const QString& title, QWidget* parent = nullptr);

    // The status, or while it is empty the whole percentage ("0%").
    static QString statusFor(double progress, const QString& status);
    void showProgress(double progress, const QString& status);

    QString statusText() const;
    int progressPermille() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QProgressBar* m_bar = nullptr;
    QLabel* m_status = nullptr;
};

} // namespace quillmere
