#pragma once

#include <QImage>
#include <QWidget>

namespace quillmere {

// The open book's paper: a warm radial gradient, a fixed grain, a darker vignette and a thin
// brown frame line 12 in from the edge. The grain is drawn from a fixed seed, so every paint of
// one size gives the same picture; it is kept per size. Owned by the book introduction; UI
// thread.
class ParchmentSurface final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ParchmentSurface)

public:
    explicit ParchmentSurface(QWidget* parent = nullptr);

    // width x height / 900, within 400 ... 2600.
    static int grainCount(QSize size);
    // The paper as painted for a size, grain included.
    static QImage paper(QSize size, qreal devicePixelRatio = 1.0);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_paper;
};

} // namespace quillmere
