#pragma once

#include <QLabel>

namespace quillmere {

// A heading inside the recipe screen's lists, in the large title style, bold: the notes
// heading of the instructions (painted there the same way) and the screen's nutrition heading.
// Owned by its parent; GUI thread.
class RecipeSectionHeader final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipeSectionHeader)

public:
    explicit RecipeSectionHeader(const QString& title, double fontScale = 1.0, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyLook();

    double m_fontScale = 1.0;
};

} // namespace quillmere
