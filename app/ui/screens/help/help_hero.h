#pragma once

#include <QWidget>

namespace quillmere {

// The top panel of the wide help page: the support icon over "How can we help?" and the
// invitation, on a soft diagonal wash of the accent. Owned by the help page; GUI thread.
class HelpHero final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HelpHero)

public:
    explicit HelpHero(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace quillmere
