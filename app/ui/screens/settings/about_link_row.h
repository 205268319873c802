#pragma once

#include "ui/widgets/painted_button.h"

namespace quillmere {

class ElidedLabel;

// One row of the About page's cards: its icon in the accent colour, the title over the subtitle
// and a chevron; the whole row runs its action. Owned by its card; UI thread.
class AboutLinkRow final : public PaintedButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AboutLinkRow)

public:
    AboutLinkRow(const QString& icon, const QString& title, const QString& subtitle, std::function<void()> action,
        QWidget* parent = nullptr);

    QString title() const;
    QString subtitle() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    ElidedLabel* m_title = nullptr;
    ElidedLabel* m_subtitle = nullptr;
};

} // namespace quillmere
