#pragma once

#include "ui/widgets/painted_button.h"

#include <QString>

namespace quillmere {

// A round button over a photo: a 20-px white icon in a black circle at 54 %, readable on any
// picture. Owned by its parent; UI thread.
class ImageActionButton final : public PaintedButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ImageActionButton)

public:
    static constexpr int kSide = 36;

    ImageActionButton(QString icon, QString tooltip, std::function<void()> action, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {kSide, kSide}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
};

} // namespace quillmere
