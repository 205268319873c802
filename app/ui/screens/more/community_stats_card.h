#pragma once

#include "ui/widgets/painted_button.h"

#include <QList>

#include <qcoro/qcorotask.h>

namespace quillmere {

class AppContext;
class ElidedLabel;
struct CommunityFigures;

// The signed-in user's community figures under the More page's profile: followers, following
// and downloads in three equal columns, from the process-wide figures of the application
// context, so a reopened page shows the last loaded numbers at once. Made, it asks once for
// the user's publications and then their creator profile, and replaces the figures when there
// is something to show. Nothing shows while no figures were ever loaded. A tap opens the
// community. Owned by the profile header; GUI thread.
class CommunityStatsCard final : public PaintedButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommunityStatsCard)

public:
    CommunityStatsCard(AppContext& context, std::function<void()> onOpen, QWidget* parent = nullptr);

    // The figures in column order.
    QList<ElidedLabel*> figures() const { return m_figures; }
    QList<ElidedLabel*> labels() const { return m_labels; }
    // Whether the figures' load has ended (whatever it gave).
    bool isLoaded() const { return m_loaded; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<> load();
    void show(const std::optional<CommunityFigures>& figures);

    AppContext& m_context;
    QList<ElidedLabel*> m_figures;
    QList<ElidedLabel*> m_labels;
    bool m_loaded = false;
};

} // namespace quillmere
