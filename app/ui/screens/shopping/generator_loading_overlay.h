#pragma once

#include <QWidget>

namespace quillmere {

// The dimmed layer over the whole window while the wizard's recipes are resolved: a card with a
// spinner, no text and no way out, taking every click and key so the launching control cannot
// be used again. Parented to the window, removed by the launch; GUI thread.
class GeneratorLoadingOverlay final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GeneratorLoadingOverlay)

public:
    // Covers window and takes the focus.
    explicit GeneratorLoadingOverlay(QWidget* window);

    static constexpr QRgb kScrim = 0x42000000;
    QWidget* card() const { return m_card; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_card = nullptr;
};

} // namespace quillmere
