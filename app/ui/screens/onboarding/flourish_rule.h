#pragma once

#include <QWidget>

namespace quillmere {

// The book's ornamental rule: a gold "~" between two short gold lines. Owned by its page; UI
// thread.
class FlourishRule final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FlourishRule)

public:
    explicit FlourishRule(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace quillmere
