#pragma once

#include "ui/screens/craving/craving_choice_button.h"

#include <QString>

namespace quillmere {

// Where the wizard looks: emoji, a bold title and a muted subtitle in a wide card; the chosen
// one is framed in the accent with a check mark and drawn 2 % larger.
class CravingSourceCard final : public CravingChoiceButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CravingSourceCard)

public:
    CravingSourceCard(const QString& emoji, const QString& title, const QString& subtitle, std::function<void()> action,
        QWidget* parent = nullptr);

    QString title() const { return m_title; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_emoji;
    QString m_title;
    QString m_subtitle;
};

} // namespace quillmere
