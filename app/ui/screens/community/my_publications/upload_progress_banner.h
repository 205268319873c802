#pragma once

#include "services/community/publish_progress.h"

#include <QWidget>

class QLabel;

namespace quillmere {

class ProgressRing;

// The strip over the user's publications while a publication run is under way: a small ring
// (filled done/total when there is a total, turning otherwise), the phase and the reminder that
// browsing may go on. Owned by the my-publications page; GUI thread.
class UploadProgressBanner final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UploadProgressBanner)

public:
    static constexpr int kRingSize = 22;

    explicit UploadProgressBanner(QWidget* parent = nullptr);

    void showProgress(const PublishProgress& progress);
    // The filled part of the ring, 0 to 1; none while it turns.
    std::optional<double> fraction() const;
    QLabel* phaseLabel() const { return m_phase; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void applyTheme();

    PublishProgress m_progress;
    ProgressRing* m_spinner = nullptr;
    QWidget* m_ringSpace = nullptr;
    QLabel* m_phase = nullptr;
    QLabel* m_note = nullptr;
};

} // namespace quillmere
