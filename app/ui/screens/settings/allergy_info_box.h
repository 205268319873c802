#pragma once

#include <QFrame>

class QLabel;

namespace quillmere {

// The tinted note at the top of each tab of the allergy page: an info mark and a short text on
// the primary container colour. Owned by its tab; GUI thread.
class AllergyInfoBox final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AllergyInfoBox)

public:
    explicit AllergyInfoBox(const QString& text, QWidget* parent = nullptr);

    QLabel* textLabel() const { return m_text; }

protected:
    bool event(QEvent* event) override;

private:
    void applyTheme();

    QLabel* m_icon = nullptr;
    QLabel* m_text = nullptr;
};

} // namespace quillmere
