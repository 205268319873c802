#pragma once

#include <QAbstractButton>

namespace quillmere {

// The tag field's framed prompt while no listed tag is chosen: a label icon, the text and a
// plus in a circle; clicking it opens the tag sheet. Owned by the field; GUI thread.
class TagPickerPrompt final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TagPickerPrompt)

public:
    TagPickerPrompt(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {240, 48}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace quillmere
