#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace quillmere {

class NetworkImageCache;
class NetworkImageView;

// A printed book's cover on the ISBN page: 104 × 156 with rounded corners and a soft shadow,
// the picture at the cover address filling it, or a book icon on the primary container colour
// when there is no address or the picture cannot be shown. Owned by its stage; GUI thread.
class BookCoverView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BookCoverView)

public:
    static constexpr QSize kCover{104, 156};

    BookCoverView(NetworkImageCache& images, QWidget* parent = nullptr);

    // Empty for none.
    void setCoverUrl(const QString& url);
    const QString& coverUrl() const { return m_url; }
    bool showsPicture() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void tint();

    QString m_url;
    NetworkImageView* m_picture = nullptr;
    QLabel* m_fallback = nullptr;
};

} // namespace quillmere
