#pragma once

#include <QPixmap>
#include <QWidget>

class QVariantAnimation;

namespace quillmere {

class ThemeApplier;

// Softens a change of theme in one window: just before the change it takes a picture of the
// window as it is, lays it over the restyled window and fades it out over 200 ms. Lets every
// click through. A child of the window it covers; GUI thread.
class ThemeCrossFade final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ThemeCrossFade)

public:
    static constexpr int kDurationMs = 200;

    ThemeCrossFade(ThemeApplier& applier, QWidget* window);

    bool isFading() const;
    // The opacity of the old picture now: 1 at the change, 0 when done.
    double opacity() const { return m_opacity; }
    QVariantAnimation* animation() const { return m_animation; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void capture();
    void fade();

    QPixmap m_picture;
    double m_opacity = 0;
    QVariantAnimation* m_animation = nullptr;
};

} // namespace quillmere
