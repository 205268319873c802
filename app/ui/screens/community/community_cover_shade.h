#pragma once

#include <QWidget>

namespace quillmere {

// The darkening over the lower part of the publication page's cover, so the white buttons and
// the picture's edge read against any picture. Lets the pointer through. Owned by the cover;
// GUI thread.
class CommunityCoverShade final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommunityCoverShade)

public:
    explicit CommunityCoverShade(QWidget* cover);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace quillmere
