#pragma once

#include "ui/widgets/painted_button.h"

#include <QString>

namespace quillmere {

// The browser's desktop card that leads to every recipe of the cookbook: a book in an accent
// box, the title in bold over the total, and a forward arrow, on the primary container colour.
// Owned by the browser's page; GUI thread.
class BrowseAllRecipesCard final : public PaintedButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BrowseAllRecipesCard)

public:
    static constexpr int kHeight = 76;

    BrowseAllRecipesCard(const QString& title, const QString& total, std::function<void()> action,
        QWidget* parent = nullptr);

    const QString& total() const { return m_total; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_total;
};

} // namespace quillmere
