#pragma once

#include <QImage>
#include <QWidget>

namespace quillmere {

class RecipeTileView;

// A page's picture, cropped to cover a box 1.35 times as wide as high, with rounded corners in
// a double gold frame. A picture that cannot be loaded gives way to the generated tile of the
// page's title. Owned by its page; UI thread.
class BookPictureFrame final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BookPictureFrame)

public:
    explicit BookPictureFrame(QWidget* parent = nullptr);

    // `assetPath` like "assets/images/default_recipes/carbonara.png".
    void setPicture(const QString& assetPath, const QString& title);
    void setPictureHeight(int height);
    bool showsGeneratedTile() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRectF pictureRect() const;

    QImage m_picture;
    RecipeTileView* m_tile = nullptr;
    int m_height = 130;
};

} // namespace quillmere
