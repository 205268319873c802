#pragma once

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace quillmere {

class AdaptiveSheet;
class Clock;
class ImageActionButton;
class ImagePickerClient;

// The photo area of the recipe editor, 200 high: the photo (cover), the built-in picture with
// its "Default" badge, or the invitation to add one. A click, or the edit button, offers the
// gallery; a picked photo goes through the crop dialog and only then out through photoChanged.
// Cancelling anywhere changes nothing, and a result that arrives after the box is gone is
// dropped. The box stores nothing itself: its owner sets what it shows. UI thread.
class PhotoPickerBox final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PhotoPickerBox)

public:
    static constexpr int kHeight = 200;

    enum class Face { photo, serverKey, builtIn, empty };

    PhotoPickerBox(const ImagePickerClient& picker, const Clock& clock, QWidget* parent = nullptr);

    // The photo path (a local file, or the server key it was stored with) and the built-in
    // picture asset shown when there is no photo; empty texts for none.
    void setPhoto(const QString& photoPath, const QString& builtInPicture = {});
    const QString& photoPath() const { return m_photoPath; }
    Face face() const;
    // Whether the photo's pixels are in hand (a local photo decodes on a worker).
    bool hasDecodedPhoto() const { return !m_photo.isNull(); }

    ImageActionButton* editButton() const { return m_edit; }
    ImageActionButton* removeButton() const { return m_remove; }

    // The image options: an adaptive sheet with the one entry "Choose from gallery".
    AdaptiveSheet* openOptions();
    // Pick, preview and crop; reports the kept path through photoChanged.
    QCoro::Task<> pickFromGallery();

signals:
    // The path to keep, or a null text when the photo was removed.
    void photoChanged(const QString& path);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<> loadPhoto(QString path);
    void placeButtons();
    void paintEmpty(QPainter& painter, const QRectF& box);

    const ImagePickerClient& m_picker;
    const Clock& m_clock;
    QString m_photoPath;
    QString m_builtInPicture;
    QImage m_photo;
    QImage m_builtIn;
    bool m_picking = false;
    ImageActionButton* m_edit = nullptr;
    ImageActionButton* m_remove = nullptr;
};

} // namespace quillmere
