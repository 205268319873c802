#pragma once

#include "ui/screens/craving/craving_choice_button.h"

#include <QString>

namespace quillmere {

// A mood of the wizard's first step: its emoji large with the label below, 1.2 times as wide
// as high; a chosen one has an accent frame, a check badge and is drawn 2 % larger.
class CravingMoodTile final : public CravingChoiceButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CravingMoodTile)

public:
    CravingMoodTile(const QString& emoji, const QString& label, std::function<void()> action,
        QWidget* parent = nullptr);

    QString label() const { return m_label; }
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_emoji;
    QString m_label;
};

} // namespace quillmere
