#pragma once

#include <QFont>
#include <QLabel>
#include <QStaticText>

namespace quillmere {

// The header's count of steps and sections. Every keystroke of the text mode repaints it, and a
// plain label lays its text out again on every paint; this one keeps the laid-out text until the
// text or the font changes. Colour and font come from the label as styled. Owned by the
// instructions header; GUI thread.
class StepCountLabel final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StepCountLabel)

public:
    explicit StepCountLabel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStaticText m_laidOut;
    QString m_laidOutText;
    QFont m_laidOutFont;
};

} // namespace quillmere
