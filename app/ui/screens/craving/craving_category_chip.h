#pragma once

#include "ui/screens/craving/craving_choice_button.h"

#include <QString>

namespace quillmere {

// A category of the wizard's second step: emoji and label in a pill; a chosen one is tinted,
// framed in the accent and ends in a check mark.
class CravingCategoryChip final : public CravingChoiceButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CravingCategoryChip)

public:
    CravingCategoryChip(const QString& id, const QString& emoji, const QString& label, std::function<void()> action,
        QWidget* parent = nullptr);

    const QString& id() const { return m_id; }
    QString label() const { return m_label; }
    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_id;
    QString m_emoji;
    QString m_label;
};

} // namespace quillmere
