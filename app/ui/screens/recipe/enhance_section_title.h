#pragma once

#include <QWidget>

namespace quillmere {

// A bold section title with a thin rule below it, as the enhance preview's result and compare
// views head their ingredients and instructions. Owned by its parent; GUI thread.
class EnhanceSectionTitle final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EnhanceSectionTitle)

public:
    EnhanceSectionTitle(const QString& text, QWidget* parent = nullptr);
};

} // namespace quillmere
