#pragma once

#include <QWidget>

namespace quillmere {

// Where the publish wizard stands: numbered circles joined by lines. Circles up to the current
// step are filled in the accent colour, the current one also ringed; the line after step k is
// accent while k is below the current step. Painted in the theme's colours at every paint.
// Owned by the wizard; GUI thread.
class PublishStepIndicator final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PublishStepIndicator)

public:
    explicit PublishStepIndicator(QWidget* parent = nullptr);

    void setSteps(int current, int total);
    int current() const { return m_current; }
    int total() const { return m_total; }

    QSize sizeHint() const override;

    static constexpr int kCircle = 28;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_current = 1;
    int m_total = 3;
};

} // namespace quillmere
