#pragma once

#include <QLabel>

namespace quillmere {

// A text label whose size hints and heights for a width are kept, keyed by all they depend on
// (text, format, font, margins, wrapping, size bounds) and shared between labels. A label made
// afresh works its hints out from nothing, shaping its text at several widths; pages made again
// (a recipe reopened, a panel rebuilt) show the same texts and answer from memory. A label that
// shows a picture or a movie measures as QLabel does. Owned by its parent; GUI thread.
class KeptSizeLabel : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KeptSizeLabel)

public:
    explicit KeptSizeLabel(QWidget* parent = nullptr);
    explicit KeptSizeLabel(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

private:
    struct Sizes;
    // The kept sizes of a label like this one as it is now; null for a picture or a movie.
    Sizes* sizes() const;
};

} // namespace quillmere
