#pragma once

#include "ui/widgets/painted_button.h"

namespace quillmere {

class ElidedLabel;
class IconView;

// One choice of the placeholder page: the preview (80 x 60, rounded) on the left, the title over
// the description, and a check mark at the end while selected; the selected card has a 2 px
// accent border, the others a faint hairline. The whole card is the target. Owned by the page;
// UI thread.
class PlaceholderOptionCard final : public PaintedButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlaceholderOptionCard)

public:
    static constexpr int kPreviewWidth = 80;
    static constexpr int kPreviewHeight = 60;

    struct Parts {
        QString title;
        QString description;
        QWidget* preview = nullptr; // taken over
    };
    PlaceholderOptionCard(Parts parts, std::function<void()> action, QWidget* parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    QString title() const;
    QWidget* preview() const { return m_preview; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_selected = false;
    QWidget* m_preview = nullptr;
    ElidedLabel* m_title = nullptr;
    IconView* m_check = nullptr;
};

} // namespace quillmere
