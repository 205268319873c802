#pragma once

#include "ui/widgets/painted_button.h"

#include <QList>

namespace quillmere {

class ElidedLabel;

// The signed-in user's community figures under the More page's profile: followers, following
// and downloads in three equal columns. The community client is not part of the app yet, so no
// request is made and every figure reads "–". A tap opens the community. Owned by the profile
// header; GUI thread.
class CommunityStatsCard final : public PaintedButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommunityStatsCard)

public:
    static inline const QString kUnknown = QStringLiteral("–");

    explicit CommunityStatsCard(std::function<void()> onOpen, QWidget* parent = nullptr);

    // The figures in column order.
    QList<ElidedLabel*> figures() const { return m_figures; }
    QList<ElidedLabel*> labels() const { return m_labels; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<ElidedLabel*> m_figures;
    QList<ElidedLabel*> m_labels;
};

} // namespace quillmere
