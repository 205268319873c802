#pragma once

#include "services/community/publish_progress.h"

#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace quillmere {

// The publish wizard's last step, drawn from the shared progress: a spinner with the phase,
// the upload bar and the failed count while pictures go up, "Cancel Upload" (or
// "Cancelling...") while uploading; "Published!" with the skipped pictures and Done; or the
// failure with the server's or run's reason (plain text) and "Try again". No progress yet
// reads as preparing. Redrawn in each new theme. Owned by the wizard; GUI thread.
class PublishProgressView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PublishProgressView)

public:
    explicit PublishProgressView(QWidget* parent = nullptr);

    void showProgress(const std::optional<PublishProgress>& progress, bool cancelled);

signals:
    void doneClicked();
    void tryAgainClicked();
    void cancelClicked();

protected:
    bool event(QEvent* event) override;

private:
    void rebuild();

    std::optional<PublishProgress> m_progress;
    bool m_cancelled = false;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_content = nullptr;
};

} // namespace quillmere
