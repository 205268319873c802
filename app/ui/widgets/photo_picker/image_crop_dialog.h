#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

class QLabel;

namespace quillmere {

class Clock;
class CropActionButton;
class CropFrameView;

// The full-window preview of a picked photo: black, over everything in the window, closed only
// by its own buttons or Escape (as the close button). The photo can be moved and zoomed in a
// 4:3 frame; "Use Photo" hands back the picked path when it was never moved, else a new crop
// of what the frame shows. Made by showImagePreviewDialog; deletes itself once finished.
// UI thread.
class ImageCropDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ImageCropDialog)

public:
    ImageCropDialog(QWidget* window, QString path, QString picksFolder, const Clock& clock);
    ~ImageCropDialog() override;

    const QString& path() const { return m_path; }
    bool isMoved() const { return m_moved; }
    bool isBusy() const { return m_busy; }
    CropFrameView* frame() const { return m_frame; }
    QLabel* hint() const { return m_hint; }
    QWidget* closeButton() const { return m_close; }
    CropActionButton* retakeButton() const { return m_retake; }
    CropActionButton* usePhotoButton() const { return m_usePhoto; }

    // Ends the dialog with a path, or none (close, Retake, Escape).
    void finish(std::optional<QString> result);

signals:
    // Once; a null text means none.
    void finished(const QString& path);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<> loadPicture();
    QCoro::Task<> usePhoto();
    void onViewChanged();
    void placeFrame();
    void setBusy(bool busy);

    QString m_path;
    QString m_picksFolder;
    const Clock& m_clock;
    bool m_moved = false;
    bool m_busy = false;
    bool m_finished = false;
    QWidget* m_close = nullptr;
    QWidget* m_frameRoom = nullptr;
    CropFrameView* m_frame = nullptr;
    QLabel* m_hint = nullptr;
    CropActionButton* m_retake = nullptr;
    CropActionButton* m_usePhoto = nullptr;
    QString m_hintStill;
    QString m_hintMoved;
};

// Shows the preview over the window of context and completes with the path it closed with, or
// none; none at once when context has no window. A result after context is gone is dropped
// (the crop file it made is removed).
QCoro::Task<std::optional<QString>> showImagePreviewDialog(QPointer<QWidget> context, QString path,
    QString picksFolder, const Clock& clock);

} // namespace quillmere
